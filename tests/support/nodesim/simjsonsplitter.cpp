#include "simjsonsplitter.h"

#include <QString>

SimJsonSplitter::SimJsonSplitter(qint64 maxObject, Logger logger) : m_max(maxObject), m_log(std::move(logger))
{
}

void SimJsonSplitter::feed(const QByteArray& bytes, QList<QByteArray>* out)
{
    for (char c : bytes) {
        if (m_depth == 0) {
            if (c != '{')
                continue;
            m_buf.clear();
            m_inString = false;
            m_escape = false;
            m_dropping = false;
        }
        if (!m_dropping) {
            m_buf.append(c);
            if (m_buf.size() > m_max) {
                m_log(QStringLiteral("JSON object longer than %1 bytes dropped").arg(m_max));
                m_dropping = true;
                m_buf.clear();
                m_buf.squeeze();
            }
        }
        if (m_inString) {
            if (m_escape)
                m_escape = false;
            else if (c == '\\')
                m_escape = true;
            else if (c == '"')
                m_inString = false;
            continue;
        }
        if (c == '"') {
            m_inString = true;
        } else if (c == '{') {
            ++m_depth;
        } else if (c == '}' && --m_depth == 0 && !m_dropping) {
            out->append(m_buf);
            m_buf.clear();
        }
    }
}
