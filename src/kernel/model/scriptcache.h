#pragma once

#include "kernel_global.h"

#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QPair>
#include <QString>

#include <memory>

class QJSEngine;
class RunawayScripts;
class ScriptWatchdog;

// Compiled script functions of one script engine. Every user of the shared engine defines a
// global function from a program text ("function myFunc(value) { ... }") and calls it; parsing
// that text for every value is the expensive part, so each distinct program is evaluated once
// and later definitions only put the same function object back under its global name.
// The cache is a child of its engine and dies with it.
class VEXO_KERNEL_EXPORT ScriptCache : public QObject
{
    Q_OBJECT
public:
    // The cache of an engine, created on first use. Null for a null engine.
    static ScriptCache* of(QJSEngine* engine);

    // Leaves the global `name` holding the function that evaluating `program` defines, as the
    // evaluation itself would. False when the program throws, does not parse or defines no
    // function of that name; the global is then left as it was and *error gets the exception
    // value. A failing program is remembered too, so it is not parsed again either.
    bool define(const QString& program, const QString& name, QJSValue* function = nullptr,
                QJSValue* error = nullptr);

    // Calls `function` with the global object as this. The result is what the function
    // returned or, when it threw, the thrown value; *threw tells which.
    QJSValue call(const QJSValue& function, const QJSValueList& args, bool* threw = nullptr);

    // define() and call() in one step, the form for values arriving: false when the program
    // fails (then *result is the exception value and nothing is called); otherwise true with
    // the returned or thrown value in *result.
    bool run(const QString& program, const QString& name, const QJSValueList& args, QJSValue* result,
             bool* threw = nullptr);

    // Every evaluation and call through the cache is stopped after this many milliseconds; it
    // then fails, and lastInterrupted() says so until the next one.
    void setTimeLimit(int ms);
    int timeLimit() const;
    bool lastInterrupted() const { return m_bInterrupted; }

    // The class scripts of this engine that keep being stopped, and those set aside.
    RunawayScripts* runaways() const { return m_runaways; }

    // The engine's global object, kept so that hot paths need not fetch it per call.
    QJSValue globalObject() const { return m_global; }

    int size() const;
    void clear();

    // Above this many programs the cache starts over, so generated texts cannot grow it forever.
    static constexpr int maxPrograms = 4096;

private:
    explicit ScriptCache(QJSEngine* engine);
    ~ScriptCache() override;

    struct Entry {
        QJSValue function; // valid when ok
        QJSValue error;    // exception value when not ok
        QJSValue run1;     // trampolines that also put the function under its global name
        QJSValue runN;
        bool ok = false;
    };

    const Entry& entry(const QString& program, const QString& name, bool* hit);
    QJSValue finish(QJSValue result, bool* threw);
    static QJSValue arrayOf(QJSEngine* engine, const QJSValueList& args);

    QJSEngine* m_engine;
    QJSValue m_global;
    QJSValue m_call1;    // trampoline for one argument
    QJSValue m_callN;    // trampoline for any number of arguments
    QJSValue m_sentinel; // what the trampolines return after catching
    QJSValue m_make;     // makes the installing trampolines of one global name
    QHash<QString, QPair<QJSValue, QJSValue>> m_installers; // name -> (run1, runN)
    QHash<QString, QHash<QString, Entry>> m_entries;        // name -> program -> entry
    int m_count = 0;
    std::unique_ptr<ScriptWatchdog> m_watchdog;
    RunawayScripts* m_runaways; // child
    bool m_bInterrupted = false;
};
