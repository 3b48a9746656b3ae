#include "exportsettingsdialog.h"

#include "regularfile.h"
#include "share.h"
#include "ui_exportwizard.h"
#include "utils.h"
#include "ziputils.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryFile>

#include <cstdio>

namespace
{
const int kFilePage = 1;
const int kReportPage = 2;

// share::global_init() names the host graph file; the same default holds before it runs.
QString hostGraphApplication()
{
    return share::xmlHostGraphFile.isEmpty() ? QStringLiteral("host_graph.xml") : share::xmlHostGraphFile;
}
} // namespace

ExportSettingsDialog::ExportSettingsDialog(QWidget* parent) : QWizard(parent)
{
    setupUi();
}

ExportSettingsDialog::~ExportSettingsDialog()
{
    delete m_pUi;
}

QString ExportSettingsDialog::settingsFilePath(const QString& application)
{
    return utils::settingsFilePath(application);
}

void ExportSettingsDialog::setupUi()
{
    m_pUi = new Ui_ExportWizard;
    m_pUi->setupUi(this);
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":/images/images/myicon.png")));
    if (QAbstractButton* next = button(QWizard::NextButton))
        next->setEnabled(false);
    connect(m_pUi->lineEdit, &QLineEdit::textChanged, this, &ExportSettingsDialog::pathChanged);
    connect(m_pUi->pushButton, &QPushButton::clicked, this, &ExportSettingsDialog::getSaveFileName);
    connect(this, &QWizard::currentIdChanged, this, &ExportSettingsDialog::pageChanged);
}

bool ExportSettingsDialog::validateCurrentPage()
{
    // The file page cannot be left without a name; an empty one would give a hidden ".zip" in the
    // working folder.
    if (currentId() == kFilePage && m_pUi->lineEdit->text().trimmed().isEmpty())
        return false;
    return QWizard::validateCurrentPage();
}

void ExportSettingsDialog::pathChanged(QString text)
{
    if (QAbstractButton* finish = button(QWizard::FinishButton))
        finish->setEnabled(!text.isEmpty());
}

void ExportSettingsDialog::getSaveFileName()
{
    const QString name =
        QFileDialog::getSaveFileName(this, tr("Save File"), QStringLiteral("./"), tr("Zip (*.zip)"));
    m_pUi->lineEdit->setText(name.trimmed());
}

QString ExportSettingsDialog::zipFileName() const
{
    QString name = m_pUi->lineEdit->text().trimmed();
    if (!name.endsWith(QLatin1String(".zip")))
        name += QLatin1String(".zip");
    return name;
}

QStringList ExportSettingsDialog::configFiles() const
{
    QStringList files;
    if (m_pUi->cbApplication->isChecked())
        files << settingsFilePath(QStringLiteral("vexo_client"));
    if (m_bSecurityAllowed && m_pUi->cbSecurity->isChecked())
        files << settingsFilePath(QStringLiteral("vexo_security"));
    if (m_pUi->cbMenu->isChecked())
        files << settingsFilePath(QStringLiteral("vexo_menu_settings"));
    if (m_pUi->cbHostGraph->isChecked()) {
        files << settingsFilePath(QStringLiteral("vexo_cm_settings"));
        files << settingsFilePath(hostGraphApplication());
    }
    return files;
}

void ExportSettingsDialog::setSecurityAllowed(bool allowed)
{
    m_bSecurityAllowed = allowed;
    m_pUi->cbSecurity->setEnabled(allowed);
    if (!allowed)
        m_pUi->cbSecurity->setChecked(false);
}

QString ExportSettingsDialog::reportText() const
{
    return m_pUi->textEdit->toPlainText();
}

void ExportSettingsDialog::pageChanged(int id)
{
    if (id != kReportPage)
        return;
    // The files hold what the last exit wrote; this run's settings go in first.
    if (m_settingsWriter)
        m_settingsWriter();
    const QStringList chosen = configFiles();
    if (chosen.isEmpty()) {
        m_pUi->textEdit->append(tr("Nothing was written: no settings were chosen."));
        return;
    }
    // The tree's fold state is written only once a folder has been folded: its absence is no loss.
    const QString foldState = settingsFilePath(QStringLiteral("vexo_cm_settings"));
    QStringList files;
    for (const QString& path : chosen) {
        if (QFileInfo::exists(path))
            files << path;
        else if (path != foldState)
            m_pUi->textEdit->append(tr("Not found, not exported: %1").arg(QDir::toNativeSeparators(path)));
    }
    const QString archive = zipFileName();
    if (files.isEmpty()) {
        m_pUi->textEdit->append(tr("Nothing was written: none of the chosen settings files exists."));
        return;
    }
    if (!QFileInfo(QFileInfo(archive).absolutePath()).isDir()) {
        m_pUi->textEdit->append(tr("Nothing was written: the folder %1 does not exist.")
                                    .arg(QDir::toNativeSeparators(QFileInfo(archive).absolutePath())));
        return;
    }
    // The rename would put the archive in the place of a FIFO or a device of that name.
    QString why;
    if (!SaveTarget::check(archive, &why)) {
        m_pUi->textEdit->append(
            tr("Nothing was written to %1: %2.").arg(QDir::toNativeSeparators(archive), why));
        return;
    }
    // Packed beside the archive under a short temporary name, for the owner alone from the first
    // byte, and renamed over it only when complete: a kill midway leaves the earlier archive whole.
    const QString target = QFileInfo(archive).absoluteFilePath();
    QTemporaryFile partial(QFileInfo(target).absolutePath() + QStringLiteral("/.vexo-export-XXXXXX"));
    if (!partial.open() || !partial.setPermissions(utils::ownerOnlyPermissions())) {
        m_pUi->textEdit->append(
            tr("Nothing was written: %1 cannot be created.").arg(QDir::toNativeSeparators(archive)));
        return;
    }
    ZipUtils zip;
    connect(&zip, &ZipUtils::progress, this, &ExportSettingsDialog::progress);
    m_iWritten = 0;
    const bool packed = zip.zipFilesWithProgress(files, partial.fileName());
    if (!packed || m_iWritten == 0 || QFileInfo(target).isDir() ||
        std::rename(QFile::encodeName(partial.fileName()).constData(),
                    QFile::encodeName(target).constData()) != 0) {
        m_pUi->textEdit->append(
            tr("Nothing was written: %1 cannot be created.").arg(QDir::toNativeSeparators(archive)));
        return;
    }
    partial.setAutoRemove(false);
    m_pUi->textEdit->append(tr("Finished."));
}

void ExportSettingsDialog::progress(QString fileName, bool res)
{
    if (!res) {
        m_pUi->textEdit->append(tr("Not exported: %1").arg(fileName));
        return;
    }
    ++m_iWritten;
    const QString name = fileName.remove(QLatin1String(".ini"));
    if (name == QLatin1String("vexo_client"))
        m_pUi->textEdit->append(tr("Applications settings saved."));
    else if (name == QLatin1String("vexo_security"))
        m_pUi->textEdit->append(tr("Securyty settings saved."));
    else if (name == QLatin1String("vexo_menu_settings"))
        m_pUi->textEdit->append(tr("Menu settings saved."));
    else if (name == hostGraphApplication())
        m_pUi->textEdit->append(tr("Host graph saved."));
}
