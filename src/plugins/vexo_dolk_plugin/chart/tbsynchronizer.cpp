#include "tbsynchronizer.h"

#include <QTimerEvent>
#include <QtDebug>

namespace dolk
{

TbSynchronizer::TbSynchronizer(int pointsCount, QObject* parent) : QObject(parent), m_iCapacity(pointsCount)
{
}

int TbSynchronizer::assignIndex()
{
    m_values.append(QQueue<long double>());
    m_times.append(QQueue<long double>());
    return m_values.size() - 1;
}

void TbSynchronizer::addToBuffer(int index, long double value)
{
    if (index < 0 || index >= m_values.size()) {
        qWarning() << "TbSynchronizer::addToBuffer: no series with buffer index" << index
                   << "- sample dropped";
        return;
    }
    if (m_bFirstSample) {
        m_iTimerId = startTimer(m_iTickMs);
        m_time.start();
        m_bFirstSample = false;
    }
    const long double t = (long double)(elapsedMs() / 1000);
    m_values[index].enqueue(value);
    m_times[index].enqueue(t);
}

const QQueue<long double>& TbSynchronizer::getYBuffer(int index) const
{
    static const QQueue<long double> empty;
    return index >= 0 && index < m_values.size() ? m_values.at(index) : empty;
}

const QQueue<long double>& TbSynchronizer::getXBuffer(int index) const
{
    static const QQueue<long double> empty;
    return index >= 0 && index < m_times.size() ? m_times.at(index) : empty;
}

void TbSynchronizer::timerEvent(QTimerEvent*)
{
    // Every queue is cut back to the capacity: trimming one pair a tick let a series fed faster
    // than every 5 s grow without end for as long as the page runs.
    for (int i = 0; i < m_values.size(); ++i) {
        while (m_values[i].size() > m_iCapacity) {
            m_values[i].dequeue();
            m_times[i].dequeue();
        }
    }
    emit needUpdate(0);
}

qint64 TbSynchronizer::elapsedMs() const
{
    return m_time.isValid() ? m_time.elapsed() : 0;
}

} // namespace dolk
