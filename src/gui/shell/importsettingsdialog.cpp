#include "importsettingsdialog.h"

#include "exportsettingsdialog.h"
#include "share.h"
#include "ui_importwizard.h"
#include "utils.h"
#include "ziputils.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPixmap>

namespace
{
const int kReportPage = 1;

void restrict(const QString& path)
{
    if (QFileInfo::exists(path))
        utils::makeOwnerOnly(path);
}
} // namespace

ImportSettingsDialog::ImportSettingsDialog(QWidget* parent) : QWizard(parent)
{
    setupUi();
}

ImportSettingsDialog::~ImportSettingsDialog()
{
    delete m_pUi;
}

QString ImportSettingsDialog::importFolder()
{
    return QFileInfo(ExportSettingsDialog::settingsFilePath(QStringLiteral("vexo_client"))).absolutePath();
}

void ImportSettingsDialog::setupUi()
{
    m_pUi = new Ui_ImportWizard;
    m_pUi->setupUi(this);
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":/images/images/myicon.png")));
    connect(m_pUi->pushButton, &QPushButton::clicked, this, &ImportSettingsDialog::getOpenFileName);
    connect(this, &QWizard::currentIdChanged, this, &ImportSettingsDialog::pageChanged);
}

void ImportSettingsDialog::getOpenFileName()
{
    const QString name = QFileDialog::getOpenFileName(this, tr("Open File"), QStringLiteral("./"),
                                                      QStringLiteral("Zip (*.zip)"));
    m_pUi->lineEdit->setText(name.trimmed());
}

void ImportSettingsDialog::pageChanged(int id)
{
    if (id != kReportPage)
        return;
    if (ZipUtils::unzip(m_pUi->lineEdit->text().trimmed(), importFolder())) {
        // Password digests and the host graph (SNMP communities) are the owner's, whatever modes
        // the archive carried or lacked.
        for (const char* application : {"vexo_security", "vexo_cm_settings"})
            restrict(ExportSettingsDialog::settingsFilePath(QLatin1String(application)));
        restrict(ExportSettingsDialog::settingsFilePath(
            share::xmlHostGraphFile.isEmpty() ? QStringLiteral("host_graph.xml") : share::xmlHostGraphFile));
        m_pUi->infoLabel->setText(tr("Настройки приложения успешно восстановлены. Перезапустите "
                                     "клиент что бы изменения вступили в силу."));
        share::isImportSettings = true;
    } else {
        m_pUi->infoLabel->setText(tr("Не удалось восстановить настройки приложения."));
    }
}
