#include "logmessage.h"

int LogMessage::m_iMode = 0;

bool operator<(const LogMessage& a, const LogMessage& b)
{
    switch (LogMessage::m_iMode) {
    case 0:
        return a.m_dtTime < b.m_dtTime;
    case 1:
        return a.m_iLine < b.m_iLine;
    case 2:
        return a.m_iAccident < b.m_iAccident;
    default:
        return false;
    }
}
