#include "deviceclass.h"
#include "paramclass.h"
#include "recordinglog.h"
#include "share.h"

#include <QtTest>

class TestDeviceClass : public QObject
{
    Q_OBJECT
private:
    RecordingLog m_log;

    static ParamClass* makeParam(const QString& name, int dim = 1)
    {
        auto* p = new ParamClass;
        p->name = name;
        p->dim = dim;
        return p;
    }
    static ParamClass* makeVirtual(const QString& name, const QString& script)
    {
        auto* p = new ParamClass;
        p->name = name;
        p->isVirtual = true;
        p->script = script;
        p->args.insert("x", "src");
        return p;
    }

private slots:
    void initTestCase() { share::pLog = &m_log; }
    void cleanupTestCase() { share::pLog = nullptr; }
    void init() { m_log.lines.clear(); }

    void newClassHasPlaceholderOnly()
    {
        DeviceClass cls;
        QCOMPARE(cls.paramClasses.size(), 1);
        ParamClass* alarm = cls.paramClassMap.value("alarm");
        QCOMPARE(cls.paramClasses.at(0), alarm);
        QVERIFY(alarm->isVirtual && alarm->isPlaceholder);
        QCOMPARE(alarm->type, Vexo::INT);
        QCOMPARE(alarm->access, 1);
        QCOMPARE(alarm->parent(), &cls);
        QVERIFY(m_log.lines.isEmpty());
    }

    void keysOfPlainAndArrayParams()
    {
        DeviceClass cls;
        cls.name = "C";
        ParamClass* arr = makeParam("p", 4);
        ParamClass* plain = makeParam("p");
        ParamClass* two = makeParam("q", 2);
        QVERIFY(cls.appendParamClass(arr));
        QVERIFY(cls.appendParamClass(plain));
        QVERIFY(cls.appendParamClass(two));
        QCOMPARE(cls.paramClassMap.value("p[]"), arr);
        QCOMPARE(cls.paramClassMap.value("p"), plain);
        QCOMPARE(cls.paramClassMap.value("q[]"), two);
        QVERIFY(!cls.paramClassMap.contains("q"));
        QCOMPARE(arr->parent(), &cls);

        ParamClass dup;
        dup.name = "p";
        dup.dim = 3;
        QVERIFY(!cls.appendParamClass(&dup));
        QCOMPARE(m_log.lines, QStringList{"E: Param class 'p[]' already exists in device class 'C'."});
        QCOMPARE(dup.parent(), nullptr); // the caller keeps a refused record
        QCOMPARE(cls.paramClasses.size(), 4);
        QVERIFY(!cls.appendParamClass(nullptr));
    }

    void virtualParamsFillPlaceholderOrAppend()
    {
        DeviceClass cls;
        QVERIFY(cls.appendParamClass(makeParam("a")));

        ParamClass* alarm = cls.paramClasses.at(0);
        std::unique_ptr<ParamClass> fill(makeVirtual("alarm", "return x;"));
        fill->type = Vexo::ASCIIZ;
        fill->access = 3;
        QVERIFY(cls.setVirtualParamClass(fill.get()));
        QCOMPARE(cls.paramClasses.size(), 2);
        QCOMPARE(cls.paramClasses.at(0), alarm);
        QVERIFY(!alarm->isPlaceholder);
        QCOMPARE(alarm->script, QStringLiteral("return x;"));
        QCOMPARE(alarm->args.value("x"), QStringLiteral("src"));
        QCOMPARE(alarm->type, Vexo::INT); // the placeholder keeps its own type and access
        QCOMPARE(alarm->access, 1);
        QVERIFY(fill->parent() == nullptr); // never taken over

        std::unique_ptr<ParamClass> again(makeVirtual("alarm", "return 0;"));
        QVERIFY(!cls.setVirtualParamClass(again.get()));
        QCOMPARE(m_log.lines, QStringList{"E: Virtual param class with name 'alarm' is already setted"});
        QCOMPARE(alarm->script, QStringLiteral("return x;"));

        std::unique_ptr<ParamClass> fresh(makeVirtual("v", "return 1;"));
        fresh->type = Vexo::FLOAT;
        fresh->humanName = "not carried";
        fresh->dim = 3;
        QVERIFY(cls.setVirtualParamClass(fresh.get()));
        ParamClass* v = cls.paramClasses.last();
        QCOMPARE(cls.paramClassMap.value("v"), v);
        QVERIFY(v != fresh.get());
        QVERIFY(v->isVirtual && !v->isPlaceholder);
        QCOMPARE(v->type, Vexo::INT);
        QCOMPARE(v->access, 1);
        QCOMPARE(v->dim, 1);
        QVERIFY(v->humanName.isEmpty());
        QCOMPARE(v->script, QStringLiteral("return 1;"));
        QCOMPARE(v->parent(), &cls);
    }

    void refusedVirtualParams()
    {
        DeviceClass cls;
        QVERIFY(cls.appendParamClass(makeParam("plain")));
        ParamClass notVirtual;
        notVirtual.name = "n";
        QVERIFY(!cls.setVirtualParamClass(&notVirtual));
        QCOMPARE(m_log.lines, QStringList{"E: Param class with name 'n' is not virtual"});

        // A script on an ordinary parameter would never run: refused instead of silently kept.
        m_log.lines.clear();
        std::unique_ptr<ParamClass> onPlain(makeVirtual("plain", "return 1;"));
        QVERIFY(!cls.setVirtualParamClass(onPlain.get()));
        QCOMPARE(m_log.lines, QStringList{"E: Virtual param class with name 'plain' is already setted"});
        QVERIFY(cls.paramClassMap.value("plain")->script.isEmpty());
        QCOMPARE(cls.paramClasses.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestDeviceClass)
#include "tst_deviceclass.moc"
