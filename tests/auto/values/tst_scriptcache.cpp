#include "scriptcache.h"

#include <QJSEngine>
#include <QtTest>

namespace
{

// What one "define the global function, then call it" step gives, in comparable form.
struct Outcome {
    bool defined = false;
    QString text; // define error, or the call's result (the thrown value when it threw)
    bool isUndefined = false;
    bool isNumber = false;
    int toInt = 0;
    bool isError = false;

    bool operator==(const Outcome& o) const
    {
        return defined == o.defined && text == o.text && isUndefined == o.isUndefined &&
               isNumber == o.isNumber && toInt == o.toInt && isError == o.isError;
    }
};

Outcome outcomeOf(const QJSValue& v, bool defined)
{
    Outcome o;
    o.defined = defined;
    o.text = v.toString();
    o.isUndefined = v.isUndefined();
    o.isNumber = v.isNumber();
    o.toInt = v.toInt();
    o.isError = v.isError();
    return o;
}

struct Step {
    QString program;
    QString name;
    QJSValueList args;
};

QString alarm(const QString& body)
{
    return QStringLiteral("function myFunc(value) { %1 }").arg(body);
}

// The cases: ordinary, switching between scripts, recursion through the global name, global
// state, throwing, returning nothing, not parsing, several arguments.
QList<Step> steps()
{
    const QString counter =
        alarm(QStringLiteral("calls = (typeof calls === 'undefined') ? 1 : calls + 1; return calls;"));
    const QString rec = alarm(QStringLiteral("if (value <= 0) return 0; return myFunc(value - 1) + 2;"));
    const QString vparam = QStringLiteral("function vparam(a, b) { return a + b; }");
    QList<Step> list;
    for (int round = 0; round < 3; ++round) {
        list << Step{alarm("return value > 10 ? 3 : -1;"), "myFunc", {11}} << Step{rec, "myFunc", {4}}
             << Step{alarm("return value > 10 ? 3 : -1;"), "myFunc", {10}} << Step{counter, "myFunc", {0}}
             << Step{alarm("throw new Error('boom ' + value);"), "myFunc", {round}}
             << Step{alarm("throw value;"), "myFunc", {round}}
             << Step{alarm("if (value == 1) return 2;"), "myFunc", {round}}
             << Step{alarm("return '';"), "myFunc", {1}} << Step{alarm("return nosuch + 1;"), "myFunc", {1}}
             << Step{alarm("return (;"), "myFunc", {1}}
             << Step{alarm("return value + '!';"), "myFunc", {QStringLiteral("OK")}}
             << Step{vparam, "vparam", {3, 4}} << Step{vparam, "vparam", {3}}
             << Step{vparam, "vparam", {QStringLiteral("a"), QStringLiteral("b")}}
             << Step{QStringLiteral("function vparam() { return arguments.length; }"), "vparam", {}}
             << Step{rec, "myFunc", {2}};
    }
    return list;
}

// Evaluating the program text for every value, as the plain engine does it.
Outcome perCall(QJSEngine& engine, const Step& s)
{
    const QJSValue def = engine.evaluate(s.program, QString(), 1);
    if (def.isError())
        return outcomeOf(def, false);
    return outcomeOf(engine.globalObject().property(s.name).call(s.args), true);
}

Outcome compiled(QJSEngine& engine, const Step& s, bool* threw)
{
    ScriptCache* cache = ScriptCache::of(&engine);
    QJSValue fn, err;
    if (!cache->define(s.program, s.name, &fn, &err))
        return outcomeOf(err, false);
    return outcomeOf(cache->call(fn, s.args, threw), true);
}

Outcome runOnce(QJSEngine& engine, const Step& s)
{
    QJSValue result;
    const bool defined = ScriptCache::of(&engine)->run(s.program, s.name, s.args, &result);
    return outcomeOf(result, defined);
}

} // namespace

class TestScriptCache : public QObject
{
    Q_OBJECT
private slots:
    void sameResultsAsPerCallEvaluation();
    void thrownValuesAreFlagged();
    void eachProgramCompiledOnce();
    void failedDefinitionLeavesGlobal();
    void cacheDiesWithItsEngine();
};

void TestScriptCache::sameResultsAsPerCallEvaluation()
{
    QJSEngine plain, cached, ran;
    const QList<Step> list = steps();
    for (int i = 0; i < list.size(); ++i) {
        const Outcome a = perCall(plain, list.at(i));
        bool threw = false;
        const Outcome b = compiled(cached, list.at(i), &threw);
        const Outcome c = runOnce(ran, list.at(i));
        const QString where = QStringLiteral("step %1 (%2): '%3'").arg(i).arg(list.at(i).program, a.text);
        QVERIFY2(a == b, qPrintable(where + QStringLiteral(" vs define+call '%1'").arg(b.text)));
        QVERIFY2(a == c, qPrintable(where + QStringLiteral(" vs run '%1'").arg(c.text)));
    }
    // Each distinct program was parsed once.
    QCOMPARE(ScriptCache::of(&cached)->size(), 12);
    QCOMPARE(ScriptCache::of(&ran)->size(), 12);
}

void TestScriptCache::thrownValuesAreFlagged()
{
    QJSEngine engine;
    ScriptCache* cache = ScriptCache::of(&engine);
    struct Case {
        const char* body;
        bool threw;
        const char* text;
    } cases[] = {
        {"throw 5;", true, "5"},
        {"return 5;", false, "5"},
        {"throw new TypeError('t');", true, "TypeError: t"},
        {"return new Error('e');", false, "Error: e"},
        {"return;", false, "undefined"},
        {"return myFunc(value);", true, "RangeError: Maximum call stack size exceeded."},
    };
    for (const Case& c : cases) {
        QJSValue fn;
        QVERIFY(cache->define(alarm(QString::fromLatin1(c.body)), QStringLiteral("myFunc"), &fn));
        bool threw = !c.threw;
        const QJSValue r = cache->call(fn, {1}, &threw);
        QCOMPARE(threw, c.threw);
        QCOMPARE(r.toString(), QString::fromLatin1(c.text));
    }
    // A caught throw leaves nothing behind for the next call.
    QJSValue fn;
    QVERIFY(cache->define(alarm("return 1;"), QStringLiteral("myFunc"), &fn));
    bool threw = true;
    QCOMPARE(cache->call(fn, {1}, &threw).toInt(), 1);
    QVERIFY(!threw);
}

void TestScriptCache::eachProgramCompiledOnce()
{
    QJSEngine engine;
    ScriptCache* cache = ScriptCache::of(&engine);
    QCOMPARE(ScriptCache::of(&engine), cache);
    for (int i = 0; i < 50; ++i) {
        for (const char* body : {"return 1;", "return 2;", "return (;"})
            cache->define(alarm(QString::fromLatin1(body)), QStringLiteral("myFunc"));
    }
    QCOMPARE(cache->size(), 3);
    // A failing program is remembered with its error.
    QJSValue err;
    QVERIFY(!cache->define(alarm("return (;"), QStringLiteral("myFunc"), nullptr, &err));
    QVERIFY(err.toString().startsWith(QStringLiteral("SyntaxError")));
    // A program that defines no function of the name fails too.
    QVERIFY(
        !cache->define(QStringLiteral("var notAFunction = 1;"), QStringLiteral("missing"), nullptr, &err));
    QVERIFY(err.isError());
}

void TestScriptCache::failedDefinitionLeavesGlobal()
{
    QJSEngine engine;
    ScriptCache* cache = ScriptCache::of(&engine);
    QVERIFY(cache->define(alarm("return 4;"), QStringLiteral("myFunc")));
    QVERIFY(!cache->define(alarm("return (;"), QStringLiteral("myFunc")));
    QCOMPARE(engine.globalObject().property(QStringLiteral("myFunc")).call({0}).toInt(), 4);
    // A cached definition puts its own function back under the name.
    QVERIFY(cache->define(alarm("return 5;"), QStringLiteral("myFunc")));
    QVERIFY(cache->define(alarm("return 4;"), QStringLiteral("myFunc")));
    QCOMPARE(engine.evaluate(QStringLiteral("myFunc(0)")).toInt(), 4);
    // So does a run, and a failing one changes nothing.
    QJSValue r;
    QVERIFY(cache->run(alarm("return 5;"), QStringLiteral("myFunc"), {0}, &r));
    QVERIFY(!cache->run(alarm("return (;"), QStringLiteral("myFunc"), {0}, &r));
    QVERIFY(r.toString().startsWith(QStringLiteral("SyntaxError")));
    QCOMPARE(engine.evaluate(QStringLiteral("myFunc(0)")).toInt(), 5);
}

void TestScriptCache::cacheDiesWithItsEngine()
{
    QVERIFY(!ScriptCache::of(nullptr));
    QJSValue kept;
    {
        QJSEngine engine;
        QVERIFY(ScriptCache::of(&engine)->define(alarm("return 6;"), QStringLiteral("myFunc"), &kept));
    }
    for (int i = 0; i < 3; ++i) {
        QJSEngine engine;
        ScriptCache* cache = ScriptCache::of(&engine);
        QCOMPARE(cache->size(), 0);
        QJSValue fn;
        QVERIFY(cache->define(alarm("return 6;"), QStringLiteral("myFunc"), &fn));
        QCOMPARE(cache->call(fn, {0}).toInt(), 6);
    }
}

QTEST_GUILESS_MAIN(TestScriptCache)
#include "tst_scriptcache.moc"
