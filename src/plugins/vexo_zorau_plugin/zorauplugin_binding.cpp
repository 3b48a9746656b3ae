// Device binding, polling and the has-read slots.
#include "zorauplugin.h"
#include "utils.h"

#include "abstractlog.h"
#include "adapter.h"
#include "device.h"
#include "devicedb.h"
#include "enginebroker.h"
#include "paramcore.h"
#include "share.h"

#include <QComboBox>
#include <QDebug>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include <cstring>

namespace zorau
{

namespace
{

bool isBoardIndex(int b)
{
    return b >= 0 && b < ZorAuPlugin::BoardCount;
}

// An ASCIIZ value ends at its first zero byte; its text is in the node's code page.
QString nodeText(const QByteArray& bytes)
{
    return utils::asciizToText(bytes);
}

// The bytes of an ASCIIZ value up to its first zero byte.
QByteArray upToZero(const QByteArray& bytes)
{
    const int zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}

} // namespace

void ZorAuPlugin::findDeviceFromDb()
{
    DeviceDb* d = db();
    if (!d)
        return;
    if (d->findDevice(QStringLiteral("zor_au_proxy_0000")))
        slotDeviceAppended(QStringLiteral("zor_au_proxy"), 0, 0);
    if (d->findDevice(QStringLiteral("dolk_0000")))
        slotDeviceAppended(QStringLiteral("dolk"), 0, 0);
    for (int b = 0; b < BoardCount; ++b)
        if (d->findDevice(QStringLiteral("board"), 1, b))
            slotDeviceAppended(QStringLiteral("board"), 1, b);
    for (int b = 0; b < BoardCount; ++b) {
        for (int p = 0; p < EthPortCount; ++p)
            if (d->findDevice(QStringLiteral("zor_au_port_eth"), p, b))
                slotDeviceAppended(QStringLiteral("zor_au_port_eth"), p, b);
        for (int n = 0; n < 20; ++n)
            if (d->findDevice(QStringLiteral("net_iface"), 32 + n, b))
                slotDeviceAppended(QStringLiteral("net_iface"), 32 + n, b);
        for (int p = 0; p < AkPortCount; ++p)
            if (d->findDevice(QStringLiteral("zor_au_port_ak"), p, b))
                slotDeviceAppended(QStringLiteral("zor_au_port_ak"), p, b);
    }
}

void ZorAuPlugin::slotDeviceAppended(QString sClassName, int iTag, int iBaseTag)
{
    if (!sClassName.startsWith(QLatin1String("zor_au_")) && !sClassName.startsWith(QLatin1String("board")) &&
        !sClassName.startsWith(QLatin1String("dolk")) && !sClassName.startsWith(QLatin1String("net_iface")))
        return;
    DeviceDb* d = db();
    if (!d || !broker)
        return;
    QString name;
    DeviceDb::makeUpDeviceName(name, sClassName, iTag, iBaseTag);
    const int number = iBaseTag * 256 + iTag;
    const int t = iTag;
    const int b = iBaseTag;

    if (sClassName == QLatin1String("zor_au_proxy") || sClassName == QLatin1String("dolk")) {
        // The page addresses only the node's one proxy and switch board.
        if (t != 0 || b != 0)
            return;
        if (sClassName == QLatin1String("zor_au_proxy"))
            requestZorAuProxyParam(name, number);
        else
            requestDolkParam(name, number);
        return;
    }
    // Devices outside the sixteen boards have no record.
    if (!isBoardIndex(b))
        return;
    if (sClassName == QLatin1String("board")) {
        if (t != 1)
            return;
        boards[b].clear_data();
        boards[b].present = true;
        requestBoardParam(name, number);
        requestSingleBoardParams(t, b);
        defer(2000, &ZorAuPlugin::requestSingleBoardParams, t, b);
        defer(3000, &ZorAuPlugin::requestSingleBoardParams, t, b);
        checkForCapability();
    } else if (sClassName == QLatin1String("zor_au_port_eth")) {
        if (t < 0 || t >= EthPortCount)
            return;
        ethPorts[t][b].clear_data();
        ethPorts[t][b].present = true;
        requestZorAuPortEthParam(name, number);
        requestSingleZorAuPortEthParams(t, b);
        defer(2000, &ZorAuPlugin::requestSingleZorAuPortEthParams, t, b);
        defer(3000, &ZorAuPlugin::requestSingleZorAuPortEthParams, t, b);
    } else if (sClassName == QLatin1String("zor_au_port_ak")) {
        if (t < 0 || t >= AkPortCount)
            return;
        akPorts[t][b].clear_data();
        akPorts[t][b].state = -1;
        requestZorAuPortAkParam(name, number);
        defer(10000, &ZorAuPlugin::requestSingleZorAuChannelParams, t, b);
        defer(12000, &ZorAuPlugin::requestSingleZorAuChannelParams, t, b);
    } else if (sClassName == QLatin1String("net_iface") && t >= 32 && t < 256) {
        if (Device* device = d->findDevice(name)) {
            m_emptyNameReads.remove(name);
            connect(device, &Device::signalParamHasRead, this, &ZorAuPlugin::slotIfaceParamHasRead,
                    Qt::UniqueConnection);
            d->readQuery(name, QStringLiteral("name"), 1, false);
        }
    }
}

Adapter* ZorAuPlugin::makeAdapter(const QString& devName, int number, const char* caller)
{
    DeviceDb* d = db();
    Device* device = d ? d->findDevice(devName) : nullptr;
    if (!device) {
        qDebug().noquote()
            << QStringLiteral("WARNING failure in [ZorAuPlugin::%1] : ").arg(QLatin1String(caller)) +
                   tr("Can't find %1 in DeviceDb  ").arg(devName)
            << __FILE__ << __LINE__;
        return nullptr;
    }
    // One adapter per bound device: a device offered twice replaces its old adapter.
    if (Adapter* old = broker->takeAdapterByDeviceName(devName))
        delete old;
    Adapter* adapter = device->createAdapter(broker);
    adapter->m_iUserIndex = number;
    return adapter;
}

int ZorAuPlugin::completeField(Adapter* adapter, const QString& paramName, int tag, void* field,
                               FieldKind kind)
{
    if (field)
        m_fieldKinds.insert(field, kind);
    return db()->completeAgent(adapter, paramName, tag, field);
}

void ZorAuPlugin::requestZorAuProxyParam(const QString& devName, int number)
{
    Adapter* adapter = makeAdapter(devName, number, "requestZorAuProxyParam");
    if (!adapter)
        return;
    const int index = completeField(adapter, QStringLiteral("fwsendstate"), 5, &fwSendState, FieldInt);
    db()->readQuery(adapter, index, 1, false);
    connect(db()->findDevice(devName), &Device::signalParamHasRead, this, &ZorAuPlugin::slotParamHasRead,
            Qt::UniqueConnection);
    broker->addAdapter(adapter);
}

void ZorAuPlugin::requestBoardParam(const QString& devName, int number)
{
    Adapter* adapter = makeAdapter(devName, number, "requestBoardParam");
    if (!adapter)
        return;
    ZorAuBoard& board = boards[number / 256];
    completeField(adapter, QStringLiteral("fwversion"), 0, &board.fwVersion, FieldText);
    completeField(adapter, QStringLiteral("build"), 1, &board.build, FieldText);
    completeField(adapter, QStringLiteral("fwupdatestate"), 2, &board.fwUpdateState, FieldBytes);
    const int uptime = completeField(adapter, QStringLiteral("uptime"), 3, &board.uptime, FieldUInt);
    completeField(adapter, QStringLiteral("logfiles"), 4, nullptr, FieldBytes);
    adapter->setAutoreadPeriod(uptime, 60);
    connect(db()->findDevice(devName), &Device::signalParamHasRead, this, &ZorAuPlugin::slotParamBoardHasRead,
            Qt::UniqueConnection);
    broker->addAdapter(adapter);
}

void ZorAuPlugin::requestZorAuPortEthParam(const QString& devName, int number)
{
    Adapter* adapter = makeAdapter(devName, number, "requestZorAuPortEthParam");
    if (!adapter)
        return;
    ZorAuPortEth& port = ethPorts[number % 256][number / 256];
    const int link = completeField(adapter, QStringLiteral("eth_link"), 6, &port.ethLink, FieldInt);
    adapter->setAutoreadPeriod(link, 5);
    connect(db()->findDevice(devName), &Device::signalParamHasRead, this, &ZorAuPlugin::slotParamHasRead,
            Qt::UniqueConnection);
    broker->addAdapter(adapter);
}

void ZorAuPlugin::requestZorAuPortAkParam(const QString& devName, int number)
{
    Adapter* adapter = makeAdapter(devName, number, "requestZorAuPortAkParam");
    if (!adapter)
        return;
    ZorAuPortAk& ak = akPorts[number % 256][number / 256];
    const int state = completeField(adapter, QStringLiteral("state"), 7, &ak.state, FieldInt);
    int* const ints[4] = {&ak.t2, &ak.t3, &ak.t4, &ak.t5};
    for (int i = 0; i < 4; ++i)
        completeField(adapter, QStringLiteral("t%1").arg(i + 2), 9 + i, ints[i], FieldInt);
    struct FloatField {
        const char* name;
        float* field;
    };
    const FloatField floats[] = {{"p21", &ak.p21}, {"p22", &ak.p22}, {"p23", &ak.p23}, {"p24", &ak.p24},
                                 {"p25", &ak.p25}, {"p26", &ak.p26}, {"p31", &ak.p31}, {"p32", &ak.p32},
                                 {"p33", &ak.p33}, {"p41", &ak.p41}, {"p42", &ak.p42}, {"p51", &ak.p51}};
    int tag = 13;
    for (const FloatField& f : floats)
        completeField(adapter, QLatin1String(f.name), tag++, f.field, FieldFloat);
    adapter->setAutoreadPeriod(state, 5);
    connect(db()->findDevice(devName), &Device::signalParamHasRead, this, &ZorAuPlugin::slotParamHasRead,
            Qt::UniqueConnection);
    broker->addAdapter(adapter);
}

void ZorAuPlugin::requestDolkParam(const QString& devName, int number)
{
    Q_UNUSED(number);
    Adapter* adapter = makeAdapter(devName, -1, "requestDolkParam");
    if (!adapter)
        return;
    QList<int> indexes;
    for (int i = 0; i < dolkParamNames.size(); ++i)
        indexes << completeField(adapter, dolkParamNames.at(i), i, nullptr, FieldInt);
    for (int index : qAsConst(indexes)) {
        db()->readQuery(adapter, index, 1, false);
        adapter->setAutoreadPeriod(index, 15);
    }
    connect(db()->findDevice(devName), &Device::signalParamHasRead, this, &ZorAuPlugin::slotParamDolkHasRead,
            Qt::UniqueConnection);
    broker->addAdapter(adapter);
}

void ZorAuPlugin::requestSingleBoardParams(int tag, int baseTag)
{
    DeviceDb* d = db();
    if (!d)
        return;
    QString name;
    DeviceDb::makeUpDeviceName(name, QStringLiteral("board"), tag, baseTag);
    for (const char* p : {"fwversion", "build", "firmware", "uptime"})
        d->readQuery(name, QLatin1String(p), 1, false);
}

void ZorAuPlugin::requestSingleZorAuPortEthParams(int tag, int baseTag)
{
    DeviceDb* d = db();
    if (!d)
        return;
    QString name;
    DeviceDb::makeUpDeviceName(name, QStringLiteral("zor_au_port_eth"), tag, baseTag);
    d->readQuery(name, QStringLiteral("eth_link"), 1, false);
}

bool ZorAuPlugin::storeValue(void* field, const ParamCore* pcore, bool onlyIfChanged)
{
    if (!field || !pcore)
        return false;
    const auto kind = m_fieldKinds.constFind(field);
    if (kind == m_fieldKinds.constEnd())
        return false;
    bool fits = false;
    bool changed = true;
    switch (pcore->type) {
    case Vexo::UINT:
    case Vexo::INT:
        if (*kind == FieldInt) {
            int* target = static_cast<int*>(field);
            changed = *target != int(pcore->readValue);
            *target = int(pcore->readValue);
            fits = true;
        } else if (*kind == FieldUInt) {
            quint32* target = static_cast<quint32*>(field);
            changed = *target != pcore->readValue;
            *target = pcore->readValue;
            fits = true;
        }
        break;
    case Vexo::FLOAT:
        if (*kind == FieldFloat) {
            float* target = static_cast<float*>(field);
            const float v = ParamCore::getValueAsFloat(pcore->readValue);
            changed = std::memcmp(target, &v, sizeof v) != 0;
            *target = v;
            fits = true;
        }
        break;
    case Vexo::ASCIIZ:
    case Vexo::BYTE_ARRAY:
        // Text and byte values convert into each other; nothing else does.
        if (*kind == FieldText) {
            QString* target = static_cast<QString*>(field);
            const QString v = nodeText(pcore->readBytes);
            changed = *target != v;
            *target = v;
            fits = true;
        } else if (*kind == FieldBytes) {
            QByteArray* target = static_cast<QByteArray*>(field);
            const QByteArray v =
                pcore->type == Vexo::ASCIIZ ? upToZero(pcore->readBytes) : pcore->readBytes;
            changed = *target != v;
            *target = v;
            fits = true;
        }
        break;
    default:
        break;
    }
    if (!fits) {
        // A class file that gives a parameter another kind than the page keeps: say so once.
        if (!m_warnedFields.contains(field)) {
            m_warnedFields.insert(field);
            if (share::pLog)
                share::pLog->addWarning(
                    tr("ZOR-AU: parameter '%1' has the unexpected type %2; its values are "
                       "ignored")
                        .arg(pcore->name, pcore->typeToString()));
        }
        return false;
    }
    return changed || !onlyIfChanged;
}

void ZorAuPlugin::slotParamHasRead(int iParamIndex, int iDeviceIndex, int iEngineIndex,
                                   const ParamCore* pcore)
{
    Q_UNUSED(iEngineIndex);
    DeviceDb* d = db();
    if (!d || !broker || !pcore)
        return;
    Adapter* adapter = d->findAdapterByReliableDeviceIndex(broker, iDeviceIndex);
    if (!adapter)
        return;
    const int number = adapter->m_iUserIndex;
    bool ok = false;
    const int tag = adapter->getAgentTag(iParamIndex, &ok);
    if (!ok)
        return;
    if (!storeValue(adapter->getAgentCustomData(iParamIndex), pcore, false))
        return;
    const int b = number / 256;
    const int p = number % 256;
    if (!isBoardIndex(b))
        return;
    const int current = currentBoard();

    if (tag == 6 && b == current && p >= 0 && p < EthPortCount)
        linkStateLabel[(p + 1) % 3]->setText(ethPorts[p][b].ethLink == 1 ? tr("Link is up")
                                                                         : tr("Link is down"));
    if (tag == 24 && p >= 0 && p < AkPortCount)
        akPorts[p][b].phoneFound = akPorts[p][b].p51 < 10000.0f ? 1 : 0;
    // The proxy's report is the node's, whichever board is shown.
    if (tag == 5) {
        const quint32 value = quint32(fwSendState);
        if (value != 0 && value != fwUpdateMask) {
            fwUpdateMask = quint16(value & 0xFFFF);
            uploadStatusLabel->setText(
                tr("Loading firmware to main server finished, update process started"));
            uploadStatusLabel->show();
            slotToggleGroupParameters(current);
        }
    }
    if (b == current)
        updateAkPortFields(b);
    updateLeds();
}

void ZorAuPlugin::slotIfaceParamHasRead(int iParamIndex, int iDeviceIndex, int iEngineIndex,
                                        const ParamCore* pcore)
{
    Q_UNUSED(iEngineIndex);
    DeviceDb* d = db();
    if (!d || !broker || !pcore)
        return;
    Device* device = d->deviceAt(iDeviceIndex);
    if (!device)
        return;
    const int b = device->getBaseTag();
    const int n = device->getTag() - 32;
    if (!isBoardIndex(b) || n < 0)
        return;
    const int number = b * 256 + n + 32;

    if (pcore->name != QLatin1String("name")) {
        Adapter* adapter = d->findAdapterByReliableDeviceIndex(broker, iDeviceIndex);
        if (!adapter || adapter->getAgentTag(iParamIndex) != 25)
            return;
        if (!storeValue(adapter->getAgentCustomData(iParamIndex), pcore, false))
            return;
        if (b == currentBoard())
            for (int s = 0; s < IfaceSlotCount; ++s)
                if (ifaces[s][b].ifaceNumber == n)
                    ifaceStateLabel[s]->setText(ifaceText(ifaces[s][b].opDisabled));
        updateLeds();
        return;
    }

    const QString ifaceName = nodeText(pcore->readBytes);
    if (ifaceName.isEmpty()) {
        // A node that keeps answering an empty name is asked a few times, not for ever.
        int& tries = m_emptyNameReads[device->getName()];
        if (tries >= EmptyNameReReads) {
            if (tries++ == EmptyNameReReads && share::pLog)
                share::pLog->addWarning(
                    tr("ZOR-AU: interface %1 keeps answering an empty name; not asked again")
                        .arg(device->getName()));
            return;
        }
        ++tries;
        d->readQuery(device->getName(), QStringLiteral("name"), 1, false);
        return;
    }
    m_emptyNameReads.remove(device->getName());
    static const char* const slotNames[IfaceSlotCount] = {"br0", "eth1", "eth2"};
    for (int s = 0; s < IfaceSlotCount; ++s) {
        if (ifaceName != QLatin1String(slotNames[s]))
            continue;
        ZorAuPortIface& rec = ifaces[s][b];
        rec.present = true;
        rec.ifaceNumber = n;
        Adapter* adapter = makeAdapter(device->getName(), number, "slotIfaceParamHasRead");
        if (!adapter)
            return;
        const int index =
            completeField(adapter, QStringLiteral("op_disabled"), 25, &rec.opDisabled, FieldInt);
        d->readQuery(adapter, index, 1, false);
        broker->addAdapter(adapter);
        return;
    }
    if (ifaceName == QLatin1String("eth0")) {
        ifaceEth0[b].present = true;
        ifaceEth0[b].ifaceNumber = n;
    } else if (ifaceName == QLatin1String("nas3")) {
        ifaceNas3[b].present = true;
        ifaceNas3[b].ifaceNumber = n;
    }
}

void ZorAuPlugin::slotParamDolkHasRead(int iParamIndex, int iDeviceIndex, int iEngineIndex,
                                       const ParamCore* pcore)
{
    Q_UNUSED(iEngineIndex);
    DeviceDb* d = db();
    if (!d || !broker || !pcore)
        return;
    Adapter* adapter = d->findAdapterByReliableDeviceIndex(broker, iDeviceIndex);
    if (!adapter)
        return;
    const int tag = adapter->getAgentTag(iParamIndex);
    if (tag < 0 || tag >= DolkMaskCount)
        return;
    const int value = int(pcore->readValue);
    if (dolkMasks[tag] != value) {
        dolkMasks[tag] = value;
        updateSwitchDpButton(currentBoard());
    }
}

void ZorAuPlugin::slotParamBoardHasRead(int iParamIndex, int iDeviceIndex, int iEngineIndex,
                                        const ParamCore* pcore)
{
    Q_UNUSED(iEngineIndex);
    DeviceDb* d = db();
    if (!d || !broker || !pcore)
        return;
    Adapter* adapter = d->findAdapterByReliableDeviceIndex(broker, iDeviceIndex);
    if (!adapter || !adapter->deviceName().contains(QLatin1String("board")))
        return;
    const int tag = adapter->getAgentTag(iParamIndex);
    if (tag < 0)
        return;
    const int b = adapter->m_iUserIndex / 256;
    if (!isBoardIndex(b))
        return;
    if (tag == 4) {
        if (logRequested && !logPathEdit->text().isEmpty()) {
            logRequested = false;
            if (pcore->type != Vexo::FILE) {
                writeLogFile(pcore->readBytes);
            } else {
                // A file parameter's value names the file the node sent into the files folder.
                // Only the file this connection received since the log was asked for: one of
                // that name from an earlier read or from another host is not this board's log.
                const QString name = utils::bytesToFileName(upToZero(pcore->readBytes));
                const bool plain = share::isPlainFileName(name);
                QFile received(plain ? d->receivedFileSince(name, logReceiptSerial) : QString());
                if (!plain) {
                    if (share::pLog)
                        share::pLog->addWarning(
                            tr("ZOR-AU: the log file '%1' named by the node is refused or "
                               "missing")
                                .arg(name.left(256)));
                    prompt(QMessageBox::Critical, tr("Save File"),
                           tr("The log could not be saved as %1.\n%2")
                               .arg(logPathEdit->text(), tr("The board sent no log file.")),
                           QMessageBox::Ok);
                } else if (received.fileName().isEmpty() || !received.open(QIODevice::ReadOnly)) {
                    if (share::pLog)
                        share::pLog->addWarning(
                            tr("ZOR-AU: the log was not received; '%1' is not saved").arg(logPathEdit->text()));
                    prompt(QMessageBox::Critical, tr("Save File"),
                           tr("The log could not be saved as %1.\n%2")
                               .arg(logPathEdit->text(), tr("The board sent no log file.")),
                           QMessageBox::Ok);
                } else {
                    writeLogFile(received.readAll());
                }
            }
        }
        return;
    }
    if (!storeValue(adapter->getAgentCustomData(iParamIndex), pcore, true))
        return;
    if (b != currentBoard())
        return;
    switch (tag) {
    case 0:
        fwVersionLabel->setText(boards[b].fwVersion);
        break;
    case 1:
        releaseDateLabel->setText(boards[b].build);
        break;
    case 2:
        uploadStatusLabel->setText(nodeText(pcore->readBytes));
        uploadStatusLabel->repaint();
        break;
    case 3:
        uptimeLabel->setText(uptimeText(boards[b].uptime));
        break;
    default:
        break;
    }
}

void ZorAuPlugin::slotAboutToDeviceDelete(QString sDevName)
{
    bool ok = false;
    const int number = sDevName.right(4).toInt(&ok, 16);
    const int b = number / 256;
    const int t = number % 256;
    if (ok && sDevName.size() > 4 && isBoardIndex(b)) {
        const int current = currentBoard();
        if (sDevName.contains(QLatin1String("zor_au_port_eth"))) {
            if (t < EthPortCount) {
                ethPorts[t][b].clear_data();
                updateLeds();
                updateEthPortFields(current);
            }
        } else if (sDevName.contains(QLatin1String("zor_au_port_ak"))) {
            if (t < AkPortCount) {
                akPorts[t][b].clear_data();
                updateLeds();
                updateAkPortFields(current);
            }
        } else if (sDevName.contains(QLatin1String("net_iface"))) {
            if (t > 31) {
                for (int s = 0; s < IfaceSlotCount; ++s) {
                    if (ifaces[s][b].ifaceNumber == t - 32) {
                        ifaces[s][b].clear_data();
                        break;
                    }
                }
                for (ZorAuPortIface* rec : {&ifaceEth0[b], &ifaceNas3[b]})
                    if (rec->ifaceNumber == t - 32)
                        rec->clear_data();
                updateEthPortFields(current);
                updateLeds();
            }
        } else if (sDevName.contains(QLatin1String("board")) && t == 1) {
            // Only AU boards (tag 1) are bound; the node's own board is none of them.
            boards[b].clear_data();
            updateFirmwareFields(current);
            fwUpdateMask &= quint16(~(1u << b));
            if (loadFirmwareGroup) {
                if (fwUpdateMask != 0) {
                    loadFirmwareGroup->setEnabled(false);
                } else {
                    uploadStatusLabel->hide();
                    firmwarePathEdit->setText(QString());
                    fileTypeLabel->setText(tr("UNDEF"));
                    fileVersionLabel->setText(tr("UNDEF"));
                    uploadProgress->hide();
                    loadFirmwareGroup->setEnabled(true);
                }
            }
        }
    }
    checkForCapability();
}

} // namespace zorau
