#pragma once

#include <QString>
#include <QStringList>
#include <QWizard>

class Ui_ExportWizard;

// Packs the per-user settings files that the user ticks into one zip archive; the archive is
// written when the report page is entered.
class ExportSettingsDialog : public QWizard
{
    Q_OBJECT
public:
    explicit ExportSettingsDialog(QWidget* parent = nullptr);
    ~ExportSettingsDialog() override;

    QStringList configFiles() const;
    QString zipFileName() const;

    // Where the per-user settings object of that application name keeps its file.
    static QString settingsFilePath(const QString& application);

    bool validateCurrentPage() override;

private slots:
    void pathChanged(QString text);
    void getSaveFileName();
    void pageChanged(int id);
    void progress(QString fileName, bool res);

private:
    void setupUi();

    Ui_ExportWizard* m_pUi = nullptr;
};
