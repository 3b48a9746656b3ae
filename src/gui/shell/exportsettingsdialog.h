#pragma once

#include <QString>
#include <QStringList>
#include <QWizard>

#include <functional>

class Ui_ExportWizard;

// Packs the per-user settings files that the user ticks into one zip archive; the archive is
// written when the report page is entered, after the settings writer (when set) has written the
// settings of this run. The archive holds password digests and the host graph, so it is created
// for its owner only; an archive that would hold nothing is not written, and the report says why.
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

    // Writes the present settings to their files before they are packed.
    void setSettingsWriter(std::function<void()> writer) { m_settingsWriter = std::move(writer); }
    QString reportText() const;
    // Whether the password digests may go into the archive (the administrator's right).
    void setSecurityAllowed(bool allowed);

private slots:
    void pathChanged(QString text);
    void getSaveFileName();
    void pageChanged(int id);
    void progress(QString fileName, bool res);

private:
    void setupUi();

    Ui_ExportWizard* m_pUi = nullptr;
    std::function<void()> m_settingsWriter;
    bool m_bSecurityAllowed = true;
    int m_iWritten = 0; // entries packed by the export in hand
};
