#include "scriptcache.h"

#include "runawayscripts.h"
#include "scriptwatchdog.h"

#include <QJSEngine>
#include <QPointer>
#include <QStringList>

namespace
{
// The trampolines call a function with this = undefined, which a sloppy-mode function sees as
// the global object, and turn a throw into the private `caught` object, so that a thrown value
// can be told from a returned one. The installing ones first put the function under its
// global name, as the definition does; doing that in script is much cheaper than through the
// property API.
const char trampolineProgram[] =
    "(function (g) {\n"
    "  var caught = {};\n"
    "  function make(key) {\n"
    "    return [\n"
    "      function (f, v) { g[key] = f;"
    " try { return f(v); } catch (e) { caught.e = e; return caught; } },\n"
    "      function (f, a) { g[key] = f;"
    " try { return f.apply(undefined, a); } catch (e) { caught.e = e; return caught; } }];\n"
    "  }\n"
    "  return [caught, make,\n"
    "    function (f, v) { try { return f(v); } catch (e) { caught.e = e; return caught; } },\n"
    "    function (f, a) { try { return f.apply(undefined, a); }"
    " catch (e) { caught.e = e; return caught; } }];\n"
    "})";
} // namespace

ScriptCache::ScriptCache(QJSEngine* engine)
    : QObject(engine), m_engine(engine), m_watchdog(new ScriptWatchdog(engine)),
      m_runaways(new RunawayScripts(this))
{
    m_global = engine->globalObject();
    const QJSValue parts = engine->evaluate(QString::fromLatin1(trampolineProgram)).call({m_global});
    m_sentinel = parts.property(0);
    m_make = parts.property(1);
    m_call1 = parts.property(2);
    m_callN = parts.property(3);
}

ScriptCache::~ScriptCache() = default;

void ScriptCache::setTimeLimit(int ms)
{
    m_watchdog->setLimit(ms);
}

int ScriptCache::timeLimit() const
{
    return m_watchdog->limit();
}

ScriptCache* ScriptCache::of(QJSEngine* engine)
{
    if (!engine)
        return nullptr;
    // Single GUI thread: remember the last cache; the QPointer clears when its engine goes.
    static QPointer<ScriptCache> last;
    if (last && last->m_engine == engine)
        return last;
    ScriptCache* cache = engine->findChild<ScriptCache*>(QString(), Qt::FindDirectChildrenOnly);
    if (!cache)
        cache = new ScriptCache(engine);
    last = cache;
    return cache;
}

const ScriptCache::Entry& ScriptCache::entry(const QString& program, const QString& name, bool* hit)
{
    auto byName = m_entries.find(name);
    if (byName != m_entries.end()) {
        const auto it = byName->constFind(program);
        if (it != byName->constEnd()) {
            *hit = true;
            return *it;
        }
    }
    *hit = false;

    if (m_count >= maxPrograms)
        clear();

    Entry e;
    QStringList trace;
    m_watchdog->arm();
    const QJSValue result = m_engine->evaluate(program, QString(), 1, &trace);
    m_bInterrupted = m_watchdog->disarm();
    if (result.isError() || !trace.isEmpty() || m_bInterrupted) {
        e.error = result;
    } else {
        const QJSValue defined = m_global.property(name);
        if (defined.isCallable()) {
            e.ok = true;
            e.function = defined;
            auto installer = m_installers.constFind(name);
            if (installer == m_installers.constEnd()) {
                const QJSValue pair = m_make.call({QJSValue(name)});
                installer = m_installers.insert(name, qMakePair(pair.property(0), pair.property(1)));
            }
            e.run1 = installer->first;
            e.runN = installer->second;
        } else {
            e.error = m_engine->newErrorObject(QJSValue::TypeError,
                                               QStringLiteral("%1 is not a function").arg(name));
        }
    }
    ++m_count;
    return *m_entries[name].insert(program, e);
}

bool ScriptCache::define(const QString& program, const QString& name, QJSValue* function, QJSValue* error)
{
    m_bInterrupted = false;
    bool hit = false;
    const Entry& e = entry(program, name, &hit);
    if (e.ok) {
        // The first evaluation defined it already; later ones put the same function back.
        if (hit)
            m_global.setProperty(name, e.function);
        if (function)
            *function = e.function;
    } else if (error) {
        *error = e.error;
    }
    return e.ok;
}

QJSValue ScriptCache::arrayOf(QJSEngine* engine, const QJSValueList& args)
{
    QJSValue list = engine->newArray(uint(args.size()));
    for (int i = 0; i < args.size(); ++i)
        list.setProperty(quint32(i), args.at(i));
    return list;
}

QJSValue ScriptCache::finish(QJSValue result, bool* threw)
{
    const bool caught = result.strictlyEquals(m_sentinel);
    if (caught) {
        result = m_sentinel.property(QStringLiteral("e"));
        m_sentinel.setProperty(QStringLiteral("e"), QJSValue());
    }
    if (threw)
        *threw = caught;
    return result;
}

QJSValue ScriptCache::call(const QJSValue& function, const QJSValueList& args, bool* threw)
{
    m_watchdog->arm();
    const QJSValue r = args.size() == 1 ? m_call1.call(QJSValueList{function, args.first()})
                                        : m_callN.call(QJSValueList{function, arrayOf(m_engine, args)});
    m_bInterrupted = m_watchdog->disarm();
    return finish(r, threw);
}

bool ScriptCache::run(const QString& program, const QString& name, const QJSValueList& args, QJSValue* result,
                      bool* threw)
{
    m_bInterrupted = false;
    bool hit = false;
    const Entry& e = entry(program, name, &hit);
    if (!e.ok) {
        if (result)
            *result = e.error;
        if (threw)
            *threw = false;
        return false;
    }
    // Scripts cannot reach the cache, so the entry stays in place during the call.
    m_watchdog->arm();
    const QJSValue r = args.size() == 1 ? e.run1.call(QJSValueList{e.function, args.first()})
                                        : e.runN.call(QJSValueList{e.function, arrayOf(m_engine, args)});
    m_bInterrupted = m_watchdog->disarm();
    const QJSValue value = finish(r, threw);
    if (result)
        *result = value;
    return true;
}

int ScriptCache::size() const
{
    return m_count;
}

void ScriptCache::clear()
{
    m_entries.clear();
    m_count = 0;
}
