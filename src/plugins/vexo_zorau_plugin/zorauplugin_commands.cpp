// Firmware upload, network interface commands, logs, reboot and reset.
#include "zorauplugin.h"
#include "writecheck.h"

#include "abstractlog.h"
#include "adapter.h"
#include "agent.h"
#include "device.h"
#include "devicedb.h"
#include "param.h"
#include "enginebroker.h"
#include "firmwareheader.h"
#include "regularfile.h"
#include "share.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>

namespace zorau
{

namespace
{

// The auto-read period of one parameter of the terminal's adapter of a device, when both exist.
void pollParam(DeviceDb* db, EngineBroker* broker, const QString& devName, const QString& paramName,
               int seconds)
{
    if (!db || !broker)
        return;
    int index = -1;
    Adapter* adapter = db->findAdapterByUnreliableAdapterIndex(broker, index, devName);
    if (!adapter)
        return;
    if (Agent* agent = adapter->findAgent(paramName))
        adapter->setAutoreadPeriod(agent->m_iAgentIndex, seconds);
}

} // namespace

void ZorAuPlugin::slotSetPath()
{
    const QString caption = tr("Path To Firmware");
    const QString filter = tr("Firmware file (*.dat);;Other (*.*)");
    const QString path = m_fileDialogHook ? m_fileDialogHook(false, caption, QString(), filter)
                                          : QFileDialog::getOpenFileName(this, caption, QString(), filter,
                                                                         nullptr, QFileDialog::ReadOnly);
    if (path.isEmpty())
        return;
    firmwarePathEdit->setText(path);
    parsePath(path);
}

void ZorAuPlugin::slotTextChanged(const QString& text)
{
    if (updateButton)
        updateButton->setEnabled(!text.isEmpty());
    firmwareCheckState = 0;
}

void ZorAuPlugin::parsePath(const QString& path)
{
    QString type;
    QString version;
    QString icon;
    switch (kit::FirmwareHeader::check(path, QStringLiteral("ZOR-AU"), &type, &version)) {
    case kit::FirmwareHeader::Unreadable:
        return;
    case kit::FirmwareHeader::NotFirmware:
        type = version = tr("WRONG FIRMWARE");
        icon = QStringLiteral(":/images/images/critical.png");
        firmwareCheckState = 1;
        break;
    case kit::FirmwareHeader::UnknownVersion:
        type = version = tr("UNSUPPORTED FIRMWARE VERSION");
        icon = QStringLiteral(":/images/images/unknown.png");
        firmwareCheckState = 2;
        break;
    case kit::FirmwareHeader::OtherType:
        icon = QStringLiteral(":/images/images/warning.png");
        firmwareCheckState = 3;
        break;
    default:
        icon = QStringLiteral(":/images/images/apply_48x48_green.png");
        firmwareCheckState = 4;
        break;
    }
    fileTypeLabel->setText(type);
    fileVersionLabel->setText(version);
    fileStateIcon->setPixmap(QPixmap(icon));
    fileStateIcon->setProperty("iconPath", icon);
}

void ZorAuPlugin::slotLoadFirmware()
{
    if (!granted("zroau_board_management"))
        return;
    const QString path = firmwarePathEdit->text();
    parsePath(path);
    // Only a file: a FIFO would hold the client in its opening until something writes to it. One
    // that is there but no file is said as such, not as missing.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        prompt(QMessageBox::Critical, tr("file not found"), tr("File does not exist"), QMessageBox::Ok);
        return;
    }
    if (!info.isFile()) {
        prompt(QMessageBox::Critical, tr("wrong file"),
               tr("'%1' is not a regular file").arg(QDir::toNativeSeparators(path)), QMessageBox::Ok);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        prompt(QMessageBox::Critical, tr("wrong file"), tr("Unable to read file"), QMessageBox::Ok);
        return;
    }
    switch (firmwareCheckState) {
    case 2:
        if (prompt(QMessageBox::Question, tr("Mismatch firmware version"),
                   tr("Are You sure want to load firmware with other version?"),
                   QMessageBox::Yes | QMessageBox::No) == QMessageBox::No)
            return;
        break;
    case 3:
        if (prompt(QMessageBox::Question, tr("Mismatch firmware type"),
                   tr("Are You sure want to load firmware with other type?"),
                   QMessageBox::Yes | QMessageBox::No) == QMessageBox::No)
            return;
        break;
    case 1:
        prompt(QMessageBox::Critical, tr("Error"),
               tr("This type of firmware is wrong\nOr selected file is not firmware"), QMessageBox::Ok);
        return;
    default:
        break;
    }
    file.close();
    firmwareFile = QFileInfo(path);

    DeviceDb* d = db();
    // The group locks, and the update is awaited, only once the kernel has taken the write.
    bool queued = false;
    if (flashAllCheck->isChecked()) {
        quint16 mask = 0;
        const QString undef = tr("UNDEF");
        for (int b = 0; b < BoardCount; ++b)
            if (boards[b].build != undef && boards[b].fwVersion != undef)
                mask |= quint16(1u << b);
        const QString proxy = QStringLiteral("zor_au_proxy_0000");
        // The proxy device outlives the connection: a write queued now would never leave.
        queued = d && (!getEngine() || kit::WriteCheck::hostTakes(getEngine(), proxy, QStringLiteral("flashall"))) &&
                 d->writeQuery(proxy, QStringLiteral("flashall"), path, false);
        if (queued) {
            fwUpdateMask = mask;
            uploadStatusLabel->setText(tr("Waiting, loading firmware to main server in process"));
            pollParam(d, broker, proxy, QStringLiteral("fwsendstate"), 5);
        }
    } else {
        const int b = currentBoard();
        if (refuseAbsentBoard(b)) {
            firmwareFile = QFileInfo();
            return;
        }
        QString name;
        DeviceDb::makeUpDeviceName(name, QStringLiteral("board"), 1, b);
        queued = d && d->writeQuery(name, QStringLiteral("firmware"), path, false);
        if (queued) {
            fwUpdateMask = quint16(1u << b);
            uploadStatusLabel->setText(
                tr("Waiting, loading firmware to the ZOR-AU board #%1 in process").arg(b + 1));
            pollParam(d, broker, name, QStringLiteral("fwupdatestate"), 5);
        }
    }
    if (!queued) {
        firmwareFile = QFileInfo();
        prompt(QMessageBox::Critical, tr("Error"), tr("The firmware could not be sent to the board"),
               QMessageBox::Ok);
        return;
    }
    loadFirmwareGroup->setEnabled(false);
    uploadStatusLabel->show();
}

void ZorAuPlugin::slotNotifyFileTransfer(QString sFileName, qint64 iFileSize)
{
    if (!uploadProgress)
        return;
    // The node names the file it received; a name that is not a plain file name matches nothing.
    if (sFileName.contains(QLatin1Char('/')) || sFileName.contains(QLatin1Char('\\')) ||
        sFileName == QLatin1String("..")) {
        if (share::pLog)
            share::pLog->addWarning(tr("ZOR-AU: file transfer notice with an invalid file name ignored"));
        return;
    }
    const QFileInfo info(firmwareFile.filePath());
    if (firmwareFile.filePath().isEmpty() || !info.exists())
        return;
    if (info.fileName() != sFileName)
        return;
    const qint64 size = info.size();
    if (size <= 0)
        return; // the file was emptied since the upload: no percentage to give
    const qint64 percent = iFileSize * 100 / size;
    uploadProgress->show();
    uploadProgress->setValue(int(qBound(qint64(0), percent, qint64(100))));
    if (flashAllCheck->isChecked() && percent == 100)
        uploadStatusLabel->setText(tr("Loading firmware to main server finished, update process started"));
}

void ZorAuPlugin::slotDisabledEth0()
{
    startEthToggle(0);
}

void ZorAuPlugin::slotDisabledEth1()
{
    startEthToggle(1);
}

void ZorAuPlugin::slotDisabledEth2()
{
    startEthToggle(2);
}

bool ZorAuPlugin::refuseAbsentBoard(int b)
{
    if (b >= 0 && b < BoardCount && boards[b].present)
        return false;
    prompt(QMessageBox::Warning, tr("Error"),
           tr("The ZOR-AU board #%1 is absent; nothing is sent to it").arg(b + 1), QMessageBox::Ok);
    return true;
}

void ZorAuPlugin::startEthToggle(int row)
{
    if (!granted("zorau_eth_management"))
        return;
    if (refuseAbsentBoard(currentBoard()))
        return;
    if (!disableEth(row))
        return;
    ethBusy = true;
    for (QPushButton* button : ethDisableButton)
        button->setEnabled(false);
    defer(40000, &ZorAuPlugin::slotEnabledButton, row, row);
}

bool ZorAuPlugin::disableEth(int row)
{
    const int b = currentBoard();
    if (row < 0 || row >= IfaceSlotCount || b < 0 || b >= BoardCount)
        return false;
    const ZorAuPortIface& rec = ifaces[row][b];
    // Without the interface's number the tag would name another device (tag 31 is the node's own).
    if (rec.ifaceNumber < 0) {
        if (share::pLog)
            share::pLog->addWarning(
                tr("ZOR-AU: interface %1 of board %2 is not known yet; nothing written").arg(row).arg(b + 1));
        return false;
    }
    const int tag = rec.ifaceNumber + 0x20;
    QString name;
    DeviceDb::makeUpDeviceName(name, QStringLiteral("net_iface"), tag, b);
    DeviceDb* d = db();
    if (rec.opDisabled != -1) {
        const bool wasEnabled = rec.opDisabled == 0;
        if (d)
            kit::WriteCheck::told(
                d->writeQuery(name, QStringLiteral("op_disabled"), quint32(wasEnabled ? 1 : 0), false), name,
                QStringLiteral("op_disabled"));
        if (row == 0)
            defer(650, &ZorAuPlugin::slotNetworkWriteIp, wasEnabled ? 0 : 1, b);
    }
    // Every step names the board it was started for; the operator may show another meanwhile.
    defer(2000, &ZorAuPlugin::slotNetworkWrite, b, 0);
    defer(3500, &ZorAuPlugin::slotNetworkRestart, b, 0);
    defer(38000, &ZorAuPlugin::requestSingleNetIfaceParams, tag, b);
    defer(40000, &ZorAuPlugin::requestSingleNetIfaceParams, tag, b);
    return true;
}

void ZorAuPlugin::slotEnabledButton(int num, int)
{
    if (num < 0 || num > 2)
        return;
    ethBusy = false;
    checkForCapability();
}

void ZorAuPlugin::slotNetworkWriteIp(int sw, int board)
{
    DeviceDb* d = db();
    if (!d || board < 0 || board >= BoardCount)
        return;
    if (ifaceEth0[board].ifaceNumber < 0) {
        if (share::pLog)
            share::pLog->addWarning(
                tr("ZOR-AU: interface eth0 of board %1 is not known yet; its address is not written")
                    .arg(board + 1));
        return;
    }
    QString name;
    DeviceDb::makeUpDeviceName(name, QStringLiteral("net_iface"), ifaceEth0[board].ifaceNumber + 0x20, board);
    kit::WriteCheck::told(d->writeQuery(name, QStringLiteral("ipv4address"),
                                        sw == 0 ? QByteArray("192.168.1.181/24") : QByteArray("disable"),
                                        QString(), false),
                          name, QStringLiteral("ipv4address"));
}

void ZorAuPlugin::slotNetworkWrite(int board, int)
{
    DeviceDb* d = db();
    if (!d || board < 0 || board >= BoardCount)
        return;
    QString name;
    DeviceDb::makeUpDeviceName(name, QStringLiteral("network"), 1, board);
    kit::WriteCheck::told(d->writeQuery(name, QStringLiteral("cmd"), QByteArray("write"), QString(), false),
                          name, QStringLiteral("cmd"));
}

void ZorAuPlugin::slotNetworkRestart(int board, int)
{
    DeviceDb* d = db();
    if (!d || board < 0 || board >= BoardCount)
        return;
    QString name;
    DeviceDb::makeUpDeviceName(name, QStringLiteral("network"), 1, board);
    kit::WriteCheck::told(d->writeQuery(name, QStringLiteral("cmd"), QByteArray("apply"), QString(), false),
                          name, QStringLiteral("cmd"));
}

void ZorAuPlugin::requestSingleNetIfaceParams(int lineNum, int customerPort)
{
    DeviceDb* d = db();
    if (!d)
        return;
    QString name;
    DeviceDb::makeUpDeviceName(name, QStringLiteral("net_iface"), lineNum, customerPort);
    d->readQuery(name, QStringLiteral("op_disabled"), 1, false);
}

void ZorAuPlugin::openFileName()
{
    const QString caption = tr("Save File");
    const QString filter = tr("Log file (*.gz);;All files (*)");
    const QString path = m_fileDialogHook
                             ? m_fileDialogHook(true, caption, QStringLiteral("."), filter)
                             : QFileDialog::getSaveFileName(this, caption, QStringLiteral("."), filter);
    if (!path.isEmpty())
        logPathEdit->setText(path);
}

void ZorAuPlugin::readLogs()
{
    if (logPathEdit->text().isEmpty())
        return;
    const int b = currentBoard();
    if (refuseAbsentBoard(b))
        return;
    QString name;
    DeviceDb::makeUpDeviceName(name, QStringLiteral("board"), 1, b);
    DeviceDb* d = db();
    const quint64 serial = d ? d->receivedFilesSerial() : 0;
    // Only a read the kernel took has an answer to wait for.
    if (!d || !d->readQuery(name, QStringLiteral("logfiles"), 1, false)) {
        prompt(QMessageBox::Critical, tr("Error"), tr("The log could not be asked of the board"),
               QMessageBox::Ok);
        return;
    }
    logReceiptSerial = serial;
    logRequested = true;
    logFileBytes = d->fileBytesReceived();
    defer(LogWindowMs, &ZorAuPlugin::slotLogWindow, ++logFetch, 0);
}

void ZorAuPlugin::slotReadRefused(int iDevCode, int iPrmCode, int)
{
    DeviceDb* d = db();
    if (!logRequested || !d)
        return;
    const QPair<Device*, Param*> dp = d->getParamByCode(iDevCode, iPrmCode);
    if (!dp.first || !dp.second || dp.second->name != QLatin1String("logfiles") ||
        !dp.first->getName().startsWith(QLatin1String("board_")))
        return;
    logFailed(tr("The board refused to give the log."));
}

void ZorAuPlugin::slotLogWindow(int fetch, int)
{
    if (!logRequested || fetch != logFetch)
        return;
    // Only a file's own bytes are progress: the page's values and the node's keep-alives go on
    // whether the log comes or not.
    DeviceDb* d = db();
    if (d && d->fileBytesReceived() != logFileBytes) {
        logFileBytes = d->fileBytesReceived();
        defer(LogWindowMs, &ZorAuPlugin::slotLogWindow, fetch, 0);
        return;
    }
    logFailed(tr("The board sent nothing of the log for %1 s.").arg(LogWindowMs / 1000));
}

void ZorAuPlugin::logFailed(const QString& why)
{
    logRequested = false;
    const QString path = logPathEdit->text();
    if (share::pLog)
        share::pLog->addWarning(
            tr("ZOR-AU: the log was not received; '%1' is not saved (%2)").arg(path, why));
    prompt(QMessageBox::Critical, tr("Save File"), tr("The log could not be saved as %1.\n%2").arg(path, why),
           QMessageBox::Ok);
}

void ZorAuPlugin::writeLogFile(const QByteArray& bytes)
{
    const QString path = logPathEdit->text();
    if (QFileInfo(path).isDir()) {
        if (share::pLog)
            share::pLog->addWarning(
                tr("ZOR-AU: the log path '%1' is a folder; the log is not saved").arg(path));
        prompt(QMessageBox::Critical, tr("Save File"),
               tr("The log could not be saved as %1.\n%2").arg(path, tr("It is a folder.")), QMessageBox::Ok);
        return;
    }
    // Nor is a FIFO or a device replaced by the log; the path stays for another try.
    QString refused;
    if (!SaveTarget::check(path, &refused)) {
        if (share::pLog)
            share::pLog->addWarning(
                tr("ZOR-AU: the log path '%1' is no regular file; the log is not saved").arg(path));
        prompt(QMessageBox::Critical, tr("Save File"),
               tr("The log could not be saved as %1.\n%2").arg(path, refused), QMessageBox::Ok);
        return;
    }
    // Written aside and renamed, so a failed write never leaves half a log behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const QString why = file.errorString();
        if (share::pLog)
            share::pLog->addWarning(tr("ZOR-AU: the log file '%1' could not be written").arg(path));
        prompt(QMessageBox::Critical, tr("Save File"),
               tr("The log could not be saved as %1.\n%2").arg(path, why), QMessageBox::Ok);
        return;
    }
    logPathEdit->clear();
    prompt(QMessageBox::Information, tr("Save File"), tr("The log is saved as %1").arg(path), QMessageBox::Ok);
}

void ZorAuPlugin::slotReboot()
{
    if (!granted("zroau_board_management"))
        return;
    if (refuseAbsentBoard(currentBoard()))
        return;
    if (prompt(QMessageBox::Question, tr("Request for reboot"), tr("Are You sure want to reboot board?"),
               QMessageBox::Yes | QMessageBox::No) == QMessageBox::No)
        return;
    QString name;
    DeviceDb::makeUpDeviceName(name, QStringLiteral("board"), 1, currentBoard());
    DeviceDb* d = db();
    if (!d || !d->writeQuery(name, QStringLiteral("reboot"), quint32(1), false))
        prompt(QMessageBox::Critical, tr("Error"), tr("The command could not be sent to the board"),
               QMessageBox::Ok);
}

void ZorAuPlugin::slotResetConf()
{
    if (!granted("zroau_board_management"))
        return;
    if (refuseAbsentBoard(currentBoard()))
        return;
    if (prompt(QMessageBox::Question, tr("Request for reset config"),
               tr("Are You sure want to reset config?\nConfig will be reset to default value (including "
                  "IP-address).\nBoard will be reboot"),
               QMessageBox::Yes | QMessageBox::No) == QMessageBox::No)
        return;
    QString name;
    DeviceDb::makeUpDeviceName(name, QStringLiteral("board"), 1, currentBoard());
    DeviceDb* d = db();
    if (!d || !d->writeQuery(name, QStringLiteral("resetconfigs"), quint32(1), false))
        prompt(QMessageBox::Critical, tr("Error"), tr("The command could not be sent to the board"),
               QMessageBox::Ok);
}

} // namespace zorau
