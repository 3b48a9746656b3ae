#ifndef TBSYNCHRONIZER_H
#define TBSYNCHRONIZER_H

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QQueue>

namespace dolk
{

// Time base of the cyclic series: per registered series a value queue and a parallel queue of
// whole seconds since the first sample; cuts every queue back to its capacity each tick and asks for a
// repaint.
class TbSynchronizer : public QObject
{
    Q_OBJECT
public:
    TbSynchronizer(int pointsCount, QObject* parent = nullptr);

    int assignIndex();
    void addToBuffer(int index, long double value);
    int getPointsCount() const { return m_iCapacity; }
    const QQueue<long double>& getYBuffer(int index) const;
    const QQueue<long double>& getXBuffer(int index) const;
    int count() const { return m_values.size(); }
    bool isStarted() const { return !m_bFirstSample; }

    // Milliseconds between ticks; the default is 5000.
    void setTickInterval(int ms) { m_iTickMs = ms; }

signals:
    void needUpdate(int index);

protected:
    void timerEvent(QTimerEvent* event) override;
    // Clock of the time queues; tests replace it.
    virtual qint64 elapsedMs() const;

private:
    QList<QQueue<long double>> m_values;
    QList<QQueue<long double>> m_times;
    int m_iCapacity;
    bool m_bFirstSample = true;
    QElapsedTimer m_time;
    int m_iTimerId = 0;
    int m_iTickMs = 5000;
};

} // namespace dolk

#endif
