#pragma once

#include <QWizard>

class Ui_ImportWizard;

// Unpacks a settings archive into the per-user settings folder when the report page is entered;
// a successful import sets share::isImportSettings so that the restored files survive the close.
class ImportSettingsDialog : public QWizard
{
    Q_OBJECT
public:
    explicit ImportSettingsDialog(QWidget* parent = nullptr);
    ~ImportSettingsDialog() override;

    // The folder that holds the "vexo_client" settings file.
    static QString importFolder();

private slots:
    void getOpenFileName();
    void pageChanged(int id);

private:
    void setupUi();

    Ui_ImportWizard* m_pUi = nullptr;
};
