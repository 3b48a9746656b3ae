#include "scriptwatchdog.h"

#include <QJSEngine>

#include <algorithm>
#include <chrono>

namespace
{
// Looks per limit: the interruption comes between the limit and a quarter of it later.
constexpr int kLooks = 4;
// Without evaluations for this long the thread sleeps until the next one.
constexpr int kIdleMs = 1000;
} // namespace

ScriptWatchdog::ScriptWatchdog(QJSEngine* engine) : m_engine(engine)
{
    m_thread = std::thread([this] { run(); });
}

ScriptWatchdog::~ScriptWatchdog()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void ScriptWatchdog::setLimit(int ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_limitMs = std::max(1, ms);
}

int ScriptWatchdog::limit() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_limitMs;
}

void ScriptWatchdog::arm()
{
    if (m_depth++ > 0)
        return;
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_seq;
        m_busy = true;
        wake = m_idle;
    }
    if (wake)
        m_wake.notify_one();
}

bool ScriptWatchdog::disarm()
{
    if (m_depth == 0 || --m_depth > 0)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_busy = false;
    if (!m_fired)
        return false;
    // The engine refuses every script while interrupted; the next evaluation must run.
    m_fired = false;
    m_engine->setInterrupted(false);
    return true;
}

void ScriptWatchdog::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    quint64 watched = 0;
    int looks = 0;
    int quietMs = 0;
    while (!m_stop) {
        const int stepMs = std::max(1, m_limitMs / kLooks);
        if (m_wake.wait_for(lock, std::chrono::milliseconds(stepMs), [this] { return m_stop; }))
            break;
        if (!m_busy) {
            looks = 0;
            quietMs += stepMs;
            if (quietMs >= kIdleMs) {
                m_idle = true;
                m_wake.wait(lock, [this] { return m_stop || m_busy; });
                m_idle = false;
                quietMs = 0;
            }
            continue;
        }
        quietMs = 0;
        if (m_seq != watched) {
            // A new evaluation since the last look: it started less than one step ago.
            watched = m_seq;
            looks = 0;
            continue;
        }
        // The same evaluation at every look since: it has run for at least looks steps.
        if (++looks >= kLooks && !m_fired) {
            m_fired = true;
            m_engine->setInterrupted(true);
        }
    }
}
