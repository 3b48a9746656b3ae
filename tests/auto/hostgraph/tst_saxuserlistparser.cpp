#include "hostgraphenv.h"
#include "saxuserlistparser.h"
#include "usercapabilities.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QXmlInputSource>
#include <QXmlSimpleReader>
#include <QtTest>

namespace
{
const QRegularExpression
    kConsumerStop(QStringLiteral("^Error \\[\\d+, \\d+\\]: error triggered by consumer \\(file (.*)\\)$"));
}

class TstSaxUserListParser : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void refusals_data();
    void refusals();
    void malformedXml();
    void acceptedEdgeCases();
    void twoFilesAddUp();
    void targetMissing();

private:
    QString write(const QString& name, const QByteArray& document);
    QStringList keysOf(const QString& user) const;

    QTemporaryDir m_dir;
    RecordingLog* m_log = nullptr;
    UserCapabilities* m_caps = nullptr;
};

void TstSaxUserListParser::init()
{
    QVERIFY(m_dir.isValid());
    m_log = new RecordingLog;
    share::pLog = m_log;
    m_caps = new UserCapabilities;
}

void TstSaxUserListParser::cleanup()
{
    delete m_caps;
    share::pLog = nullptr;
    delete m_log;
}

QString TstSaxUserListParser::write(const QString& name, const QByteArray& document)
{
    const QString path = m_dir.path() + QLatin1Char('/') + name;
    if (!writeFile(path, document))
        return QString();
    return path;
}

QStringList TstSaxUserListParser::keysOf(const QString& user) const
{
    QStringList keys;
    for (const auto& permission : m_caps->m_mapPermissions.value(user))
        keys << permission.first;
    return keys;
}

void TstSaxUserListParser::refusals_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("error"); // "@" stands for the file name
    QTest::addColumn<QStringList>("users");
    QTest::addColumn<QStringList>("engKeys");

    QTest::newRow("user at the top") << QByteArray("<user name=\"eng\"/>")
                                     << "Unexpected tag 'user' in file '@'" << QStringList() << QStringList();
    QTest::newRow("users element")
        << QByteArray("<userslist><user name=\"eng\"><permission>a</permission></user><users/></userslist>")
        << "Unknown tag 'users' in file '@'" << QStringList{"eng"} << QStringList{"a"};
    QTest::newRow("blank permission")
        << QByteArray("<userslist><user name=\"eng\"><permission>a</permission><permission>  </permission>"
                      "<permission>b</permission></user></userslist>")
        << "'permission' tag has empty value for user 'eng' in '@'" << QStringList{"eng"} << QStringList{"a"};
    QTest::newRow("permission outside a user")
        << QByteArray("<userslist><permission>a</permission></userslist>")
        << "Unexpected tag 'permission' in file '@'" << QStringList() << QStringList();
    QTest::newRow("user in user")
        << QByteArray("<userslist><user name=\"eng\"><user name=\"op\"/></user></userslist>")
        << "Unexpected tag 'user' in file '@'" << QStringList{"eng"} << QStringList();
    QTest::newRow("second list") << QByteArray("<userslist><userslist/></userslist>")
                                 << "Unexpected tag 'userslist' in file '@'" << QStringList()
                                 << QStringList();
}

void TstSaxUserListParser::refusals()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, error);
    QFETCH(QStringList, users);
    QFETCH(QStringList, engKeys);

    const QString path = write("list.xml", document);
    QVERIFY(m_caps->setCurrentUser(UserCapabilities::administratorKey()));
    QVERIFY(!SaxUserListParser::parseFile(path, m_caps));
    QStringList logged = m_log->errors();
    QCOMPARE(logged.size(), 2);
    const QRegularExpressionMatch fatal = kConsumerStop.match(logged.takeLast());
    QVERIFY(fatal.hasMatch());
    QCOMPARE(fatal.captured(1), path);
    QCOMPARE(logged.at(0), error.replace('@', path));
    QCOMPARE(m_caps->getUsersList(), users);
    QCOMPARE(keysOf("eng"), engKeys);
    // The document end is never reached: the current user stays.
    QCOMPARE(m_caps->getCurrentUser(), UserCapabilities::administratorKey());
    QVERIFY(!m_log->has("M Parsing for '" + path + "' is done successfull"));
}

void TstSaxUserListParser::malformedXml()
{
    const QString path = write("broken.xml", "<userslist><user name=\"eng\"><permission>a</permission>");
    QVERIFY(!SaxUserListParser::parseFile(path, m_caps));
    QCOMPARE(m_log->errors().size(), 1);
    QVERIFY(m_log->errors().at(0).startsWith("Error ["));
    QVERIFY(m_log->errors().at(0).endsWith("(file " + path + ")"));
    QCOMPARE(keysOf("eng"), QStringList{"a"});

    m_log->lines.clear();
    QVERIFY(!SaxUserListParser::parseFile(path + ".absent", m_caps));
    QCOMPARE(m_log->errors(), QStringList() << "File not found: " + path + ".absent");
}

void TstSaxUserListParser::acceptedEdgeCases()
{
    const QString path = write(
        "users.xml", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<userslist>\n"
                     "  <user name=\"eng\">\n"
                     "    <permission translation=\"\xD0\xE0\xE7\xF0\xE5\xF8\xE5\xED\xEE\"> a </permission>\n"
                     "    <permission translation=\"none\"/>\n"
                     "    <permission>b</permission>\n"
                     "    <permission translation=\"split\">c<!-- cut -->d</permission>\n"
                     "  </user>\n"
                     "  <user><permission translation=\"T\">n</permission></user>\n"
                     "  <user name=\"op\"><permission>x</permission></user>\n"
                     "  <user name=\"op\"><permission>y</permission></user>\n"
                     "  <user name=\"Administrator\"><permission>z</permission></user>\n"
                     "</userslist>\n");
    m_caps->m_mapPasswords.insert("op", "digest");
    QSignalSpy changed(m_caps, &UserCapabilities::signalChangeCurrentUser);
    QVERIFY(SaxUserListParser::parseFile(path, m_caps));
    QVERIFY(m_log->errors().isEmpty());
    QVERIFY(m_log->has("M Parsing for '" + path + "' is done successfull"));
    QCOMPARE(keysOf("eng"), (QStringList{"a", "b", "c", "d"}));
    const auto eng = m_caps->m_mapPermissions.value("eng");
    QCOMPARE(eng.at(0).second, QStringLiteral("Разрешено"));
    QVERIFY(eng.at(1).second.isEmpty());
    QCOMPARE(eng.at(2).second, QStringLiteral("split"));
    QCOMPARE(eng.at(3).second, QStringLiteral("split"));
    QCOMPARE(keysOf(""), QStringList{"n"});
    QCOMPARE(keysOf("op"), QStringList{"y"});
    QVERIFY(m_caps->m_mapPasswords.value("op").isEmpty());
    QVERIFY(keysOf("Administrator").isEmpty());
    // The default user becomes current without a change signal.
    QCOMPARE(m_caps->getCurrentUser(), UserCapabilities::undefinedUserKey());
    QCOMPARE(changed.count(), 0);
}

void TstSaxUserListParser::twoFilesAddUp()
{
    const QString first =
        write("one.xml", "<userslist><user name=\"eng\"><permission>a</permission></user></userslist>");
    const QString second =
        write("two.xml", "<userslist><user name=\"op\"><permission>b</permission></user></userslist>");
    QVERIFY(m_caps->setDefaultUser(UserCapabilities::undefinedUserKey()));
    QVERIFY(SaxUserListParser::parseFile(first, m_caps));
    QVERIFY(m_caps->setDefaultUser("eng"));
    QVERIFY(SaxUserListParser::parseFile(second, m_caps));
    QCOMPARE(m_caps->getUsersList(), (QStringList{"eng", "op"}));
    QCOMPARE(m_caps->getCurrentUser(), QStringLiteral("eng"));
    QVERIFY(m_caps->checkForCapability("a"));
    QVERIFY(!m_caps->checkForCapability("b"));
}

void TstSaxUserListParser::targetMissing()
{
    QByteArray document = "<userslist/>";
    QBuffer buffer(&document);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QXmlInputSource source(&buffer);
    QXmlSimpleReader reader;
    SaxUserListParser parser("mem.xml", nullptr);
    reader.setContentHandler(&parser);
    reader.setErrorHandler(&parser);
    QVERIFY(!reader.parse(&source));
    QCOMPARE(m_log->errors().size(), 2);
    QCOMPARE(m_log->errors().at(0), QStringLiteral("User Capabilities object is not set for parsing"));
    QVERIFY(kConsumerStop.match(m_log->errors().at(1)).hasMatch());
}

QTEST_GUILESS_MAIN(TstSaxUserListParser)
#include "tst_saxuserlistparser.moc"
