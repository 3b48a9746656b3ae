#pragma once

#include "kernel_global.h"

#include <QtGlobal>

#include <condition_variable>
#include <mutex>
#include <thread>

class QJSEngine;

// Bounds every evaluation in one script engine: a thread of its own looks at the running
// evaluation a few times per limit and interrupts the engine when the same evaluation is still
// running after the limit, so a script that never returns cannot hang the GUI thread. Arming and
// disarming cost a counter and an uncontended lock; no thread is started per evaluation, and the
// thread sleeps without waking while no script runs.
class VEXO_KERNEL_EXPORT ScriptWatchdog
{
public:
    static constexpr int defaultLimitMs = 200;

    explicit ScriptWatchdog(QJSEngine* engine);
    ~ScriptWatchdog();
    ScriptWatchdog(const ScriptWatchdog&) = delete;
    ScriptWatchdog& operator=(const ScriptWatchdog&) = delete;

    void setLimit(int ms);
    int limit() const;

    // Around one evaluation on the engine's thread; nested pairs count as the outer one.
    // disarm() returns true when the evaluation was interrupted.
    void arm();
    bool disarm();

private:
    void run();

    QJSEngine* m_engine;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    quint64 m_seq = 0;
    int m_depth = 0;
    int m_limitMs = defaultLimitMs;
    bool m_busy = false;
    bool m_fired = false;
    bool m_idle = false;
    bool m_stop = false;
};
