#include "tdmiptestsplugin.h"
#include "utils.h"

#include "adapter.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "enginebroker.h"
#include "param.h"
#include "paramcore.h"
#include "share.h"
#include "tdmiptestsparamtab.h"
#include "ui_tdmiptestsform.h"
#include "kitcatalogue.h"

#include <QApplication>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTranslator>
#include <QtDebug>

namespace tdmiptests
{

namespace
{
// ASCIIZ values in the node's code page, FILE values (file names) in UTF-8, up to the first zero byte.
QString nodeText(const ParamCore* pcore)
{
    const QByteArray& bytes = pcore->readBytes;
    if (pcore->type == Vexo::FILE) {
        const int zero = int(bytes.indexOf('\0'));
        return utils::bytesToFileName(zero < 0 ? bytes : bytes.left(zero));
    }
    return utils::asciizToText(bytes);
}
} // namespace

TdmIpTestsPlugin::TdmIpTestsPlugin(QWidget* parent) : QWidget(nullptr), ITerminal()
{
    m_pWidget = this;
    m_devClassesList << QStringLiteral("tdmip_tdm") << QStringLiteral("tdmip")
                     << QStringLiteral("tdmip_proc");
    // The translator first: the name is looked up by its translated text, in the prototype and
    // in every clone alike.
    m_pTranslator = new QTranslator(this);
    if (m_pTranslator->load(QStringLiteral(":/i18n/translations/vexo_tdmip_tests_plugin_ru")))
        QCoreApplication::installTranslator(m_pTranslator);
    kit::installCatalogue();
    m_sName = tr("TDMIP Tests");
    m_iNumPage = 5;
    if (parent)
        setParent(parent);
}

TdmIpTestsPlugin::~TdmIpTestsPlugin()
{
    // The prototype may outlive the application object when the library is unloaded late.
    if (m_pTranslator && QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_pTranslator);
}

ITerminal* TdmIpTestsPlugin::cloneTerminal(QWidget* parent)
{
    TdmIpTestsPlugin* clone = new TdmIpTestsPlugin();
    clone->setParent(parent);
    return clone;
}

void TdmIpTestsPlugin::init()
{
    NodeAttr* node = share::engineBox ? share::engineBox->getNodeAttr(m_iNodeAttrKey) : nullptr;
    m_pBroker = new EngineBroker(node, this);
    createGui();
    Engine* engine = getEngine();
    DeviceDb* db = m_pDeviceDb.data();
    if (!engine || !db) {
        // Not bound to a connection: the page stays disabled and nothing is registered.
        isTdmIpStatus = 0;
        return;
    }
    findDeviceFromDb();
    isTdmIpStatus = engine->isConnected() ? 1 : 0;
    connect(db, &DeviceDb::signalDeviceAppended, this, &TdmIpTestsPlugin::slotDeviceAppended);
    connect(db, &DeviceDb::signalAboutToDeviceDelete, this, &TdmIpTestsPlugin::slotAboutToDeviceDelete);
    connect(db, &DeviceDb::signalError, this, &TdmIpTestsPlugin::slotError);
    connect(engine, &Engine::signalSocketConnected, this, &TdmIpTestsPlugin::slotSocketConnected);
    connect(engine, &Engine::signalSocketDisconnected, this, &TdmIpTestsPlugin::slotSocketDisconnected);
}

void TdmIpTestsPlugin::createGui()
{
    m_pParamTab = new TdmIpTestsParamTab(this);
    m_pParamTab->createRep(this);
    Engine* engine = getEngine();
    if (engine && engine->isConnected())
        m_pParamTab->setConnected();
    else
        m_pParamTab->setDisconnected();
}

void TdmIpTestsPlugin::findDeviceFromDb()
{
    DeviceDb* db = m_pDeviceDb.data();
    if (!db)
        return;
    // The list may change under the registrations; walk a copy.
    const QList<Device*> devices = db->deviceList();
    for (Device* device : devices) {
        if (!device)
            continue;
        const QString& cls = device->className();
        if (cls == QLatin1String("tdmip_tdm") || cls == QLatin1String("tdmip") ||
            cls == QLatin1String("tdmip_proc") || cls == QLatin1String("ptp"))
            slotDeviceAppended(cls, device->m_iTag, device->m_iBaseTag);
    }
}

void TdmIpTestsPlugin::slotDeviceAppended(QString sClassName, int iTag, int iBaseTag)
{
    QString devName;
    if (!DeviceDb::makeUpDeviceName(devName, sClassName, iTag, iBaseTag))
        return;
    if (sClassName == QLatin1String("tdmip_tdm"))
        requestTdmParam(devName, iTag);
    else if (sClassName == QLatin1String("tdmip"))
        requestIfaceTdmipParam(devName, iTag);
    else if (sClassName == QLatin1String("tdmip_proc"))
        requestProcParam(devName, iTag);
    else if (sClassName == QLatin1String("ptp"))
        requestPtpParam(devName, iTag);
}

void TdmIpTestsPlugin::slotAboutToDeviceDelete(QString sDevName)
{
    Q_UNUSED(sDevName);
}

void TdmIpTestsPlugin::requestTdmParam(const QString& devName, int tag)
{
    DeviceDb* db = m_pDeviceDb.data();
    Device* device = db ? db->findDevice(devName) : nullptr;
    if (!device) {
        qWarning().noquote()
            << tr("WARNING failure in [TdmIpTestsPlugin::requestTdmParam] : Can't find %1 in DeviceDb  ")
                   .arg(devName)
            << "tdmip_tests_plugin" << __LINE__;
        return;
    }
    Adapter* adapter = device->createAdapter(m_pBroker);
    adapter->m_iUserIndex = tag;
    db->completeAgent(adapter, QStringLiteral("loop"), 0, nullptr);
    db->completeAgent(adapter, QStringLiteral("test_select"), 1, nullptr);
    db->completeAgent(adapter, QStringLiteral("test_run_rd"), 2, nullptr);
    db->completeAgent(adapter, QStringLiteral("test_run_wr"), 3, nullptr);
    db->completeAgent(adapter, QStringLiteral("proc_tdm"), 0, nullptr);
    m_pBroker->addAdapter(adapter);
    // Unique: a device announced twice must not have its answers analysed twice.
    connect(device, &Device::signalParamHasRead, this, &TdmIpTestsPlugin::slotReadIfaceParam,
            Qt::UniqueConnection);
}

void TdmIpTestsPlugin::requestIfaceTdmipParam(const QString& devName, int tag)
{
    DeviceDb* db = m_pDeviceDb.data();
    Device* device = db ? db->findDevice(devName) : nullptr;
    if (!device) {
        qWarning().noquote()
            << tr("WARNING failure in [TdmIpTestsPlugin::requestIfaceTdmipParam] : Can't find %1 in "
                  "DeviceDb  ")
                   .arg(devName)
            << "tdmip_tests_plugin" << __LINE__;
        return;
    }
    Adapter* adapter = device->createAdapter(m_pBroker);
    adapter->m_iUserIndex = tag;
    db->completeAgent(adapter, QStringLiteral("tdm_loop"), 0, nullptr);
    db->completeAgent(adapter, QStringLiteral("eth_loop"), 1, nullptr);
    m_pBroker->addAdapter(adapter);
}

void TdmIpTestsPlugin::requestProcParam(const QString& devName, int tag)
{
    DeviceDb* db = m_pDeviceDb.data();
    Device* device = db ? db->findDevice(devName) : nullptr;
    if (!device) {
        qWarning().noquote()
            << tr("WARNING failure in [TdmIpTestsPlugin::requestProcParam] : Can't find %1 in DeviceDb  ")
                   .arg(devName)
            << "tdmip_tests_plugin" << __LINE__;
        return;
    }
    Adapter* adapter = device->createAdapter(m_pBroker);
    adapter->m_iUserIndex = tag;
    db->completeAgent(adapter, QStringLiteral("tdm"), 0, nullptr);
    m_pBroker->addAdapter(adapter);
    connect(device, &Device::signalParamHasRead, this, &TdmIpTestsPlugin::slotReadProcParam,
            Qt::UniqueConnection);
}

void TdmIpTestsPlugin::requestPtpParam(const QString& devName, int tag)
{
    Ui_TdmIpTestsForm* ui = m_pParamTab ? m_pParamTab->ui : nullptr;
    if (ui && (ui->ptp_setup_table->isHidden() || ui->log_pushButton->isHidden())) {
        ui->log_pushButton->show();
        ui->ptp_setup_table->show();
    }
    DeviceDb* db = m_pDeviceDb.data();
    Device* device = db ? db->findDevice(devName) : nullptr;
    if (!device) {
        qWarning().noquote()
            << tr("WARNING failure in [TdmIpTestsPlugin::requestPtpParam] : Can't find %1 in DeviceDb  ")
                   .arg(devName)
            << "tdmip_tests_plugin" << __LINE__;
        return;
    }
    Adapter* adapter = device->createAdapter(m_pBroker);
    adapter->m_iUserIndex = tag;
    QTableWidgetItem* cell = ui ? ui->ptp_setup_table->item(0, 1) : nullptr;
    const int index = db->completeAgent(adapter, QStringLiteral("start_log"), 0, cell);
    if (cell) {
        cell->setData(TdmIpTestsParamTab::DeviceIndexRole, adapter->m_iDeviceIndex);
        cell->setData(TdmIpTestsParamTab::AgentIndexRole, index);
        cell->setData(TdmIpTestsParamTab::WriteKindRole, 1);
    }
    if (index >= 0) {
        db->readQuery(adapter, index, 1, false);
        adapter->setAutoreadPeriod(index, 5);
    }
    db->completeAgent(adapter, QStringLiteral("log"), 1, nullptr);
    m_pBroker->addAdapter(adapter);
    connect(device, &Device::signalParamHasRead, this, &TdmIpTestsPlugin::slotReadProcParam,
            Qt::UniqueConnection);
}

void TdmIpTestsPlugin::slotReadIfaceParam(int iParamIndex, int iDeviceIndex, int iEngineIndex,
                                          const ParamCore* pcore)
{
    Q_UNUSED(iEngineIndex);
    DeviceDb* db = m_pDeviceDb.data();
    if (!db || !pcore || !m_pParamTab)
        return;
    Adapter* adapter = db->findAdapterByReliableDeviceIndex(m_pBroker, iDeviceIndex);
    if (!adapter)
        return;
    const int tag = adapter->getAgentTag(iParamIndex);
    if (tag == -1)
        return;
    if (pcore->type == Vexo::ASCIIZ && tag == 1) {
        QString text = nodeText(pcore);
        m_pParamTab->analyseTestResult(&text);
    }
}

void TdmIpTestsPlugin::slotReadProcParam(int iParamIndex, int iDeviceIndex, int iEngineIndex,
                                         const ParamCore* pcore)
{
    Q_UNUSED(iEngineIndex);
    DeviceDb* db = m_pDeviceDb.data();
    if (!db || !pcore || !m_pParamTab)
        return;
    Adapter* adapter = db->findAdapterByReliableDeviceIndex(m_pBroker, iDeviceIndex);
    if (!adapter)
        return;
    const int tag = adapter->getAgentTag(iParamIndex);
    if (tag == -1)
        return;
    switch (pcore->type) {
    case Vexo::UINT: {
        auto* cell = static_cast<QTableWidgetItem*>(adapter->getAgentCustomData(iParamIndex));
        if (!cell)
            return;
        int radix = cell->data(TdmIpTestsParamTab::RadixRole).toInt();
        if (radix < 2 || radix > 36)
            radix = 10;
        cell->setText(QString::number(pcore->readValue, radix));
        return;
    }
    case Vexo::ASCIIZ:
        if (tag == 0) {
            QString text = nodeText(pcore);
            m_pParamTab->showProcTdm(&text);
        }
        return;
    case Vexo::FILE:
        if (tag == 1) {
            QString text = nodeText(pcore);
            if (text.isEmpty())
                text = tr("No data");
            m_pParamTab->showProcTdm(&text);
        }
        return;
    default:
        return;
    }
}

void TdmIpTestsPlugin::slotError(int iDevCode, int iPrmCode, DbEntity::NotifyMessage msg)
{
    DeviceDb* db = m_pDeviceDb.data();
    if (!db || !m_pParamTab)
        return;
    const QPair<Device*, Param*> dp = db->getParamByCode(iDevCode, iPrmCode);
    if (!dp.first || !dp.second || dp.first->getName() != QLatin1String("tdmip_tdm_0000") ||
        dp.second->getName() != QLatin1String("test_select"))
        return;
    m_pParamTab->statusRefused(msg);
}

void TdmIpTestsPlugin::slotSocketConnected(int)
{
    isTdmIpStatus = 1;
    if (!m_pParamTab)
        return;
    m_pParamTab->setConnected();
    Ui_TdmIpTestsForm* ui = m_pParamTab->ui;
    // Shown-or-hidden state, not on-screen visibility: the page may sit in a hidden console tab.
    if (ui && !ui->ptp_setup_table->isHidden()) {
        ui->ptp_setup_table->hide();
        ui->log_pushButton->hide();
    }
}

void TdmIpTestsPlugin::slotSocketDisconnected(int)
{
    isTdmIpStatus = 0;
    if (m_pParamTab)
        m_pParamTab->setDisconnected();
    if (!m_pBroker)
        return;
    // An adapter may sit in the list and the map alike; delete each once.
    QSet<Adapter*> adapters;
    for (Adapter* a : qAsConst(m_pBroker->m_listAdapters))
        if (a)
            adapters.insert(a);
    for (Adapter* a : qAsConst(m_pBroker->m_mapAdapters))
        if (a)
            adapters.insert(a);
    m_pBroker->m_listAdapters.clear();
    m_pBroker->m_mapAdapters.clear();
    qDeleteAll(adapters);
}

} // namespace tdmiptests
