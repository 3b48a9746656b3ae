#include "automationfixture.h"

#include "action.h"
#include "actionbox.h"
#include "share.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

Q_DECLARE_METATYPE(QList<int>)

static Action* plain(const QString& cls, const QString& name, Vexo::ParamType type, const QString& value,
                     int condType = -1, const QString& c1 = QString(), const QString& c2 = QString(),
                     int execute = ParamHelper::Plain)
{
    auto* d = new DeviceHelper;
    d->className = cls;
    auto* p = new ParamHelper;
    p->name = name;
    p->type = type;
    p->value = value;
    p->execute = execute;
    ConditionHelper* c = nullptr;
    if (condType >= 0) {
        c = new ConditionHelper;
        c->type = condType;
        if (condType == ConditionHelper::DeviceTag) {
            c->btag = c1;
            c->tag = c2;
        } else {
            c->name = c1;
            c->value = c2;
        }
    }
    return new Action(d, p, c);
}

static Action* tagged(const QString& cls, const QString& name, const QString& value, const QString& btag,
                      const QString& tag, int execute = ParamHelper::Plain)
{
    return plain(cls, name, Vexo::UINT, value, ConditionHelper::DeviceTag, btag, tag, execute);
}

static Action* when(const QString& cls, const QString& name, const QString& value, const QString& condName,
                    const QString& pattern)
{
    return plain(cls, name, Vexo::UINT, value, ConditionHelper::ParamValue, condName, pattern);
}

// The results of one profile run, in emission order.
struct RunLog : public QObject {
    QStringList events;
    void attach(ActionBox* box)
    {
        connect(box, &ActionBox::signalCheckProfile, this,
                [this](int i, bool ok) { events << QStringLiteral("%1:%2").arg(i).arg(ok ? "ok" : "fail"); });
        connect(box, &ActionBox::signalEvaluateProfileFinish, this,
                [this] { events << QStringLiteral("finish"); });
    }
};

class TestActionBox : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void splitTagCond_data();
    void splitTagCond();
    void checkDevTagCond();
    void checkPrmValueCond_data();
    void checkPrmValueCond();
    void actionKinds();

    void writeParam_data();
    void writeParam();
    void writeParamCreateDestroy_data();
    void writeParamCreateDestroy();

    void evaluateTemplate();
    void evaluateTemplateRefusals();

    void profileWithoutWaitsOverThreeKeys();
    void profileDeviceTagOrderAndFailure();
    void profileMissingOrUnconnectedKeys();
    void textOutsideCp1251FailsItsStep();
    void profileEmptyKeys();
    void profileStages();
    void profileDestroyThenRead();
    void profileDeviceCommandNotQueuedFailsAtOnce_data();
    void profileDeviceCommandNotQueuedFailsAtOnce();
    void profileReadWaitsForWhatItAsked();
    void profileReadWithNothingToAsk();
    void profileParamValueConditions();
    void profileParamValueOnItsBoards();
    void profileTimeoutEndsConnection();
    void profileReadWaitGoesOnWhileAnswersCome();
    void profileSendWaitCountsOnlyItsOwnProgress_data();
    void profileSendWaitCountsOnlyItsOwnProgress();
    void profileRefusesDeviceActionsWithoutReference();
    void profileWritesDroppedAtDisconnectAreNotDone();
    void profileEarlierConnectionDoesNotCount();
    void profileDeviceGoneDuringReadWait();
    void profileEngineGoneDuringWait_data();
    void profileEngineGoneDuringWait();
    void profileWarnings();
    void waitInterval();

private:
    ActionBox* newBox(const QList<Action*>& actions, const QList<int>& keys)
    {
        auto* box = new ActionBox;
        box->m_actions = actions;
        box->m_engineKeys = keys;
        run = new RunLog;
        run->attach(box);
        return box;
    }
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The connection of that key sends what is queued.
    static void send(int key) { AutomationEnv::send(share::engineBox->getEngine(key)); }

    AutomationEnv* env = nullptr;
    RunLog* run = nullptr;
};

void TestActionBox::init()
{
    env = new AutomationEnv;
}

void TestActionBox::cleanup()
{
    flushDeletes();
    delete run;
    run = nullptr;
    delete env;
    env = nullptr;
}

void TestActionBox::splitTagCond_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<bool>("logged");
    QTest::newRow("items and a range") << "1,3-5" << QList<int>{1, 3, 4, 5} << false;
    QTest::newRow("empty text") << "" << QList<int>{0} << false;
    QTest::newRow("three parts spoil all") << "2,3-4-5" << QList<int>() << false;
    QTest::newRow("empty range start") << "-2" << QList<int>{0, 1, 2} << false;
    QTest::newRow("one-number range") << "4-4" << QList<int>{4} << false;
    QTest::newRow("falling range holds nothing") << "1,5-3,2" << QList<int>{1, 2} << false;
    QTest::newRow("not numbers read as 0") << "x,,7" << QList<int>{0, 0, 7} << false;
    QTest::newRow("order and duplicates kept") << "3,1,3" << QList<int>{3, 1, 3} << false;
    QList<int> full;
    for (int i = 0; i < ActionBox::MaxTagListSize; ++i)
        full << i;
    QTest::newRow("longest list") << "0-4095" << full << false;
    QTest::newRow("too long") << "0,0-4095" << QList<int>() << true;
    QTest::newRow("huge range refused at once") << "0-2147483647" << QList<int>() << true;
}

void TestActionBox::splitTagCond()
{
    QFETCH(QString, list);
    QFETCH(QList<int>, numbers);
    QFETCH(bool, logged);
    QCOMPARE(ActionBox::splitTagCond(list), numbers);
    QCOMPARE(env->log->errors.size(), logged ? 1 : 0);
}

void TestActionBox::checkDevTagCond()
{
    QVERIFY(ActionBox::checkDevTagCond(4, QStringLiteral("1,3-5")));
    QVERIFY(!ActionBox::checkDevTagCond(2, QStringLiteral("1,3-5")));
    QVERIFY(ActionBox::checkDevTagCond(0, QString()));
    QVERIFY(ActionBox::checkDevTagCond(1, 0, QStringLiteral("1,2"), QStringLiteral("0-1")));
    QVERIFY(!ActionBox::checkDevTagCond(3, 0, QStringLiteral("1,2"), QStringLiteral("0-1")));
    QVERIFY(!ActionBox::checkDevTagCond(1, 2, QStringLiteral("1,2"), QStringLiteral("0-1")));
}

void TestActionBox::checkPrmValueCond_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("match");
    QTest::newRow("star") << "12"
                          << "1*" << true;
    QTest::newRow("question") << "12"
                              << "1?" << true;
    QTest::newRow("exact differs") << "12"
                                   << "1" << false;
    QTest::newRow("too short for ?3") << "12"
                                      << "1?3" << false;
    QTest::newRow("case counts") << "ON"
                                 << "on" << false;
    QTest::newRow("dot is plain") << "a.b"
                                  << "a.b" << true;
    QTest::newRow("dot is plain 2") << "axb"
                                    << "a.b" << false;
    QTest::newRow("brackets without wildcard are exact") << "a"
                                                         << "[a]" << false;
    QTest::newRow("star over slash") << "a/b/c"
                                     << "a*c" << true;
    QTest::newRow("question over slash") << "a/b"
                                         << "a?b" << true;
    QTest::newRow("star matches empty") << ""
                                        << "*" << true;
    QTest::newRow("question needs one") << ""
                                        << "?" << false;
    QTest::newRow("whole value") << "xaby"
                                 << "a*b" << false;
    QTest::newRow("backtracking") << "aXbYc"
                                  << "a*b*c" << true;
    QTest::newRow("last star backtracks") << "abcbd"
                                          << "a*bd" << true;
    QTest::newRow("set") << "bx"
                         << "[abc]?" << true;
    QTest::newRow("set misses") << "dx"
                                << "[abc]?" << false;
    QTest::newRow("range set") << "q9"
                               << "[a-z][0-9]*" << true;
    QTest::newRow("negated set !") << "dx"
                                   << "[!abc]?" << true;
    QTest::newRow("negated set ^") << "ax"
                                   << "[^abc]?" << false;
    QTest::newRow("bracket first in set") << "]x"
                                          << "[]a]?" << true;
    QTest::newRow("unclosed bracket is a character") << "[x"
                                                     << "[?" << true;
    QTest::newRow("wildcards in a set are plain") << "*"
                                                  << "[*]" << true;
    QTest::newRow("Cyrillic") << QString::fromUtf8("Привет") << QString::fromUtf8("П?ив*") << true;
    QTest::newRow("pathological") << QString(2000, QLatin1Char('a')) << "a*a*a*a*a*a*a*b" << false;
}

void TestActionBox::checkPrmValueCond()
{
    QFETCH(QString, value);
    QFETCH(QString, pattern);
    QFETCH(bool, match);
    QCOMPARE(ActionBox::checkPrmValueCond(value, pattern), match);
}

void TestActionBox::actionKinds()
{
    QList<Action*> all{tagged("L", "word", "1", "0", "0", ParamHelper::Destroy),
                       tagged("L", "word", "1", "0", "0", ParamHelper::Create),
                       when("L", "word", "1", "word", "1"),
                       plain("L", "word", Vexo::UINT, "1"),
                       new Action,
                       new Action(nullptr, new ParamHelper, new ConditionHelper)};
    all.last()->param->execute = ParamHelper::Destroy;
    all.last()->condition->type = ConditionHelper::ParamValue;
    QCOMPARE(ActionBox::dActionList(all), QList<Action*>{all.at(0)});
    QCOMPARE(ActionBox::cActionList(all), QList<Action*>{all.at(1)});
    QCOMPARE(ActionBox::executableActionList(all), (QList<Action*>{all.at(0), all.at(1)}));
    QCOMPARE(ActionBox::prmValueActionList(all), QList<Action*>{all.at(2)});
    qDeleteAll(all);
}

void TestActionBox::writeParam_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("queued");
    QTest::addColumn<QString>("error");

    QTest::newRow("UINT") << "word" << int(Vexo::UINT) << "17" << true << QStringList{"word=17"} << "";
    QTest::newRow("UINT all bits") << "word" << int(Vexo::UINT) << "4294967295" << true
                                   << QStringList{"word=4294967295"} << "";
    QTest::newRow("INT -1 is the same word")
        << "i" << int(Vexo::INT) << "-1" << true << QStringList{"i=4294967295"} << "";
    QTest::newRow("INT lowest") << "i" << int(Vexo::INT) << "-2147483648" << true
                                << QStringList{"i=2147483648"} << "";
    QTest::newRow("bit through its base")
        << "b0" << int(Vexo::UINT) << "1" << true << QStringList{"word=1"} << "";
    QTest::newRow("not a number is refused")
        << "word" << int(Vexo::UINT) << "abc" << false << QStringList()
        << "[ActionBox::writeParam()] Value 'abc' of parameter 'word' is not a "
           "UINT number";
    QTest::newRow("empty is refused")
        << "i" << int(Vexo::INT) << "" << false << QStringList()
        << "[ActionBox::writeParam()] Value '' of parameter 'i' is not a INT number";
    QTest::newRow("above 32 bits is refused")
        << "word" << int(Vexo::UINT) << "4294967296" << false << QStringList()
        << "[ActionBox::writeParam()] Value '4294967296' of parameter 'word' is "
           "not a UINT number";
    QTest::newRow("below -2^31 is refused")
        << "i" << int(Vexo::INT) << "-2147483649" << false << QStringList()
        << "[ActionBox::writeParam()] Value '-2147483649' of parameter 'i' is "
           "not a INT number";
    QTest::newRow("FLOAT by its bits") << "f" << int(Vexo::FLOAT) << "1.5" << true
                                       << QStringList{QStringLiteral("f=%1").arg(0x3fc00000u)} << "";
    QTest::newRow("FLOAT not a number")
        << "f" << int(Vexo::FLOAT) << "1,5" << false << QStringList()
        << "[ActionBox::writeParam()] Value '1,5' of parameter 'f' is not a FLOAT "
           "number";
    QTest::newRow("ASCIIZ in CP1251") << "text" << int(Vexo::ASCIIZ) << QString::fromUtf8("Пуск 1") << true
                                      << QStringList{"text=cff3f1ea2031|"} << "";
    // A character CP1251 lacks would reach the node as '?': the step fails, nothing is queued.
    QTest::newRow("ASCIIZ outside CP1251 is refused")
        << "text" << int(Vexo::ASCIIZ) << QString::fromUtf8("Пуск \u2713") << false << QStringList()
        << "[DeviceDb::writeQuery] The text for 'text' holds a character the node's code page cannot carry; "
           "nothing is written";
    // Files named by a template are files of the files folder, nothing else.
    QTest::newRow("BYTE_ARRAY file of the files folder")
        << "bytes" << int(Vexo::BYTE_ARRAY) << "01.02" << true
        << QStringList{"bytes=|" + share::makeUpFileName(QStringLiteral("01.02"))} << "";
    QTest::newRow("FILE of the files folder, as UTF-8")
        << "file" << int(Vexo::FILE) << QString::fromUtf8("ф.dat") << true
        << QStringList{"file=" + QString::fromLatin1(share::makeUpFileName(QString::fromUtf8("ф.dat")).toUtf8().toHex()) +
                       "|"}
        << "";
    const struct {
        const char* row;
        const char* param;
        Vexo::ParamType type;
        const char* value;
    } refused[] = {{"FILE absolute", "file", Vexo::FILE, "/tmp/\xd1\x84"},
                   {"FILE in the parent folder", "file", Vexo::FILE, "../id_rsa"},
                   {"BYTE_ARRAY absolute", "bytes", Vexo::BYTE_ARRAY, "/home/user/.ssh/id_rsa"},
                   {"BYTE_ARRAY in a sub folder", "bytes", Vexo::BYTE_ARRAY, "keys/id_rsa"},
                   {"BYTE_ARRAY with a backslash", "bytes", Vexo::BYTE_ARRAY, "..\\id_rsa"}};
    for (const auto& r : refused) {
        const QString value = QString::fromUtf8(r.value);
        QTest::newRow(r.row) << r.param << int(r.type) << value << false << QStringList()
                             << QStringLiteral("[ActionBox::writeParam()] File '%1' of parameter '%2' refused: "
                                               "only a file name in the files folder is taken")
                                    .arg(value, QLatin1String(r.param));
    }
    QTest::newRow("no such parameter") << "nope" << int(Vexo::UINT) << "1" << false << QStringList() << "";
}

void TestActionBox::writeParam()
{
    QFETCH(QString, param);
    QFETCH(int, type);
    QFETCH(QString, value);
    QFETCH(bool, ok);
    QFETCH(QStringList, queued);
    QFETCH(QString, error);
    DeviceDb db(nullptr);
    QVERIFY(AutomationEnv::add(&db, "L", 2, 1));
    Action* a = plain("L", param, Vexo::ParamType(type), value);
    QCOMPARE(ActionBox::writeParam(&db, QStringLiteral("L_0102"), a), ok);
    QCOMPARE(AutomationEnv::writes(&db, "L_0102"), queued);
    QCOMPARE(env->log->errors, error.isEmpty() ? QStringList() : QStringList{error});
    QVERIFY(!ActionBox::writeParam(&db, QStringLiteral("L_0103"), a));
    QVERIFY(!ActionBox::writeParam(nullptr, QStringLiteral("L_0102"), a));
    delete a;
}

void TestActionBox::writeParamCreateDestroy_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("param");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("error");
    const QString refused =
        QStringLiteral("[ActionBox] The create action for '%1' of class 'L' is refused: '%1' is not a reference "
                       "record");
    QTest::newRow("reference to SYS.cmd, tags from the condition") << "L"
                                                                   << "add" << true << "SYS_0102" << "";
    QTest::newRow("an ordinary parameter names no device") << "L"
                                                           << "word" << false << "" << refused.arg("word");
    QTest::newRow("an alias names no device") << "L"
                                              << "w_alias" << false << "" << refused.arg("w_alias");
    QTest::newRow("unknown name") << "L"
                                  << "nope" << false << ""
                                  << "";
    QTest::newRow("unknown class") << "Q"
                                   << "add" << false << ""
                                   << "";
}

void TestActionBox::writeParamCreateDestroy()
{
    QFETCH(QString, cls);
    QFETCH(QString, param);
    QFETCH(bool, ok);
    QFETCH(QString, device);
    QFETCH(QString, error);
    DeviceDb db(nullptr);
    QVERIFY(AutomationEnv::add(&db, "SYS", 2, 1));
    QVERIFY(AutomationEnv::add(&db, "L", 2, 1));
    Action* a =
        plain(cls, param, Vexo::ASCIIZ, "go", ConditionHelper::DeviceTag, "1", "2", ParamHelper::Create);
    QCOMPARE(ActionBox::writeParam(&db, a), ok);
    if (ok)
        QCOMPARE(AutomationEnv::writes(&db, device), QStringList{"cmd=676f|"});
    QCOMPARE(AutomationEnv::writes(&db, "L_0102"), QStringList());
    QCOMPARE(env->log->errors, error.isEmpty() ? QStringList() : QStringList{error});
    delete a;
}

void TestActionBox::evaluateTemplate()
{
    Engine* e = env->engine(1);
    DeviceDb* db = e->deviceDb();
    QVERIFY(AutomationEnv::add(db, "L", 2, 1));
    QList<Action*> actions{plain("L", "word", Vexo::UINT, "5"), plain("M", "x", Vexo::UINT, "1"),
                           // Conditions are not evaluated.
                           tagged("M", "i", "7", "9", "9"),
                           new Action(nullptr, new ParamHelper, nullptr),
                           plain("L", "text", Vexo::ASCIIZ, QString::fromUtf8("Я"))};
    ActionBox box;
    QVERIFY(box.evaluateTemplate(actions, 1, QStringLiteral("L_0102")));
    QCOMPARE(AutomationEnv::writes(db, "L_0102"), (QStringList{"word=5", "i=7", "text=df|"}));

    // A device action on a record that is no reference is refused with a line; the rest is written.
    QList<Action*> device{tagged("L", "i", "8", "9", "9", ParamHelper::Destroy),
                          plain("L", "word", Vexo::UINT, "4")};
    QVERIFY(!box.evaluateTemplate(device, 1, QStringLiteral("L_0102")));
    QCOMPARE(AutomationEnv::writes(db, "L_0102").mid(3), QStringList{"word=4"});
    QCOMPARE(env->log->errors, QStringList{"[ActionBox] The destroy action for 'i' of class 'L' is refused: 'i' "
                                           "is not a reference record"});
    qDeleteAll(device);

    // A refused write makes the result false; the writes after it are still made.
    QList<Action*> more{plain("L", "nope", Vexo::UINT, "1"), plain("L", "word", Vexo::UINT, "x"),
                        plain("L", "word", Vexo::UINT, "6")};
    QVERIFY(!box.evaluateTemplate(more, 1, QStringLiteral("L_0102")));
    QCOMPARE(AutomationEnv::writes(db, "L_0102").last(), QStringLiteral("word=6"));
    qDeleteAll(actions);
    qDeleteAll(more);
}

void TestActionBox::evaluateTemplateRefusals()
{
    Engine* on = env->engine(1);
    Engine* off = env->engine(2, false);
    QVERIFY(AutomationEnv::add(on->deviceDb(), "L", 2, 1));
    QVERIFY(AutomationEnv::add(off->deviceDb(), "L", 2, 1));
    QList<Action*> actions{plain("L", "word", Vexo::UINT, "5")};
    ActionBox box;
    QVERIFY(!box.evaluateTemplate(actions, 2, QStringLiteral("L_0102")));
    QVERIFY(!box.evaluateTemplate(actions, 3, QStringLiteral("L_0102")));
    QVERIFY(!box.evaluateTemplate(actions, 1, QStringLiteral("L_0103")));
    QCOMPARE(AutomationEnv::writes(off->deviceDb(), "L_0102"), QStringList());
    QCOMPARE(AutomationEnv::writes(on->deviceDb(), "L_0102"), QStringList());
    QList<Action*> none;
    QVERIFY(box.evaluateTemplate(none, 1, QStringLiteral("L_0102")));
    qDeleteAll(actions);
}

void TestActionBox::profileWithoutWaitsOverThreeKeys()
{
    QList<DeviceDb*> dbs;
    for (int key = 1; key <= 3; ++key) {
        dbs << env->engine(key)->deviceDb();
        QVERIFY(AutomationEnv::add(dbs.last(), "L", 0, 1));
    }
    QPointer<ActionBox> box = newBox({tagged("L", "word", "9", "1", "0")}, {1, 2, 3});
    box->evaluateProfile();
    // Each connection is done once its writes have left, and only then is the next one written.
    const QStringList done{"0:ok", "1:ok", "2:ok"};
    for (int key = 1; key <= 3; ++key) {
        QCOMPARE(run->events, done.mid(0, key - 1));
        QVERIFY(box->isWaiting());
        QCOMPARE(AutomationEnv::writes(dbs.at(key - 1), "L_0100"), QStringList{"word=9"});
        if (key < 3)
            QCOMPARE(AutomationEnv::writes(dbs.at(key), "L_0100"), QStringList());
        send(key);
    }
    QCOMPARE(run->events, (QStringList{"0:ok", "1:ok", "2:ok", "finish"}));
    QVERIFY(!box->isWaiting());
    QVERIFY(box->m_actions.isEmpty());
    QVERIFY(box->m_engineKeys.isEmpty());
    flushDeletes();
    QVERIFY(box.isNull());
}

void TestActionBox::profileDeviceTagOrderAndFailure()
{
    DeviceDb* db = env->engine(1)->deviceDb();
    QStringList order;
    for (auto bt : {QPair<int, int>{1, 0}, {2, 0}, {2, 1}}) {
        Device* d = AutomationEnv::add(db, "L", bt.second, bt.first);
        QVERIFY(d);
        connect(d, &Device::signalAboutToParamWrite, this, [&order, d] { order << d->m_sName; });
    }
    newBox({tagged("L", "word", "3", "1,2", "0-1")}, {1})->evaluateProfile();
    // L_0101 does not exist: the connection fails, the other three are written.
    QCOMPARE(order, (QStringList{"L_0100", "L_0200", "L_0201"}));
    QCOMPARE(run->events, (QStringList{"0:fail", "finish"}));
}

// A text the node's code page lacks would arrive as '?': the template and the profile step fail
// with the refusal, and nothing is queued for the node.
void TestActionBox::textOutsideCp1251FailsItsStep()
{
    const QString text = QString::fromUtf8("Пуск \u2713");
    const QString refusal = "[DeviceDb::writeQuery] The text for 'text' holds a character the node's code page "
                            "cannot carry; nothing is written";
    DeviceDb* db = env->engine(1)->deviceDb();
    QVERIFY(AutomationEnv::add(db, "L", 2, 1));
    QList<Action*> actions{plain("L", "text", Vexo::ASCIIZ, text)};
    ActionBox box;
    QVERIFY(!box.evaluateTemplate(actions, 1, QStringLiteral("L_0102")));
    QCOMPARE(AutomationEnv::writes(db, "L_0102"), QStringList());
    QCOMPARE(env->log->errors, QStringList{refusal});
    qDeleteAll(actions);

    env->log->errors.clear();
    newBox({plain("L", "text", Vexo::ASCIIZ, text, ConditionHelper::DeviceTag, "1", "2")}, {1})->evaluateProfile();
    QCOMPARE(run->events, (QStringList{"0:fail", "finish"}));
    QCOMPARE(AutomationEnv::writes(db, "L_0102"), QStringList());
    QCOMPARE(env->log->errors, QStringList{refusal});
}

void TestActionBox::profileMissingOrUnconnectedKeys()
{
    env->engine(1, false);
    DeviceDb* db = env->engine(2)->deviceDb();
    QVERIFY(AutomationEnv::add(db, "L", 0, 0));
    newBox({tagged("L", "word", "1", "0", "0")}, {1, 99, 2})->evaluateProfile();
    QCOMPARE(run->events, (QStringList{"0:fail", "1:fail"}));
    send(2);
    QCOMPARE(run->events, (QStringList{"0:fail", "1:fail", "2:ok", "finish"}));
}

void TestActionBox::profileEmptyKeys()
{
    QPointer<ActionBox> box = newBox({tagged("L", "word", "1", "0", "0")}, {});
    box->evaluateProfile();
    QCOMPARE(run->events, QStringList{"finish"});
    QVERIFY(box->m_actions.isEmpty());
    // Called again it stays finished.
    box->evaluateProfile();
    QCOMPARE(run->events, QStringList{"finish"});
    flushDeletes();
    QVERIFY(box.isNull());
}

void TestActionBox::profileStages()
{
    DeviceDb* db = env->engine(1)->deviceDb();
    QVERIFY(AutomationEnv::add(db, "SYS", 0, 0));
    QVERIFY(AutomationEnv::add(db, "L", 1, 0));
    QVERIFY(AutomationEnv::add(db, "L", 2, 0));
    ActionBox* box = newBox(
        {plain("L", "add", Vexo::ASCIIZ, "del", ConditionHelper::DeviceTag, "0", "0", ParamHelper::Destroy),
         plain("L", "add", Vexo::ASCIIZ, "new", ConditionHelper::DeviceTag, "0", "0", ParamHelper::Create),
         when("L", "i", "4", "word", "7"), tagged("L", "word", "8", "0", "1")},
        {1});
    box->evaluateProfile();
    QCOMPARE(box->stage(), 2);
    QVERIFY(box->isWaiting());
    QCOMPARE(AutomationEnv::writes(db, "SYS_0000"), QStringList{"cmd=64656c|"});

    db->removeDevice(QStringLiteral("L_0002"));
    QCOMPARE(box->stage(), 1);
    QVERIFY(box->isWaiting());
    QCOMPARE(AutomationEnv::writes(db, "SYS_0000"), (QStringList{"cmd=64656c|", "cmd=6e6577|"}));
    // The device that was deleted is not read.
    Device* fresh = AutomationEnv::add(db, "L", 3, 0);
    QVERIFY(fresh);
    QCOMPARE(box->stage(), 3);
    QVERIFY(box->isWaiting());
    QVERIFY(run->events.isEmpty());

    AutomationEnv::arrive(db, "L_0003", "word", 7);
    QVERIFY(box->isWaiting());
    AutomationEnv::arrive(db, "L_0001", "word", 5);
    QCOMPARE(AutomationEnv::writes(db, "L_0003"), QStringList{"i=4"});
    QCOMPARE(AutomationEnv::writes(db, "L_0001"), QStringList{"word=8"});
    QCOMPARE(box->stage(), 5); // the final writes wait to be sent
    QVERIFY(box->isWaiting());
    QVERIFY(run->events.isEmpty());
    send(1);
    QCOMPARE(run->events, (QStringList{"0:ok", "finish"}));
    QVERIFY(!box->isWaiting());
}

void TestActionBox::profileDeviceCommandNotQueuedFailsAtOnce_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("destroy") << int(ParamHelper::Destroy);
    QTest::newRow("create") << int(ParamHelper::Create);
}

// No system device to carry the command: nothing is queued, so the step does not wait for an
// answer that cannot come; the connection fails at once with one line, the next one still runs.
void TestActionBox::profileDeviceCommandNotQueuedFailsAtOnce()
{
    QFETCH(int, kind);
    DeviceDb* db = env->engine(1)->deviceDb();
    QVERIFY(AutomationEnv::add(db, "L", 1, 0));
    DeviceDb* other = env->engine(2)->deviceDb();
    QVERIFY(AutomationEnv::add(other, "SYS", 0, 0));
    QVERIFY(AutomationEnv::add(other, "L", 1, 0));
    ActionBox* box = newBox(
        {plain("L", "add", Vexo::ASCIIZ, "x", ConditionHelper::DeviceTag, "0", "0", ParamHelper::Execute(kind))},
        {1, 2});
    box->evaluateProfile();
    QCOMPARE(run->events, QStringList{"0:fail"});
    const QString kindName = kind == int(ParamHelper::Destroy) ? "destroy" : "create";
    QCOMPARE(env->log->errors.filter("could not be written"),
             QStringList{QStringLiteral("[ActionBox] The %1 action for 'add' of class 'L' could not be written; "
                                        "the profile fails there")
                             .arg(kindName)});
    QVERIFY(box->isWaiting());
    QCOMPARE(AutomationEnv::writes(other, "SYS_0000"), QStringList{"cmd=78|"});
    // The second connection's node never answers its command.
    box->timeout();
    QCOMPARE(run->events, (QStringList{"0:fail", "1:fail", "finish"}));
}

void TestActionBox::profileDestroyThenRead()
{
    DeviceDb* db = env->engine(1)->deviceDb();
    QVERIFY(AutomationEnv::add(db, "SYS", 0, 0));
    QVERIFY(AutomationEnv::add(db, "L", 1, 0));
    QVERIFY(AutomationEnv::add(db, "L", 2, 0));
    ActionBox* box = newBox(
        {plain("L", "add", Vexo::ASCIIZ, "del", ConditionHelper::DeviceTag, "0", "0", ParamHelper::Destroy),
         when("L", "i", "4", "word", "*")},
        {1});
    box->evaluateProfile();
    QCOMPARE(box->stage(), 2);
    // The read step starts once the device has left the database, so it is not asked for.
    db->removeDevice(QStringLiteral("L_0002"));
    QCOMPARE(box->stage(), 3);
    AutomationEnv::arrive(db, "L_0001", "word", 1);
    QCOMPARE(AutomationEnv::writes(db, "L_0001"), QStringList{"i=4"});
    send(1);
    QCOMPARE(run->events, (QStringList{"0:ok", "finish"}));
}

void TestActionBox::profileReadWaitsForWhatItAsked()
{
    DeviceDb* db = env->engine(1)->deviceDb();
    QVERIFY(AutomationEnv::add(db, "L", 1, 0));
    QVERIFY(AutomationEnv::add(db, "M", 1, 0));
    // Two actions test the same parameter: one read is asked for and awaited.
    ActionBox* box = newBox({when("L", "i", "1", "b0", "1"), when("L", "i", "2", "b0", "1")}, {1});
    box->evaluateProfile();
    QCOMPARE(box->stage(), 3);
    AutomationEnv::arrive(db, "M_0001", "x", 1);    // another device
    AutomationEnv::arrive(db, "L_0001", "text", 0); // another parameter
    QVERIFY(run->events.isEmpty());
    AutomationEnv::arrive(db, "L_0001", "word", 0x3); // the bit arrives with its base word
    QCOMPARE(AutomationEnv::writes(db, "L_0001"), (QStringList{"i=1", "i=2"}));
    send(1);
    QCOMPARE(run->events, (QStringList{"0:ok", "finish"}));
}

void TestActionBox::profileReadWithNothingToAsk()
{
    DeviceDb* db = env->engine(1)->deviceDb();
    QVERIFY(AutomationEnv::add(db, "L", 1, 0));
    // No device of class M, and L has no parameter "none": there is nothing to wait for.
    newBox({when("M", "x", "1", "x", "1"), when("L", "word", "1", "none", "*"),
            tagged("L", "word", "2", "0", "1")},
           {1})
        ->evaluateProfile();
    QCOMPARE(AutomationEnv::writes(db, "L_0001"), QStringList{"word=2"});
    send(1);
    QCOMPARE(run->events, (QStringList{"0:ok", "finish"}));
}

void TestActionBox::profileParamValueConditions()
{
    DeviceDb* db = env->engine(1)->deviceDb();
    for (int t = 1; t <= 4; ++t)
        QVERIFY(AutomationEnv::add(db, "L", t, 0));
    db->getParam(QStringLiteral("L_0001"), QStringLiteral("text"))->readBytes =
        QByteArray("\xcf\xf3\xf1\xea\0zz", 7);
    db->getParam(QStringLiteral("L_0002"), QStringLiteral("i"))->readValue = 0xffffffffu;
    db->getParam(QStringLiteral("L_0003"), QStringLiteral("f"))->readValue =
        ParamCore::fromFloatValueTypecast(0.1f);
    db->getParam(QStringLiteral("L_0004"), QStringLiteral("bytes"))->readBytes = QByteArray("1");
    ActionBox* box = newBox({when("L", "word", "1", "text", QString::fromUtf8("Пуск")),
                             when("L", "word", "2", "i", "4294967295"), when("L", "word", "3", "f", "0.10"),
                             when("L", "word", "4", "f", "0.1*"), when("L", "word", "5", "bytes", "*")},
                            {1});
    box->evaluateProfile();
    QCOMPARE(box->stage(), 3);
    // Every asked parameter reports the value it holds.
    const QStringList names{"text", "i", "f", "bytes"};
    for (int t = 1; t <= 4; ++t) {
        const QString dev = QStringLiteral("L_000%1").arg(t);
        for (const QString& n : names) {
            QVERIFY(run->events.isEmpty());
            Param* p = db->getParam(dev, n);
            p->getDevice()->sendParamHasReadSignal(p);
        }
    }
    QCOMPARE(AutomationEnv::writes(db, "L_0001"), QStringList{"word=1"});
    QCOMPARE(AutomationEnv::writes(db, "L_0002"), QStringList{"word=2"});
    QCOMPARE(AutomationEnv::writes(db, "L_0003"), (QStringList{"word=3", "word=4"}));
    QCOMPARE(AutomationEnv::writes(db, "L_0004"), QStringList()); // byte arrays never match
    send(1);
    QCOMPARE(run->events, (QStringList{"0:ok", "finish"}));
}

// Two boards carry devices of one name: a condition that names base tags writes to those
// boards' devices only; one without them, as files saved before carry, still means every board.
void TestActionBox::profileParamValueOnItsBoards()
{
    DeviceDb* db = env->engine(1)->deviceDb();
    const QStringList devices{"L_0001", "L_0002", "L_0301", "L_0502"};
    for (const QString& dev : devices) {
        QVERIFY(AutomationEnv::add(db, "L", dev.right(2).toInt(), dev.mid(2, 2).toInt()));
        db->getParam(dev, QStringLiteral("text"))->readBytes = QByteArray("eth0");
    }
    const auto onBoards = [](const QString& value, const QString& btag) {
        Action* a = when("L", "word", value, "text", "eth0");
        a->condition->btag = btag;
        return a;
    };
    ActionBox* box =
        newBox({onBoards("1", "0"), onBoards("2", QString()), onBoards("3", "3,5"), onBoards("4", "7")}, {1});
    box->evaluateProfile();
    QCOMPARE(box->stage(), 3);
    for (const QString& dev : devices) {
        Param* p = db->getParam(dev, QStringLiteral("text"));
        p->getDevice()->sendParamHasReadSignal(p);
    }
    QCOMPARE(AutomationEnv::writes(db, "L_0001"), (QStringList{"word=1", "word=2"}));
    QCOMPARE(AutomationEnv::writes(db, "L_0002"), (QStringList{"word=1", "word=2"}));
    QCOMPARE(AutomationEnv::writes(db, "L_0301"), (QStringList{"word=2", "word=3"}));
    QCOMPARE(AutomationEnv::writes(db, "L_0502"), (QStringList{"word=2", "word=3"}));
    QCOMPARE(
        env->log->warnings,
        QStringList{
            "[ActionBox] No device of class 'L' with base tag 7 has text = 'eth0': 'word' is not written"});
    send(1);
    QCOMPARE(run->events, (QStringList{"0:ok", "finish"}));
}

void TestActionBox::profileTimeoutEndsConnection()
{
    DeviceDb* db1 = env->engine(1)->deviceDb();
    DeviceDb* db2 = env->engine(2)->deviceDb();
    for (DeviceDb* db : {db1, db2}) {
        QVERIFY(AutomationEnv::add(db, "SYS", 0, 0));
        QVERIFY(AutomationEnv::add(db, "L", 1, 0));
    }
    // A create the node never answers: nothing to wait for but the timer.
    ActionBox* box = newBox(
        {plain("L", "add", Vexo::ASCIIZ, "x", ConditionHelper::DeviceTag, "0", "0", ParamHelper::Create),
         tagged("L", "word", "1", "0", "1")},
        {1, 2});
    box->evaluateProfile();
    QVERIFY(box->isWaiting());
    box->timeout();
    QCOMPARE(run->events, QStringList{"0:fail"});
    QCOMPARE(AutomationEnv::writes(db1, "L_0001"), QStringList()); // its final writes are not made
    QVERIFY(box->isWaiting());
    box->timeout();
    QCOMPARE(run->events, (QStringList{"0:fail", "1:fail", "finish"}));
    QCOMPARE(AutomationEnv::writes(db2, "L_0001"), QStringList());
    // A stray time-out after the end changes nothing.
    box->timeout();
    QCOMPARE(run->events.size(), 3);
}

// Answers that keep coming keep a read stage alive from window to window; a window without one
// ends it with one line.
void TestActionBox::profileReadWaitGoesOnWhileAnswersCome()
{
    DeviceDb* db = env->engine(1)->deviceDb();
    for (int tag : {1, 2, 3})
        QVERIFY(AutomationEnv::add(db, "L", tag, 0));
    ActionBox* box = newBox({when("L", "i", "4", "word", "7")}, {1});
    box->evaluateProfile();
    QCOMPARE(box->stage(), 3);
    AutomationEnv::arrive(db, "L_0001", "word", 7);
    box->timeout();
    AutomationEnv::arrive(db, "L_0002", "word", 1);
    box->timeout();
    QVERIFY(run->events.isEmpty());
    QCOMPARE(box->stage(), 3);
    QVERIFY(env->log->warnings.isEmpty());
    box->timeout(); // the third device never answers
    QCOMPARE(run->events, (QStringList{"0:fail", "finish"}));
    QCOMPARE(env->log->warnings.size(), 1);
    QVERIFY2(env->log->warnings.first().contains(QLatin1String("127.0.0.1")), qPrintable(env->log->warnings.first()));
    QCOMPARE(AutomationEnv::writes(db, "L_0001"), QStringList());
}

void TestActionBox::profileSendWaitCountsOnlyItsOwnProgress_data()
{
    QTest::addColumn<int>("move"); // what happens in the first window: 0 nothing, 1 items leave, 2 codes come
    QTest::newRow("only scheduler passes") << 0;
    QTest::newRow("one device's writes leave") << 1;
    QTest::newRow("the node gives a code") << 2;
}

// The final writes of a profile wait while they move: their items leave, or the node gives the
// codes they wait for. The scheduler's passes, which come on every tick whether anything of the
// profile moves or not, keep nothing alive.
void TestActionBox::profileSendWaitCountsOnlyItsOwnProgress()
{
    QFETCH(int, move);
    Engine* e = env->engine(1);
    DeviceDb* db = e->deviceDb();
    QVERIFY(AutomationEnv::add(db, "L", 1, 0));
    QVERIFY(AutomationEnv::add(db, "L", 2, 0));
    ActionBox* box = newBox({tagged("L", "word", "3", "0", "1-2")}, {1});
    box->evaluateProfile();
    QCOMPARE(box->stage(), 5);
    const int key = e->nodeAttr()->key();
    Device* first = db->findDevice(QStringLiteral("L_0001"));
    if (move == 1) {
        qDeleteAll(*first->m_pWriteItems);
        delete first->m_pWriteItems;
        first->m_pWriteItems = nullptr;
    } else if (move == 2) {
        db->getParam(QStringLiteral("L_0001"), QStringLiteral("word"))->m_iState = DbEntity::Coded;
    }
    for (int tick = 0; tick < 100; ++tick)
        emit e->signalQueriesSent(key);
    box->timeout();
    if (move == 0) {
        QCOMPARE(run->events, (QStringList{"0:fail", "finish"}));
        QCOMPARE(env->log->warnings.size(), 1);
        return;
    }
    QVERIFY(run->events.isEmpty());
    QCOMPARE(box->stage(), 5);
    // Then nothing moves for a whole window.
    for (int tick = 0; tick < 100; ++tick)
        emit e->signalQueriesSent(key);
    box->timeout();
    QCOMPARE(run->events, (QStringList{"0:fail", "finish"}));
    QCOMPARE(env->log->warnings.size(), 1);
}

void TestActionBox::profileRefusesDeviceActionsWithoutReference()
{
    // An ordinary and an alias record name no device to create or destroy: every connection
    // fails at once, nothing is written, and each action is named once.
    DeviceDb* db1 = env->engine(1)->deviceDb();
    DeviceDb* db2 = env->engine(2)->deviceDb();
    QVERIFY(AutomationEnv::add(db1, "L", 1, 0));
    QVERIFY(AutomationEnv::add(db2, "L", 1, 0));
    ActionBox* box = newBox(
        {plain("L", "word", Vexo::UINT, "1", ConditionHelper::DeviceTag, "0", "0", ParamHelper::Destroy),
         plain("L", "w_alias", Vexo::UINT, "1", ConditionHelper::DeviceTag, "0", "0", ParamHelper::Create),
         tagged("L", "word", "1", "0", "1")},
        {1, 2});
    box->evaluateProfile();
    QCOMPARE(run->events, (QStringList{"0:fail", "1:fail", "finish"}));
    QCOMPARE(env->log->errors,
             (QStringList{"[ActionBox] The destroy action for 'word' of class 'L' is refused: 'word' is not a "
                          "reference record",
                          "[ActionBox] The create action for 'w_alias' of class 'L' is refused: 'w_alias' is not "
                          "a reference record"}));
    for (DeviceDb* db : {db1, db2})
        QCOMPARE(AutomationEnv::writes(db, "L_0001"), QStringList());
}

void TestActionBox::profileWritesDroppedAtDisconnectAreNotDone()
{
    // The first connection goes down before its writes leave: they are dropped, so it is not
    // done; the second one sends them and is.
    Engine* e1 = env->engine(1);
    DeviceDb* db2 = env->engine(2)->deviceDb();
    QVERIFY(AutomationEnv::add(e1->deviceDb(), "L", 1, 0));
    QVERIFY(AutomationEnv::add(db2, "L", 1, 0));
    ActionBox* box = newBox({tagged("L", "word", "3", "0", "1")}, {1, 2});
    box->evaluateProfile();
    QVERIFY(run->events.isEmpty());
    QCOMPARE(AutomationEnv::writes(e1->deviceDb(), "L_0001"), QStringList{"word=3"});
    e1->slotSocketDisconnected();
    QCOMPARE(run->events, QStringList{"0:fail"});
    QCOMPARE(AutomationEnv::writes(db2, "L_0001"), QStringList{"word=3"});
    send(2);
    QCOMPARE(run->events, (QStringList{"0:fail", "1:ok", "finish"}));
}

void TestActionBox::profileEarlierConnectionDoesNotCount()
{
    DeviceDb* db1 = env->engine(1)->deviceDb();
    DeviceDb* db2 = env->engine(2)->deviceDb();
    for (DeviceDb* db : {db1, db2}) {
        QVERIFY(AutomationEnv::add(db, "SYS", 0, 0));
        QVERIFY(AutomationEnv::add(db, "L", 1, 0));
    }
    ActionBox* box = newBox(
        {plain("L", "add", Vexo::ASCIIZ, "x", ConditionHelper::DeviceTag, "0", "0", ParamHelper::Create),
         when("L", "word", "6", "word", "*")},
        {1, 2});
    box->evaluateProfile();
    box->timeout(); // the first connection's create step times out
    QCOMPARE(run->events, QStringList{"0:fail"});
    QCOMPARE(box->stage(), 1);
    // Appends and reads of the first connection mean nothing to the second.
    QVERIFY(AutomationEnv::add(db1, "L", 2, 0));
    AutomationEnv::arrive(db1, "L_0001", "word", 1);
    QCOMPARE(box->stage(), 1);
    QVERIFY(AutomationEnv::add(db2, "L", 2, 0));
    QCOMPARE(box->stage(), 3);
    AutomationEnv::arrive(db1, "L_0001", "word", 1);
    AutomationEnv::arrive(db1, "L_0002", "word", 1);
    QCOMPARE(box->stage(), 3);
    AutomationEnv::arrive(db2, "L_0001", "word", 1);
    AutomationEnv::arrive(db2, "L_0002", "word", 1);
    QCOMPARE(AutomationEnv::writes(db1, "L_0001"), QStringList());
    QCOMPARE(AutomationEnv::writes(db2, "L_0002"), QStringList{"word=6"});
    send(1); // the other connection's pass means nothing here
    QCOMPARE(run->events, QStringList{"0:fail"});
    send(2);
    QCOMPARE(run->events, (QStringList{"0:fail", "1:ok", "finish"}));
}

void TestActionBox::profileDeviceGoneDuringReadWait()
{
    DeviceDb* db = env->engine(1)->deviceDb();
    QVERIFY(AutomationEnv::add(db, "L", 1, 0));
    QVERIFY(AutomationEnv::add(db, "L", 2, 0));
    ActionBox* box = newBox({when("L", "word", "6", "word", "*")}, {1});
    box->evaluateProfile();
    QCOMPARE(box->stage(), 3);
    db->removeDevice(QStringLiteral("L_0002"));
    flushDeletes();
    AutomationEnv::arrive(db, "L_0001", "word", 1);
    QVERIFY(box->isWaiting()); // the lost answer is never taken for another
    box->timeout(); // the answer that came keeps the stage for one more window
    QVERIFY(run->events.isEmpty());
    box->timeout();
    QCOMPARE(run->events, (QStringList{"0:fail", "finish"}));
    QCOMPARE(AutomationEnv::writes(db, "L_0001"), QStringList());
}

void TestActionBox::profileEngineGoneDuringWait_data()
{
    QTest::addColumn<int>("how"); // 0 deleted, 1 replaced under the same key, 2 disconnected
    QTest::newRow("deleted") << 0;
    QTest::newRow("replaced") << 1;
    QTest::newRow("disconnected") << 2;
}

void TestActionBox::profileEngineGoneDuringWait()
{
    QFETCH(int, how);
    Engine* e = env->engine(1);
    DeviceDb* db = e->deviceDb();
    QVERIFY(AutomationEnv::add(db, "SYS", 0, 0));
    QVERIFY(AutomationEnv::add(db, "L", 1, 0));
    ActionBox* box = newBox(
        {plain("L", "add", Vexo::ASCIIZ, "x", ConditionHelper::DeviceTag, "0", "0", ParamHelper::Create),
         tagged("L", "word", "1", "0", "1")},
        {1});
    box->evaluateProfile();
    QCOMPARE(box->stage(), 1);
    if (how == 2) {
        e->slotSocketDisconnected();
        QVERIFY(AutomationEnv::add(db, "L", 2, 0)); // the awaited append comes, the link is gone
    } else {
        QVERIFY(env->box->deleteEngine(1));
        flushDeletes();
        if (how == 1) {
            Engine* other = env->engine(1);
            QVERIFY(AutomationEnv::add(other->deviceDb(), "L", 1, 0));
        }
        box->timeout();
    }
    QCOMPARE(run->events, (QStringList{"0:fail", "finish"}));
    if (Engine* now = env->box->getEngine(1))
        QCOMPARE(AutomationEnv::writes(now->deviceDb(), "L_0001"), QStringList());
}

void TestActionBox::profileWarnings()
{
    DeviceDb* db = env->engine(1)->deviceDb();
    QVERIFY(AutomationEnv::add(db, "L", 1, 0));
    QTest::ignoreMessage(
        QtWarningMsg,
        "Ограничение: действия создающие устройства не могут быть с условием по значению параметра");
    ActionBox* box = newBox({plain("L", "add", Vexo::ASCIIZ, "x", ConditionHelper::ParamValue, "word", "1",
                                   ParamHelper::Destroy)},
                            {1});
    box->evaluateProfile();
    // The destroy action is not written; the step waits with nothing to count.
    QCOMPARE(AutomationEnv::writes(db, "SYS_0000"), QStringList());
    QVERIFY(box->isWaiting());
    box->timeout();
    QCOMPARE(run->events, (QStringList{"0:fail", "finish"}));

    // A plain action whose condition is neither kind is only reported.
    QTest::ignoreMessage(QtWarningMsg, "incorrect condition type");
    delete run;
    newBox({plain("L", "word", Vexo::UINT, "1", ConditionHelper::None)}, {1})->evaluateProfile();
    QCOMPARE(run->events, (QStringList{"0:ok", "finish"}));
    QCOMPARE(AutomationEnv::writes(db, "L_0001"), QStringList());
}

void TestActionBox::waitInterval()
{
    ActionBox box;
    QCOMPARE(box.waitInterval(), 5000);
    box.setWaitInterval(20);
    QCOMPARE(box.waitInterval(), 20);
    QVERIFY(!box.isWaiting());
    box.timeout(); // not waiting: nothing happens
    QCOMPARE(box.stage(), 0);
}

QTEST_GUILESS_MAIN(TestActionBox)
#include "tst_actionbox.moc"
