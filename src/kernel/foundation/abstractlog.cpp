#include "abstractlog.h"

AbstractLog::AbstractLog(QObject* parent)
    : QObject(parent), m_bDebugMode(false), m_bFilter(false), m_bRegExp(false)
{
}

// The items belong to the sink, which frees them.
AbstractLog::~AbstractLog() = default;

int AbstractLog::getGroupIndex(const QString& name)
{
    for (const LogGroupItem* item : qAsConst(m_vGroupList)) {
        if (item->name == name)
            return item->index;
    }
    const int index = m_vGroupList.size();
    m_vGroupList.append(new LogGroupItem(name, index));
    emit groupChanged();
    return index;
}

bool AbstractLog::isDebugMode(int group)
{
    if (!m_bDebugMode || group < 0 || group >= m_vGroupList.size())
        return false;
    return m_vGroupList.at(group)->debug;
}

bool AbstractLog::testFilter(const QString& text)
{
    if (!m_bFilter)
        return true;
    if (!m_bRegExp)
        return text.contains(m_sFilter, Qt::CaseInsensitive);
    // An invalid pattern matches nothing.
    if (!m_rxFilter.isValid())
        return false;
    return m_rxFilter.match(text).hasMatch();
}
