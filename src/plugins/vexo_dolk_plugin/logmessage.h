#pragma once

#include <QDateTime>
#include <QString>

namespace dolk
{

// One entry of the accident log.
class LogMessage
{
public:
    LogMessage() = default;
    LogMessage(const QDateTime& time, int line, int accident, bool alarm, const QString& text)
        : m_dtTime(time), m_iLine(line), m_iAccident(accident), m_bAlarm(alarm), m_sText(text)
    {
    }
    LogMessage(const LogMessage&) = default;
    LogMessage& operator=(const LogMessage&) = default;

    QDateTime m_dtTime;
    int m_iLine = -1;
    int m_iAccident = -1;
    bool m_bAlarm = true;
    QString m_sText;
    qint64 m_iSerial = 0; // order of making, kept through every sort

    // Order of the sort modes: 0 time, 1 line, 2 accident kind; any other mode keeps the order.
    static bool less(const LogMessage& a, const LogMessage& b, int mode);
};

} // namespace dolk
