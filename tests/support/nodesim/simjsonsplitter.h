#pragma once

#include <QByteArray>
#include <QList>

#include <functional>

// Cuts a received byte stream into top-level JSON objects. Braces inside strings do not count;
// an object longer than the limit is dropped and the stream resynchronises at the next '{'.
class SimJsonSplitter
{
public:
    using Logger = std::function<void(const QString&)>;
    SimJsonSplitter(qint64 maxObject, Logger logger);

    void feed(const QByteArray& bytes, QList<QByteArray>* out);

private:
    qint64 m_max;
    Logger m_log;
    QByteArray m_buf;
    int m_depth = 0;
    bool m_inString = false;
    bool m_escape = false;
    bool m_dropping = false;
};
