#include "logmessage.h"

namespace dolk
{

bool LogMessage::less(const LogMessage& a, const LogMessage& b, int mode)
{
    switch (mode) {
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

} // namespace dolk
