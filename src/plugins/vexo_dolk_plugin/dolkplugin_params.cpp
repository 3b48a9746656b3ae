// Registration of the board's parameters, their auto-read periods and the value dispatch.
#include "dolkplugin.h"

#include "abstractlog.h"
#include "adapter.h"
#include "bitbox64.h"
#include "devicedb.h"
#include "inputcheck.h"
#include "paramcore.h"
#include "share.h"
#include "tdump.h"

#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace dolk
{

void DolkPlugin::completeDolkAdapter()
{
    DeviceDb* db = m_pDeviceDb.data();
    if (!db || !m_pAdapter)
        return;
    auto reg = [&](const QString& name, int tag, void* data = nullptr) {
        return db->completeAgent(m_pAdapter, name, tag, data);
    };
    m_iAgentSwitch = reg(QStringLiteral("switch"), 0);
    m_iAgentSwitchQueried = reg(QStringLiteral("switch_queried"), 1);
    m_iAgentIdle = reg(QStringLiteral("idle"), 2);
    m_iAgentIdleValue = reg(QStringLiteral("idle_value"), 3);
    m_iAgentAccidentState = reg(QStringLiteral("accident_state"), 8);
    m_iAgentAccidentValue = reg(QStringLiteral("accident_value"), 9);
    m_iAgentLeakage = reg(QStringLiteral("leakage"), 10);
    m_iAgentShortCircuit = reg(QStringLiteral("short_circuit"), 11);
    m_iAgentOverheat = reg(QStringLiteral("overheat"), 12);
    m_iAgentOvercurrent = reg(QStringLiteral("overcurrent"), 13);
    m_iAgentConstI = reg(QStringLiteral("const_i"), 14);
    m_iAgentConstU = reg(QStringLiteral("const_u"), 15);
    m_iAgentConstE = reg(QStringLiteral("const_e"), 16);
    m_iAgentDsl = reg(QStringLiteral("dsl"), 17);
    m_iAgentLine = reg(QStringLiteral("line"), 18);
    m_iAgentVersion = reg(QStringLiteral("version"), 19);
    m_iAgentReset = reg(QStringLiteral("reset"), 20);
    m_iAgentFlashAddr = reg(QStringLiteral("flash_addr"), 24, &flashData[0]);
    m_iAgentFlashData = reg(QStringLiteral("flash_data"), 24, &flashData[1]);
    m_iAgentFlashClear = reg(QStringLiteral("flash_clear"), 24, &flashData[2]);
    for (int k = 0; k < 3; ++k)
        m_iAgentSupplyU[k] = reg(QStringLiteral("supply_u_%1").arg(k), 23, &m_blocksDP[k]);

    for (int j = 0; j < LineCount; ++j) {
        m_blocksLine[j].m_iIndex = j;
        m_iAgentLeakageCounter[j] = reg(QStringLiteral("leakage_counter_%1").arg(j), 4, &m_blocksLine[j]);
        m_iAgentShortCircuitCounter[j] =
            reg(QStringLiteral("short_circuit_counter_%1").arg(j), 5, &m_blocksLine[j]);
        m_iAgentOverheatCounter[j] = reg(QStringLiteral("overheat_counter_%1").arg(j), 6, &m_blocksLine[j]);
        m_iAgentOvercurrentCounter[j] =
            reg(QStringLiteral("overcurrent_counter_%1").arg(j), 7, &m_blocksLine[j]);
        m_blocksIU[j].m_iIndex = m_iBufferIndex[j];
        m_iAgentIMinus[j] = reg(QStringLiteral("i_minus_%1").arg(j), 21, &m_blocksIU[j]);
        m_blocksIU[j + 16].m_iIndex = m_iBufferIndex[j + 16];
        m_iAgentIPlus[j] = reg(QStringLiteral("i_plus_%1").arg(j), 21, &m_blocksIU[j + 16]);
        m_blocksIU[j + 32].m_iIndex = m_iBufferIndex[j + 32];
        m_iAgentUMinus[j] = reg(QStringLiteral("u_minus_%1").arg(j), 22, &m_blocksIU[j + 32]);
        m_blocksIU[j + 48].m_iIndex = m_iBufferIndex[j + 48];
        m_iAgentUPlus[j] = reg(QStringLiteral("u_plus_%1").arg(j), 22, &m_blocksIU[j + 48]);
    }

    if (share::pLog && share::pLog->isDebugMode())
        share::pLog->addDebugMessage(m_iLogGroup, tr("Adapter DOLK was complete successfully"));
}

void DolkPlugin::completeDolkScAdapter()
{
    if (!m_pDeviceDb || !m_pScAdapter)
        return;
    m_iAgentSaveConf = m_pDeviceDb->completeAgent(m_pScAdapter, QStringLiteral("save_conf"), 25, nullptr);
    if (share::pLog && share::pLog->isDebugMode())
        share::pLog->addDebugMessage(m_iLogGroup, tr("Adapter DOLK_SC was complete successfully"));
}

void DolkPlugin::setAutoPeriod()
{
    if (!m_pAdapter)
        return;
    m_pAdapter->setAutoreadPeriod(m_iAgentSwitch, 1);
    m_pAdapter->setAutoreadPeriod(m_iAgentSwitchQueried, 2);
    m_pAdapter->setAutoreadPeriod(m_iAgentAccidentState, 2);
    m_pAdapter->setAutoreadPeriod(m_iAgentIdle, 2);
    m_pAdapter->setAutoreadPeriod(m_iAgentDsl, 3);
    m_pAdapter->setAutoreadPeriod(m_iAgentLine, 3);
    m_pAdapter->setAutoreadPeriod(m_iAgentLeakage, 2);
    m_pAdapter->setAutoreadPeriod(m_iAgentShortCircuit, 2);
    m_pAdapter->setAutoreadPeriod(m_iAgentOverheat, 2);
    m_pAdapter->setAutoreadPeriod(m_iAgentOvercurrent, 2);
    for (int j = 0; j < LineCount; ++j) {
        m_pAdapter->setAutoreadPeriod(m_iAgentLeakageCounter[j], 2);
        m_pAdapter->setAutoreadPeriod(m_iAgentShortCircuitCounter[j], 2);
        m_pAdapter->setAutoreadPeriod(m_iAgentOverheatCounter[j], 2);
        m_pAdapter->setAutoreadPeriod(m_iAgentOvercurrentCounter[j], 2);
    }
    if (m_bbChannelsI)
        slotIChanged(m_bbChannelsI->getMap(), 0);
    if (m_bbChannelsU)
        slotUChanged(m_bbChannelsU->getMap(), 0);
    if (m_bbChannelDP)
        slotDPChanged(m_bbChannelDP->getMap(), 0);
    if (m_pDeviceDb)
        m_pDeviceDb->readQuery(m_pAdapter, m_iAgentVersion, 1, false);
}

void DolkPlugin::boxUpdate(kit::BitBox64* box, unsigned long value)
{
    if (!box)
        return;
    box->setLampState(kit::BitBox64::LampGreen, false);
    box->setValue(value);
}

double DolkPlugin::constantValue(quint32 count, float scale, int decimals)
{
    const double shown = double(float(double(count) * double(scale)));
    const double unit = std::pow(10.0, decimals);
    return std::round(shown * unit) / unit;
}

void DolkPlugin::showConstant(QLineEdit* edit, quint32 value, float scale)
{
    if (!edit)
        return;
    // In the user's locale, as the refusal gives the limits: what is shown can be typed back.
    edit->setText(kit::InputCheck::decimalText(constantValue(value, scale, 1), 1));
}

void DolkPlugin::printFlashWord(quint16 value)
{
    kit::TDump* dump = (m_usFlashAddr & 0xFF00) ? m_pFlashDumpHigh : m_pFlashDumpLow;
    if (dump)
        dump->printValue(ushort(m_usFlashAddr & 0xFF), ushort(value));
}

void DolkPlugin::slotParamHasRead(int iParamIndex, int, int, const ParamCore* pcore)
{
    if (!m_pAdapter || !pcore)
        return;
    bool ok = false;
    const int tag = m_pAdapter->getAgentTag(iParamIndex, &ok);
    if (!ok)
        return;
    const quint32 value = pcore->readValue;
    void* data = m_pAdapter->getAgentCustomData(iParamIndex);

    switch (tag) {
    case 0:
        boxUpdate(m_bbActualSwitch, value);
        break;
    case 1:
        boxUpdate(m_bbQueriedSwitch, value);
        if (m_bbQueriedSwitch)
            m_bbQueriedSwitch->offWaiting();
        break;
    case 8:
        boxUpdate(m_bbAccidentState, value);
        break;
    case 17:
        boxUpdate(m_pDslBox, value);
        if (m_pDslBox)
            m_pDslBox->offWaiting();
        break;
    case 18:
        boxUpdate(m_pLineBox, value);
        if (m_pLineBox)
            m_pLineBox->offWaiting();
        break;
    case 10:
        boxUpdate(m_bbLeakage, value);
        logAccident(0, value, dolk::Leakage);
        break;
    case 11:
        boxUpdate(m_bbShortCircuit, value);
        logAccident(1, value, dolk::ShortCircuit);
        break;
    case 12:
        boxUpdate(m_bbOverheat, value);
        logAccident(2, value, dolk::Overheat);
        break;
    case 13:
        boxUpdate(m_bbOvercurrent, value);
        logAccident(3, value, dolk::Overcurrent);
        break;
    case 2:
        boxUpdate(m_bbIdle, value);
        logAccident(4, value, dolk::Idle);
        break;
    case 3:
        if (m_leConstIdle)
            m_leConstIdle->setText(QString::number(value));
        break;
    case 14:
        showConstant(m_leConstI, value, m_fScaleConstI);
        break;
    case 15:
        showConstant(m_leConstU, value, m_fScaleConstUE);
        break;
    case 16:
        showConstant(m_leConstE, value, m_fScaleConstUE);
        break;
    case 4:
    case 5:
    case 6:
    case 7: {
        const DolkAgentBlock* block = static_cast<const DolkAgentBlock*>(data);
        if (!block || block->m_iIndex < 0 || block->m_iIndex >= LineCount)
            break;
        if (QLabel* label = m_counterLabels[tag - 4][block->m_iIndex])
            label->setNum(int(value));
        break;
    }
    case 21:
    case 22:
    case 23: {
        const DolkAgentBlock* block = static_cast<const DolkAgentBlock*>(data);
        if (!block || block->m_iIndex < 0 || block->m_iIndex >= m_slChannelNames.size())
            break;
        const QString name = m_slChannelNames.at(block->m_iIndex);
        if (share::pLog && share::pLog->isDebugMode())
            share::pLog->addDebugMessage(m_iLogGroup, tr("recieve from server ") + name);
        kit::BitBox64* box = tag == 21 ? m_bbChannelsI : tag == 22 ? m_bbChannelsU : m_bbChannelDP;
        if (box)
            box->touchIndex(true);
        const QMap<int, int>& rows = tag == 21 ? m_mapRowsI : tag == 22 ? m_mapRowsU : m_mapRowsDP;
        if (!block->m_bShown || !rows.contains(iParamIndex))
            break;
        int row = rows.value(iParamIndex);
        PresentationInfo* info = &m_presI;
        if (tag >= 22) {
            row += int(m_mapRowsI.size());
            info = &m_presU;
        }
        if (tag == 23) {
            row += int(m_mapRowsU.size());
            info = &m_presDP;
        }
        printParam(row, pcore, name, info);
        break;
    }
    case 24: {
        const int* marker = static_cast<const int*>(data);
        if (!marker)
            break;
        // Flash values may arrive when another window reads them; the layer may not be built.
        if (*marker == 1) {
            m_usFlashAddr = quint16(value & 0xFFFF);
            if (m_pFlashAddrView)
                m_pFlashAddrView->setText(QString::number(value));
        } else if (*marker == 2) {
            if (m_pFlashDataView)
                m_pFlashDataView->setText(QString::number(value));
            printFlashWord(quint16(value & 0xFFFF));
        }
        break;
    }
    default:
        break;
    }
}

} // namespace dolk
