#include "action.h"
#include "configsaving.h"
#include "device.h"
#include "param.h"

#include <QtTest>

#include <memory>

class tst_ConfigSaving : public QObject
{
    Q_OBJECT

private:
    // A device of class "xdsl", tag 2, base tag 1, with one parameter of the given kind.
    static std::unique_ptr<Device> makeDevice(Vexo::ParamType type, quint32 value, const QByteArray& bytes)
    {
        auto device = std::make_unique<Device>(0, 0, nullptr);
        device->m_sClassName = QStringLiteral("xdsl");
        device->m_sName = QStringLiteral("xdsl_0102");
        device->m_iTag = 2;
        device->m_iBaseTag = 1;
        auto* p = new Param(device.get());
        p->m_sName = QStringLiteral("mode");
        p->name = p->m_sName;
        p->type = type;
        p->readValue = value;
        p->readBytes = bytes;
        device->m_mapParams.insert(p->m_sName, p);
        device->m_listParams.append(p);
        return device;
    }

private slots:
    void actionFields_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");

        QTest::newRow("uint") << int(Vexo::UINT) << quint32(42) << QByteArray() << "42";
        QTest::newRow("int is the unsigned word")
            << int(Vexo::INT) << ParamCore::fromIntValueTypecast(-5) << QByteArray() << "4294967291";
        QTest::newRow("asciiz") << int(Vexo::ASCIIZ) << quint32(7) << QByteArray("eth0") << "eth0";
        QTest::newRow("asciiz stops at its zero")
            << int(Vexo::ASCIIZ) << quint32(0) << QByteArray("abc\0zz", 6) << "abc";
        QTest::newRow("asciiz cp1251")
            << int(Vexo::ASCIIZ) << quint32(0) << QByteArray("\xd3\xe7\xe5\xeb") << QStringLiteral("Узел");
        QTest::newRow("float") << int(Vexo::FLOAT) << ParamCore::fromFloatValueTypecast(1.5f) << QByteArray()
                               << "";
        QTest::newRow("byte array") << int(Vexo::BYTE_ARRAY) << quint32(3) << QByteArray("\x01\x02") << "";
        QTest::newRow("file") << int(Vexo::FILE) << quint32(0) << QByteArray("a.bin") << "";
    }

    void actionFields()
    {
        QFETCH(int, type);
        QFETCH(quint32, value);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);

        auto device = makeDevice(Vexo::ParamType(type), value, bytes);
        std::unique_ptr<Action> action(kit::wrapParm(device.get(), QStringLiteral("mode")));
        QVERIFY(action);
        QVERIFY(action->device && action->param && action->condition);
        QCOMPARE(action->device->className, QStringLiteral("xdsl"));
        QCOMPARE(action->condition->type, int(ConditionHelper::DeviceTag));
        QCOMPARE(action->condition->tag, QStringLiteral("2"));
        QCOMPARE(action->condition->btag, QStringLiteral("1"));
        QCOMPARE(action->param->execute, int(ParamHelper::Plain));
        QCOMPARE(int(action->param->type), type);
        QCOMPARE(action->param->name, QStringLiteral("mode"));
        QCOMPARE(action->param->value, expected);
        QVERIFY(!action->param->value.isNull() || expected.isEmpty());
    }

    void staticFormIsTheSame()
    {
        auto device = makeDevice(Vexo::UINT, 9, QByteArray());
        std::unique_ptr<Action> action(kit::ConfigSaving::wrapParm(device.get(), QStringLiteral("mode")));
        QVERIFY(action);
        QCOMPARE(action->param->value, QStringLiteral("9"));
    }

    // A parameter the board's class lacks, or no device, gives no action instead of a crash.
    void missingGivesNull()
    {
        auto device = makeDevice(Vexo::UINT, 1, QByteArray());
        QCOMPARE(kit::wrapParm(device.get(), QStringLiteral("absent")), nullptr);
        QCOMPARE(kit::wrapParm(nullptr, QStringLiteral("mode")), nullptr);
    }
};

QTEST_GUILESS_MAIN(tst_ConfigSaving)
#include "tst_configsaving.moc"
