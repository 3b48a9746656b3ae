#include "getversion.h"

#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "paramcore.h"
#include "utils.h"

#include <QRegularExpression>
#include <QTimer>

namespace tdmip
{

namespace
{
const QString kBoardDevice = QStringLiteral("board_0000");
const QString kVersionParam = QStringLiteral("fwversion");
} // namespace

GetVersion::GetVersion(Engine* engine, QObject* parent)
    : QObject(parent), m_pEngine(engine), m_pTargetDate(nullptr), m_bInProgress(false), m_iTimeoutMs(1000)
{
}

void GetVersion::requestGet(QDate& date)
{
    m_pTargetDate = &date;
    requestGetVersion(m_pEngine ? m_pEngine->deviceDb() : nullptr);
    m_bInProgress = true;
}

void GetVersion::requestGetVersion(DeviceDb* db)
{
    if (db) {
        db->readQuery(kBoardDevice, kVersionParam, 3, false);
        m_pBoardDevice = db->findDevice(kBoardDevice);
        if (m_pBoardDevice)
            connect(static_cast<Device*>(m_pBoardDevice.data()), &Device::signalParamHasRead, this,
                    &GetVersion::paramHasReadVersion, Qt::UniqueConnection);
    }
    QTimer::singleShot(m_iTimeoutMs, this, &GetVersion::endProgress);
}

void GetVersion::paramHasReadVersion(int, int, int, const ParamCore* pcore)
{
    if (!pcore || pcore->name != kVersionParam)
        return;
    if (pcore->type == Vexo::ASCIIZ && m_pTargetDate) {
        static const QRegularExpression dateRx(QStringLiteral("\\d\\d\\d\\d-\\d\\d-\\d\\d"));
        const QRegularExpressionMatch m = dateRx.match(utils::asciizToText(pcore->readBytes));
        // No date in the text leaves the date null, so the old numbering applies.
        *m_pTargetDate = m.hasMatch() ? QDate::fromString(m.captured(0), QStringLiteral("yyyy-MM-dd")) : QDate();
    }
    m_bInProgress = false;
}

void GetVersion::endProgress()
{
    m_bInProgress = false;
    if (m_pBoardDevice)
        disconnect(static_cast<Device*>(m_pBoardDevice.data()), &Device::signalParamHasRead, this,
                   &GetVersion::paramHasReadVersion);
    emit signalFinished();
}

} // namespace tdmip
