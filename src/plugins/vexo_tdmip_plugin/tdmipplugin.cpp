#include "tdmipplugin.h"

#include "adapter.h"
#include "agent.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "enginebroker.h"
#include "getversion.h"
#include "paramcore.h"
#include "resender.h"
#include "saveconfig.h"
#include "share.h"
#include "tdmipparamtab.h"
#include "ui_tdmipform.h"
#include "utils.h"
#include "kitcatalogue.h"

#include <QCoreApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>
#include <QTranslator>
#include <QtDebug>

namespace tdmip
{

namespace
{
const QString kNetIface = QStringLiteral("net_iface");

// An IPv4 address as one text for comparing: no prefix length, no blanks or fill characters of
// the input mask, no leading zeros in the octets ("192.168.001.020" and "192.168.1.20/24" are the
// same address). Other text is only trimmed.
QString comparableAddress(const QString& text)
{
    QString s = text;
    s.remove(QRegularExpression(QStringLiteral("[\\s_]")));
    const int slash = int(s.indexOf(QLatin1Char('/')));
    if (slash >= 0)
        s.truncate(slash);
    const QStringList octets = s.split(QLatin1Char('.'));
    if (octets.size() != 4)
        return s;
    QStringList out;
    for (const QString& o : octets) {
        bool ok = false;
        const uint v = o.toUInt(&ok, 10);
        if (!ok || v > 255)
            return s;
        out << QString::number(v);
    }
    return out.join(QLatin1Char('.'));
}
const QString kTdmip = QStringLiteral("tdmip");
} // namespace

TdmIpPlugin::TdmIpPlugin()
    : QWidget(nullptr), m_pParamTab(nullptr), m_pBroker(nullptr), m_bConnected(false), m_iEditFlag(0),
      m_fwThresholdDate(2011, 4, 1), m_pVersionReader(nullptr), m_pTranslator(nullptr),
      m_iVersionTimeoutMs(1000)
{
    m_sName = QStringLiteral("TDMIP");
    m_devClassesList = QStringList{QStringLiteral("tdmip_board"), QStringLiteral("tdmip_tdm"),
                                   QStringLiteral("tdmip_pll"), QStringLiteral("tdmip_pcm30"), kTdmip};
    m_iNumPage = 4;
    m_pWidget = this;

    m_pTranslator = new QTranslator(this);
    if (m_pTranslator->load(QStringLiteral(":/i18n/translations/vexo_tdmip_plugin_ru")) &&
        QCoreApplication::instance())
        QCoreApplication::installTranslator(m_pTranslator);
    kit::installCatalogue();
}

TdmIpPlugin::~TdmIpPlugin() = default;

ITerminal* TdmIpPlugin::cloneTerminal(QWidget* parent)
{
    auto* clone = new TdmIpPlugin;
    clone->setParent(parent);
    clone->m_sAbsolutePath = m_sAbsolutePath;
    clone->m_iVersionTimeoutMs = m_iVersionTimeoutMs;
    return clone;
}

void TdmIpPlugin::init()
{
    if (m_pBroker)
        return;
    m_pBroker =
        new EngineBroker(share::engineBox ? share::engineBox->getNodeAttr(m_iNodeAttrKey) : nullptr, this);
    createGui();
    findDeviceFromDb();
    Engine* engine = getEngine();
    setConnected(engine && engine->isConnected());
    if (DeviceDb* db = m_pDeviceDb.data()) {
        connect(db, &DeviceDb::signalDeviceAppended, this, &TdmIpPlugin::slotDeviceAppended);
        connect(db, &DeviceDb::signalAboutToDeviceDelete, this, &TdmIpPlugin::slotAboutToDeviceDelete);
    }
    if (engine) {
        connect(engine, &Engine::signalSocketConnected, this, &TdmIpPlugin::slotSocketConnected);
        connect(engine, &Engine::signalSocketDisconnected, this, &TdmIpPlugin::slotSocketDisconnected);
    }
}

void TdmIpPlugin::createGui()
{
    m_pParamTab = new TdmIpParamTab(this);
    m_pParamTab->createRep(this);
    m_pParamTab->createWidget();
}

void TdmIpPlugin::setConnected(bool connected)
{
    m_bConnected = connected;
    m_iEditFlag = connected ? 1 : 0;
}

void TdmIpPlugin::findDeviceFromDb()
{
    DeviceDb* db = m_pDeviceDb.data();
    if (!db)
        return;
    static const QStringList served{QStringLiteral("tdmip_board"),
                                    QStringLiteral("tdmip_tdm"),
                                    QStringLiteral("tdmip_pll"),
                                    QStringLiteral("tdmip_pcm30"),
                                    kTdmip,
                                    QStringLiteral("ptp"),
                                    kNetIface};
    // Copied: a notification handled at once may change the list.
    const QList<Device*> devices = db->deviceList();
    for (Device* d : devices)
        if (d && served.contains(d->className()))
            slotDeviceAppended(d->className(), d->getTag(), d->getBaseTag());
}

void TdmIpPlugin::querySaveConfig(Engine* engine)
{
    if (!engine)
        engine = getEngine();
    if (!engine)
        return;
    auto* save = new SaveConfig(engine, this);
    save->requestSave();
}

void TdmIpPlugin::slotDeviceAppended(QString sClassName, int iTag, int iBaseTag)
{
    if (m_fwDate.isValid()) {
        slotDeviceAppendedEndStep(sClassName, iTag, iBaseTag);
        return;
    }
    if (!m_pVersionReader) {
        Engine* engine = share::engineBox ? share::engineBox->getEngine(m_iNodeAttrKey) : nullptr;
        m_pVersionReader = new GetVersion(engine ? engine : getEngine(), this);
        m_pVersionReader->setTimeoutMs(m_iVersionTimeoutMs);
    }
    // Held by the plug-in so that notifications still waiting go with it.
    auto* waiting = new Resender(sClassName, iTag, iBaseTag, this);
    connect(waiting, &Resender::resignal, this, &TdmIpPlugin::slotDeviceAppendedEndStep);
    connect(m_pVersionReader, &GetVersion::signalFinished, waiting, &Resender::resend);
    if (!m_pVersionReader->isInProgress())
        m_pVersionReader->requestGet(m_fwDate);
}

void TdmIpPlugin::slotDeviceAppendedEndStep(QString sClassName, int iTag, int iBaseTag)
{
    QString devName;
    if (!DeviceDb::makeUpDeviceName(devName, sClassName, iTag, iBaseTag))
        return;
    if (sClassName == QLatin1String("tdmip_board"))
        requestTdmIpParam(devName, iTag);
    else if (sClassName == QLatin1String("tdmip_tdm"))
        requestTdmParam(devName, iTag);
    else if (sClassName == QLatin1String("tdmip_pll"))
        requestIfacePllParam(devName, iTag);
    else if (sClassName == QLatin1String("tdmip_pcm30"))
        requestIfacePcm30Param(devName, iTag);
    else if (sClassName == kTdmip)
        requestIfaceTdmipParam(devName, iTag);
    else if (sClassName == QLatin1String("ptp"))
        requestPtpParam(devName, iTag);
    else if (sClassName == kNetIface && iTag <= 31 && iBaseTag == 0)
        requestNetIfaceParam(devName, iTag);
}

void TdmIpPlugin::slotAboutToDeviceDelete(QString) {}

void TdmIpPlugin::slotSocketConnected(int)
{
    m_fwDate = QDate();
    setConnected(true);
    if (m_pParamTab && m_pParamTab->form()) {
        Ui_TdmIpForm* f = m_pParamTab->form();
        if (!f->ptp_table->isHidden()) {
            f->ptp_table_title->hide();
            f->ptp_table->hide();
        }
    }
}

void TdmIpPlugin::slotSocketDisconnected(int)
{
    m_fwDate = QDate();
    setConnected(false);
    m_ownAddresses.clear();
    // Notifications still waiting for the firmware date are of this session's devices: the next
    // session announces its own.
    qDeleteAll(findChildren<Resender*>(QString(), Qt::FindDirectChildrenOnly));
    if (!m_pBroker)
        return;
    const QList<Adapter*> adapters = m_pBroker->m_listAdapters;
    m_pBroker->m_listAdapters.clear();
    m_pBroker->m_mapAdapters.clear();
    // One adapter may be filed under several indexes.
    QSet<Adapter*> seen;
    for (Adapter* a : adapters)
        if (a && !seen.contains(a)) {
            seen.insert(a);
            delete a;
        }
}

// --- registration

int TdmIpPlugin::deviceColumn(int tag) const
{
    const bool shift = m_fwDate.isValid() && m_fwDate > m_fwThresholdDate;
    return shift ? tag + 1 : tag;
}

bool TdmIpPlugin::registerDevice(const QString& devName, const char* operation, const Row* rows, int count,
                                 int column, bool tdmipHandlers)
{
    DeviceDb* db = m_pDeviceDb.data();
    Device* device = db ? db->findDevice(devName) : nullptr;
    if (!device) {
        qWarning().noquote() << tr("WARNING failure in [TdmIpPlugin::%1] : Can't find %2 in DeviceDb  ")
                                    .arg(QLatin1String(operation), devName)
                             << __FILE__ << __LINE__;
        return false;
    }
    if (!m_pParamTab || !m_pParamTab->form() || !m_pBroker)
        return false;
    if (column < 0)
        column = 1;
    Adapter* adapter = device->createAdapter(m_pBroker);
    for (int i = 0; i < count; ++i) {
        const Row& r = rows[i];
        auto* table = m_pParamTab->parentWidget()->findChild<QTableWidget*>(QLatin1String(r.table));
        QTableWidgetItem* cell = table ? table->item(r.row, column) : nullptr;
        if (!cell)
            continue;
        const int agent = db->completeAgent(adapter, QLatin1String(r.param), r.tag, cell);
        if (r.kind) {
            cell->setData(DeviceIndexRole, adapter->deviceIndex());
            cell->setData(AgentIndexRole, agent);
            cell->setData(WriteKindRole, r.kind);
        }
        if (r.radix == 16)
            cell->setData(RadixRole, 16);
        db->readQuery(adapter, agent, 1, false);
        adapter->setAutoreadPeriod(agent, 5);
    }
    m_pBroker->addAdapter(adapter);
    // Unique: a device announced twice must not have its values handled twice, or the counter
    // check would compare a value with itself.
    if (tdmipHandlers)
        connect(device, &Device::signalParamHasRead, this, &TdmIpPlugin::slotReadTdmipCntsParam,
                Qt::UniqueConnection);
    connect(device, &Device::signalParamHasRead, this, &TdmIpPlugin::slotReadIfaceParam,
            Qt::UniqueConnection);
    return true;
}

void TdmIpPlugin::requestTdmIpParam(const QString&, int) {}

void TdmIpPlugin::requestTdmParam(const QString& devName, int)
{
    static const Row rows[] = {{"tdm_setup_table", 0, "loop", 0, 1, 10},
                               {"tdm_setup_table", 1, "num_frames", 1, 1, 10},
                               {"tdm_setup_table", 2, "status", 2, 3, 10}};
    registerDevice(devName, "requestTdmParam", rows, 3, -1, false);
}

void TdmIpPlugin::requestPtpParam(const QString& devName, int)
{
    if (m_pParamTab && m_pParamTab->form() && m_pParamTab->form()->ptp_table->isHidden()) {
        m_pParamTab->form()->ptp_table_title->show();
        m_pParamTab->form()->ptp_table->show();
    }
    static const Row rows[] = {{"ptp_table", 0, "tx-1588-packets", 1, 0, 10},
                               {"ptp_table", 1, "rx-1588-packets", 0, 0, 10},
                               {"ptp_table", 2, "tx-timestamp-errors", 3, 0, 10},
                               {"ptp_table", 3, "rx-timestamp-errors", 2, 0, 10}};
    registerDevice(devName, "requestPtpParam", rows, 4, -1, false);
}

void TdmIpPlugin::requestIfacePllParam(const QString& devName, int)
{
    static const Row rows[] = {
        {"pll_table", 0, "cur_source", 0, 0, 10},    {"pll_table", 1, "cur_phase", 1, 0, 16},
        {"pll_table", 2, "flow_phase", 2, 0, 16},    {"pll_table", 3, "dac_code", 3, 0, 16},
        {"pll_table", 4, "stage", 4, 0, 10},         {"pll_setup_table", 0, "source1", 5, 3, 10},
        {"pll_setup_table", 1, "source2", 6, 3, 10}, {"pll_setup_table", 2, "source3", 7, 3, 10},
        {"pll_setup_table", 3, "source4", 8, 3, 10}, {"pll_setup_table", 4, "cnt_src", 9, 1, 10}};
    registerDevice(devName, "requestIfacePllParam", rows, 10, -1, false);
}

void TdmIpPlugin::requestIfacePcm30Param(const QString& devName, int tag)
{
    static const Row rows[] = {
        {"pcm30_table", 0, "nvp", 0, 0, 10},         {"pcm30_table", 1, "pcs", 1, 0, 10},
        {"pcm30_table", 2, "aus", 2, 0, 10},         {"pcm30_table", 3, "e3", 3, 0, 10},
        {"pcm30_table", 4, "e5", 4, 0, 10},          {"pcm30_setup_table", 0, "coding", 5, 3, 10},
        {"pcm30_setup_table", 1, "loop", 6, 3, 10},  {"pcm30_setup_table", 2, "transp", 7, 1, 10},
        {"pcm30_setup_table", 3, "status", 8, 3, 10}};
    if (!m_pDeviceDb || !m_pDeviceDb->findDevice(devName)) {
        registerDevice(devName, "requestIfacePcm30Param", rows, 0, -1, false);
        return;
    }
    const int column = deviceColumn(tag);
    if (!m_pParamTab || !m_pParamTab->form() || column < 1 ||
        column >= m_pParamTab->form()->pcm30_table->columnCount() ||
        column >= m_pParamTab->form()->pcm30_setup_table->columnCount())
        return;
    registerDevice(devName, "requestIfacePcm30Param", rows, 9, column, false);
}

void TdmIpPlugin::requestIfaceTdmipParam(const QString& devName, int tag)
{
    static const Row rows[] = {
        {"tdmip_table", 0, "cnt_tx_frames", 0, 0, 10},     {"tdmip_table", 1, "cnt_rx_frames", 1, 0, 10},
        {"tdmip_setup_table", 0, "size_buffer", 2, 1, 10}, {"tdmip_table", 2, "size_buffer_used", 3, 0, 10},
        {"tdmip_setup_table", 1, "dst_address", 4, 3, 10}, {"tdmip_setup_table", 2, "tdmoe_iface", 5, 3, 10},
        {"tdmip_setup_table", 3, "status", 6, 3, 10}};
    if (!m_pDeviceDb || !m_pDeviceDb->findDevice(devName)) {
        registerDevice(devName, "requestIfaceTdmipParam", rows, 0, -1, true);
        return;
    }
    const int column = deviceColumn(tag);
    if (!m_pParamTab || !m_pParamTab->form() || column < 1 ||
        column >= m_pParamTab->form()->tdmip_table->columnCount() ||
        column >= m_pParamTab->form()->tdmip_setup_table->columnCount())
        return;
    registerDevice(devName, "requestIfaceTdmipParam", rows, 7, column, true);
}

void TdmIpPlugin::requestNetIfaceParam(const QString& devName, int)
{
    DeviceDb* db = m_pDeviceDb.data();
    Device* device = db ? db->findDevice(devName) : nullptr;
    if (!device) {
        qWarning().noquote() << tr("WARNING failure in [TdmIpPlugin::%1] : Can't find %2 in DeviceDb  ")
                                    .arg(QLatin1String("requestNetIfaceParam"), devName)
                             << __FILE__ << __LINE__;
        return;
    }
    if (!m_pBroker)
        return;
    Adapter* adapter = device->createAdapter(m_pBroker);
    const int agent = db->completeAgent(adapter, QStringLiteral("ipv4address"), 0, nullptr);
    if (agent >= 0) {
        db->readQuery(adapter, agent, 1, false);
        adapter->setAutoreadPeriod(agent, 5);
    }
    m_pBroker->addAdapter(adapter);
    connect(device, &Device::signalParamHasRead, this, &TdmIpPlugin::slotReadOwnAddress,
            Qt::UniqueConnection);
}

// --- values

void TdmIpPlugin::slotReadIfaceParam(int iParamIndex, int iDeviceIndex, int, const ParamCore* pcore)
{
    DeviceDb* db = m_pDeviceDb.data();
    if (!db || !pcore || !m_pBroker)
        return;
    Adapter* adapter = db->findAdapterByReliableDeviceIndex(m_pBroker, iDeviceIndex);
    if (!adapter || adapter->getAgentTag(iParamIndex) == -1)
        return;
    auto* cell = static_cast<QTableWidgetItem*>(adapter->getAgentCustomData(iParamIndex));
    if (!cell)
        return;
    switch (pcore->type) {
    case Vexo::UINT:
    case Vexo::INT: {
        int radix = cell->data(RadixRole).toInt();
        if (radix < 2 || radix > 36)
            radix = 10;
        cell->setText(QString::number(pcore->readValue, radix));
        break;
    }
    case Vexo::ASCIIZ:
        cell->setText(utils::asciizToText(pcore->readBytes));
        break;
    default:
        break;
    }
}

void TdmIpPlugin::slotReadTdmipCntsParam(int iParamIndex, int iDeviceIndex, int, const ParamCore* pcore)
{
    DeviceDb* db = m_pDeviceDb.data();
    if (!db || !pcore || !m_pBroker)
        return;
    if (pcore->type != Vexo::UINT && pcore->type != Vexo::ASCIIZ)
        return;
    Adapter* adapter = db->findAdapterByReliableDeviceIndex(m_pBroker, iDeviceIndex);
    if (!adapter)
        return;
    const int tag = adapter->getAgentTag(iParamIndex);
    if (tag == -1)
        return;
    auto* cell = static_cast<QTableWidgetItem*>(adapter->getAgentCustomData(iParamIndex));
    if (!cell)
        return;
    if (pcore->type == Vexo::UINT) {
        if (cell->text() == QString::number(pcore->readValue)) {
            if (tag == 0 || tag == 1) {
                const ParamCore* status = db->getParamCore(adapter->deviceName(), QStringLiteral("status"));
                const bool enabled =
                    status && utils::asciizToText(status->readBytes) == QLatin1String("ENABLE");
                cell->setForeground(enabled ? Qt::red : Qt::black);
            }
        } else {
            cell->setForeground(Qt::black);
        }
        return;
    }
    if (tag == 4)
        checkDstAddress(adapter, cell, pcore);
}

void TdmIpPlugin::checkDstAddress(Adapter*, QTableWidgetItem* cell, const ParamCore* pcore)
{
    DeviceDb* db = m_pDeviceDb.data();
    const QString dest = comparableAddress(utils::asciizToText(pcore->readBytes));
    QStringList own;
    for (const Device* d : db->deviceList()) {
        if (!d || d->className() != kNetIface || d->getTag() > 31 || d->getBaseTag() != 0)
            continue;
        QString name;
        DeviceDb::makeUpDeviceName(name, kNetIface, d->getTag(), 0);
        const ParamCore* addr = db->getParamCore(name, QStringLiteral("ipv4address"));
        own << (addr ? comparableAddress(utils::asciizToText(addr->readBytes)) : QString());
    }
    // An empty destination names no address at all.
    bool match = false;
    for (const QString& a : own) {
        if (!dest.isEmpty() && a == dest) {
            cell->setForeground(Qt::red);
            match = true;
            break;
        }
        cell->setForeground(Qt::black);
    }
    if (!match) {
        for (const Device* d : db->deviceList()) {
            if (!d || d->className() != kTdmip || d->getTag() > 31 || d->getBaseTag() != 0)
                continue;
            QString name;
            DeviceDb::makeUpDeviceName(name, kTdmip, d->getTag(), 0);
            const ParamCore* other = db->getParamCore(name, QStringLiteral("dst_address"));
            const QString text = other ? comparableAddress(utils::asciizToText(other->readBytes)) : QString();
            if (text.isEmpty())
                continue;
            for (const QString& a : own)
                if (a == text) {
                    match = true;
                    break;
                }
            if (match)
                break;
        }
    }
    if (m_pParamTab && m_pParamTab->form())
        m_pParamTab->form()->warn_label->setText(
            match ? tr("The address entered as a destination address is the device address itself. Possible "
                       "incorrect work.")
                  : QString());
}

void TdmIpPlugin::slotReadOwnAddress(int iParamIndex, int iDeviceIndex, int, const ParamCore* pcore)
{
    DeviceDb* db = m_pDeviceDb.data();
    if (!db || !pcore || !m_pBroker || pcore->type != Vexo::ASCIIZ)
        return;
    Adapter* adapter = db->findAdapterByReliableDeviceIndex(m_pBroker, iDeviceIndex);
    if (!adapter || adapter->className() != kNetIface || adapter->getAgentTag(iParamIndex) != 0)
        return;
    // Only a changed address can change a verdict; the periodic read mostly brings the same one.
    const QString address = comparableAddress(utils::asciizToText(pcore->readBytes));
    QString& known = m_ownAddresses[adapter->deviceName()];
    if (known == address)
        return;
    known = address;
    recheckDstAddresses();
}

void TdmIpPlugin::recheckDstAddresses()
{
    DeviceDb* db = m_pDeviceDb.data();
    if (!db || !m_pBroker)
        return;
    const QList<Adapter*> adapters = m_pBroker->m_listAdapters;
    for (Adapter* a : adapters) {
        if (!a || a->className() != kTdmip)
            continue;
        Agent* agent = a->findAgent(QStringLiteral("dst_address"));
        auto* cell = agent ? static_cast<QTableWidgetItem*>(agent->m_pCustomData) : nullptr;
        const ParamCore* dst = db->getParamCore(a->deviceName(), QStringLiteral("dst_address"));
        // A destination not read yet has nothing to be checked.
        if (cell && dst && !dst->readBytes.isEmpty())
            checkDstAddress(a, cell, dst);
    }
}

} // namespace tdmip
