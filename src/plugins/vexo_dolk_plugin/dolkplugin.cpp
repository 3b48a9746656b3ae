#include "dolkplugin.h"

#include "abstractlog.h"
#include "adapter.h"
#include "bitbox64.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "saveconfig.h"
#include "share.h"
#include "tbcycleseries.h"
#include "tbsynchronizer.h"
#include "usercapabilities.h"
#include "kitcatalogue.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBox>
#include <QTranslator>
#include <QVBoxLayout>

namespace dolk
{

const QString DolkPlugin::m_sDolkDeviceName = QStringLiteral("dolk_0000");
const QString DolkPlugin::m_sDolkClassName = QStringLiteral("dolk");
const QString DolkPlugin::m_sDolkScDeviceName = QStringLiteral("dolk_sc_0000");
const QString DolkPlugin::m_sDolkScClassName = QStringLiteral("dolk_sc");
int DolkPlugin::flashData[3] = {1, 2, 3};

DolkPlugin::DolkPlugin() : QWidget(nullptr)
{
    m_sName = tr("СОРН");
    m_devClassesList << m_sDolkClassName;
    m_iNumPage = 2;
    m_pWidget = this;

    for (int c = 0; c < ChannelCount; ++c) {
        m_series[c] = nullptr;
        m_iBufferIndex[c] = -1;
    }
    for (int k = 0; k < AccidentKinds; ++k) {
        for (int i = 0; i < LineCount; ++i) {
            m_counterLabels[k][i] = nullptr;
            m_bAccidentOn[k][i] = false;
        }
        m_pbAccident[k] = nullptr;
    }
    for (int i = 0; i < LineCount; ++i) {
        m_pbChannel[i] = nullptr;
        m_iAgentLeakageCounter[i] = -1;
        m_iAgentShortCircuitCounter[i] = -1;
        m_iAgentOverheatCounter[i] = -1;
        m_iAgentOvercurrentCounter[i] = -1;
        m_iAgentIMinus[i] = -1;
        m_iAgentIPlus[i] = -1;
        m_iAgentUMinus[i] = -1;
        m_iAgentUPlus[i] = -1;
    }
    for (int k = 0; k < 3; ++k)
        m_iAgentSupplyU[k] = -1;

    m_pTranslator = new QTranslator(this);
    if (m_pTranslator->load(QStringLiteral(":/i18n/translations/vexo_dolk_plugin_ru")))
        QCoreApplication::installTranslator(m_pTranslator);
    kit::installCatalogue();
}

DolkPlugin::~DolkPlugin()
{
    clearMemory();
}

ITerminal* DolkPlugin::cloneTerminal(QWidget* parent)
{
    DolkPlugin* clone = new DolkPlugin;
    clone->setParent(parent);
    clone->m_sAbsolutePath = m_sAbsolutePath;
    return clone;
}

void DolkPlugin::init()
{
    if (share::pLog) {
        share::pLog->addMessage(QStringLiteral("Plugin Dolk Init"));
        m_iLogGroup = share::pLog->getGroupIndex(QStringLiteral("Dolk"));
    }

    m_iChannelMask = 0;
    m_iAccidentMask = 0;
    m_bChannelFilter = false;
    m_bAccidentFilter = false;
    for (int k = 0; k < AccidentKinds; ++k)
        for (int i = 0; i < LineCount; ++i)
            m_bAccidentOn[k][i] = false;
    m_usFlashAddr = 0;

    m_slChannelNames.clear();
    for (int n = 0; n < LineCount; ++n)
        m_slChannelNames << QStringLiteral("-I[%1]").arg(n + 1);
    for (int n = 0; n < LineCount; ++n)
        m_slChannelNames << QStringLiteral("+I[%1]").arg(n + 1);
    for (int n = 0; n < LineCount; ++n)
        m_slChannelNames << QStringLiteral("-U[%1]").arg(n + 1);
    for (int n = 0; n < LineCount; ++n)
        m_slChannelNames << QStringLiteral("+U[%1]").arg(n + 1);
    m_slChannelNames << tr("+DP") << tr("DP") << tr("-DP(in)");

    m_slAccidentNames =
        QStringList{tr("Leakage"), tr("Short circuit"), tr("Overheat"), tr("Overcurrent"), tr("Idle")};

    m_usTableMaskI = 0xFFFF;
    m_usTableMaskU = 0xFFFF;

    m_fScaleI = 0.0519575f;
    m_fScaleU = 0.08424909f;
    m_fScaleDP = 0.09702263f;
    m_fScaleIU = m_fScaleI * 256.0f * m_fScaleU / 1000.0f;
    m_fScaleConstI = m_fScaleI * 16.0f;
    m_fScaleConstUE = m_fScaleIU * 256.0f;

    m_blocksDP[0].m_iIndex = int(m_slChannelNames.indexOf(tr("+DP")));
    m_blocksDP[1].m_iIndex = int(m_slChannelNames.indexOf(tr("DP")));
    m_blocksDP[2].m_iIndex = int(m_slChannelNames.indexOf(tr("-DP(in)")));

    assignScaling();
    createGui();

    DeviceDb* db = m_pDeviceDb.data();
    Engine* engine = m_pEngine.data();
    m_bDeviceExists = db && db->findDevice(m_sDolkDeviceName);
    m_bScDeviceExists = db && db->findDevice(m_sDolkScDeviceName);
    m_bConnected = engine && engine->isConnected();
    checkReady();

    if (engine) {
        connect(engine, &Engine::signalSocketConnected, this, &DolkPlugin::slotSocketConnected);
        connect(engine, &Engine::signalSocketDisconnected, this, &DolkPlugin::slotSocketDisconnected);
    }
    if (db) {
        connect(db, &DeviceDb::signalDeviceAppended, this, &DolkPlugin::slotDeviceAppended);
        connect(db, &DeviceDb::signalAboutToDeviceDelete, this, &DolkPlugin::slotAboutToDeviceDelete);
    }

    checkForCapability();
    if (m_pUserCapabilities)
        connect(m_pUserCapabilities, &UserCapabilities::signalChangeCurrentUser, this,
                &DolkPlugin::checkForCapability);
}

void DolkPlugin::querySaveConfig(Engine* engine)
{
    SaveConfig* save = new SaveConfig(engine, this);
    save->requestSave();
}

void DolkPlugin::assignScaling()
{
    m_presI.radix = 10;
    m_presI.offset = 0;
    m_presI.scaled = true;
    m_presI.scale = m_fScaleI;
    m_presU = m_presI;
    m_presU.scale = m_fScaleU;
    m_presDP = m_presI;
    m_presDP.scale = m_fScaleDP;
}

void DolkPlugin::createGui()
{
    m_pToolBox = new QToolBox(this);
    m_pToolBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    createSwitchLayer(m_pToolBox);
    createGraphLayer(m_pToolBox);
    createDiagnosingLayer(m_pToolBox);
    // The flash layer goes last so that the other items keep their places.
    createFlashLayer(m_pToolBox);
    m_pToolBox->setCurrentIndex(0);
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(m_pToolBox);
}

void DolkPlugin::releaseAdapter()
{
    if (!m_pAdapter)
        return;
    if (m_pDeviceDb)
        if (Device* device = m_pDeviceDb->findDevice(m_pAdapter->deviceName()))
            disconnect(device, &Device::signalParamHasRead, this, &DolkPlugin::slotParamHasRead);
    delete m_pAdapter;
    m_pAdapter = nullptr;
    // A value typed but not written must not stand as the board's.
    for (QLineEdit* edit : {m_leConstI, m_leConstIdle, m_leConstU, m_leConstE, m_pFlashAddrEdit, m_pFlashDataEdit})
        if (edit && edit->isModified())
            edit->clear();
    checkForCapability();
}

void DolkPlugin::readConstants()
{
    // The fields then show what the board holds, not what was typed before a reconnection.
    if (!m_pAdapter || !m_pDeviceDb)
        return;
    for (int agent : {m_iAgentConstI, m_iAgentIdleValue, m_iAgentConstU, m_iAgentConstE})
        if (agent >= 0)
            m_pDeviceDb->readQuery(m_pAdapter, agent, 1, false);
}

void DolkPlugin::checkReady()
{
    DeviceDb* db = m_pDeviceDb.data();
    if (m_bConnected && m_bDeviceExists) {
        if (!m_pAdapter && db) {
            if (Device* device = db->findDevice(m_sDolkDeviceName)) {
                m_pAdapter = device->createAdapter(this);
                connect(device, &Device::signalParamHasRead, this, &DolkPlugin::slotParamHasRead);
                completeDolkAdapter();
                readConstants();
                setAutoPeriod();
            }
        }
        activateGui();
    } else {
        releaseAdapter();
    }

    if (m_bConnected && m_bScDeviceExists) {
        if (!m_pScAdapter && db) {
            if (Device* device = db->findDevice(m_sDolkScDeviceName)) {
                m_pScAdapter = device->createAdapter(this);
                completeDolkScAdapter();
            }
        }
    } else {
        delete m_pScAdapter;
        m_pScAdapter = nullptr;
    }
    // The write controls follow the adapters as well as the capability.
    checkForCapability();
}

bool DolkPlugin::capabilityAllowed() const
{
    return m_pUserCapabilities &&
           m_pUserCapabilities->checkForCapability(QStringLiteral("dolk_line_management"));
}

void DolkPlugin::checkForCapability()
{
    const bool allowed = capabilityAllowed();
    // Without the board's adapter (disconnected, device absent) nothing could be written: the
    // controls are disabled rather than taking a click that sends nothing.
    const bool board = allowed && m_pAdapter;
    for (QPushButton* b : {m_pbWriteE, m_pbWriteI, m_pbWriteIdle, m_pbWriteU, m_pbReset, m_pbFlashAddrWrite,
                           m_pbFlashDataWrite, m_pbFlashClear})
        if (b)
            b->setEnabled(board);
    for (QLineEdit* edit : {m_leConstI, m_leConstIdle, m_leConstU, m_leConstE, m_pFlashAddrEdit, m_pFlashDataEdit})
        if (edit)
            edit->setEnabled(m_pAdapter != nullptr);
    // Saving needs the board's save device as well.
    if (m_pbSaveConfig)
        m_pbSaveConfig->setEnabled(allowed && m_pScAdapter);
    // The DSL and line selectors write to the board as the switches do.
    for (kit::BitBox64* box : {m_bbQueriedSwitch, m_pDslBox, m_pLineBox}) {
        if (box) {
            box->setActived(allowed);
            box->update();
        }
    }
}

void DolkPlugin::activateGui()
{
    for (kit::BitBox64* box : {m_pDslBox, m_pLineBox, m_bbActualSwitch, m_bbQueriedSwitch, m_bbLeakage,
                               m_bbShortCircuit, m_bbOverheat, m_bbOvercurrent})
        if (box)
            box->setDisabled(false);
}

void DolkPlugin::deactivateGui()
{
    const QList<kit::BitBox64*> boxes{m_pDslBox,         m_pLineBox,   m_bbActualSwitch,
                                      m_bbQueriedSwitch, m_bbIdle,     m_bbLeakage,
                                      m_bbShortCircuit,  m_bbOverheat, m_bbOvercurrent};
    for (kit::BitBox64* box : boxes)
        if (box)
            box->setLampState(kit::BitBox64::LampPale, true);
    for (kit::BitBox64* box : boxes)
        if (box)
            box->setDisabled(true);
    for (kit::BitBox64* box : boxes)
        if (box)
            box->setValue(0);
}

void DolkPlugin::clearMemory()
{
    delete m_pSync;
    m_pSync = nullptr;
    for (int c = 0; c < ChannelCount; ++c) {
        delete m_series[c];
        m_series[c] = nullptr;
    }
}

void DolkPlugin::slotSocketConnected(int)
{
    m_bConnected = true;
    checkReady();
}

void DolkPlugin::slotSocketDisconnected(int)
{
    m_bConnected = false;
    checkReady();
    deactivateGui();
}

void DolkPlugin::slotDeviceAppended(QString sClassName, int, int)
{
    if (!m_pAdapter && sClassName == m_sDolkClassName) {
        m_bDeviceExists = true;
        checkReady();
    }
    if (!m_pScAdapter && sClassName == m_sDolkScClassName) {
        m_bScDeviceExists = true;
        checkReady();
    }
}

void DolkPlugin::slotAboutToDeviceDelete(QString sDevName)
{
    const bool boardGoes = sDevName == m_sDolkDeviceName;
    if (boardGoes)
        m_bDeviceExists = false;
    if (sDevName == m_sDolkScDeviceName)
        m_bScDeviceExists = false;
    if (!boardGoes && sDevName != m_sDolkScDeviceName)
        return;
    // The adapters go with their device: one left behind would address the removed device,
    // and the page would not take the device when it comes back.
    checkReady();
    if (boardGoes)
        deactivateGui();
}

bool DolkPlugin::eventFilter(QObject* obj, QEvent* event)
{
    if (!obj || !event || event->type() != QEvent::MouseButtonPress)
        return false;
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;

    const QString name = obj->objectName();
    if (name.isEmpty()) {
        if (!m_pAdapter || !m_pDeviceDb)
            return false;
        if (obj == m_lblConstI)
            m_pDeviceDb->readQuery(m_pAdapter, m_iAgentConstI, 1, false);
        if (obj == m_lblConstIdle)
            m_pDeviceDb->readQuery(m_pAdapter, m_iAgentIdleValue, 1, false);
        if (obj == m_lblConstU)
            m_pDeviceDb->readQuery(m_pAdapter, m_iAgentConstU, 1, false);
        if (obj == m_lblConstE)
            m_pDeviceDb->readQuery(m_pAdapter, m_iAgentConstE, 1, false);
        return false;
    }

    bool ok = false;
    const int v = name.toInt(&ok, 16);
    const int line = ok ? v >> 4 : 0;
    const int kind = ok ? v & 0xF : 0;
    if (line < 0 || line >= LineCount || kind >= AccidentKinds)
        return false;
    if (!m_chbChannels || !m_chbAccidents || !m_pbChannel[line] || !m_pbAccident[kind])
        return false;
    for (QPushButton* b : m_pbChannel)
        if (b && b->isChecked())
            b->toggle();
    for (QPushButton* b : m_pbAccident)
        if (b && b->isChecked())
            b->setChecked(false);
    if (!m_chbChannels->isChecked())
        m_chbChannels->toggle();
    if (!m_chbAccidents->isChecked())
        m_chbAccidents->toggle();
    m_pbChannel[line]->toggle();
    m_pbAccident[kind]->toggle();
    if (m_pToolBox)
        m_pToolBox->setCurrentIndex(2);
    return false;
}

} // namespace dolk
