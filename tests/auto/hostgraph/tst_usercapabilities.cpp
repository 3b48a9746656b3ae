#include "hostgraphenv.h"
#include "saxuserlistparser.h"
#include "usercapabilities.h"

#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

namespace
{
// Stands in for the kernel's Russian translation of the two built-in names.
class BuiltInNames : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char* disambiguation = nullptr,
                      int n = -1) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "UserCapabilities") != 0)
            return QString();
        if (qstrcmp(source, "Administrator") == 0)
            return QStringLiteral("Администратор");
        if (qstrcmp(source, "--Undefined--") == 0)
            return QStringLiteral("-- Не определён --");
        return QString();
    }
    bool isEmpty() const override { return false; }
};

typedef QPair<QString, QString> Pair;
} // namespace

class TstUserCapabilities : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void freshObjectHoldsNothing();
    void capabilityChecks_data();
    void capabilityChecks();
    void capabilitiesLists();
    void setCurrentUser();
    void setDefaultUser();
    void builtInUsersAreKeysNotTranslations();
    void sampleUsers();

private:
    void fillOpAndEng();

    UserCapabilities* m_caps = nullptr;
    RecordingLog* m_log = nullptr;
};

void TstUserCapabilities::init()
{
    m_log = new RecordingLog;
    share::pLog = m_log;
    m_caps = new UserCapabilities;
}

void TstUserCapabilities::cleanup()
{
    delete m_caps;
    share::pLog = nullptr;
    delete m_log;
}

void TstUserCapabilities::fillOpAndEng()
{
    m_caps->addUser("op");
    m_caps->append("op", Pair("a", "A"));
    m_caps->addUser("eng");
    m_caps->append("eng", Pair("a", "A"));
    m_caps->append("eng", Pair("b", "B"));
    m_caps->append("stranger", Pair("c", "C"));
}

void TstUserCapabilities::freshObjectHoldsNothing()
{
    QVERIFY(m_caps->getCurrentUser().isEmpty());
    QCOMPARE(m_caps->getDefaultUser(), UserCapabilities::undefinedUserKey());
    QVERIFY(!m_caps->checkForCapability("board_management"));
    QVERIFY(m_caps->getUsersList().isEmpty());
    QStringList texts;
    m_caps->getCapabilitiesList(UserCapabilities::administratorKey(), texts);
    QVERIFY(texts.isEmpty());
    QCOMPARE(m_caps->m_mapPasswords.keys(), QStringList() << UserCapabilities::administratorKey());
    QVERIFY(m_caps->m_mapPasswords.value(UserCapabilities::administratorKey()).isEmpty());
}

void TstUserCapabilities::capabilityChecks_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("held");

    const QString admin = UserCapabilities::administratorKey();
    const QString undefined = UserCapabilities::undefinedUserKey();
    QTest::newRow("eng b") << "eng"
                           << "b" << true;
    QTest::newRow("eng a") << "eng"
                           << "a" << true;
    QTest::newRow("op b") << "op"
                          << "b" << false;
    QTest::newRow("op a") << "op"
                          << "a" << true;
    QTest::newRow("op other case") << "op"
                                   << "A" << false;
    QTest::newRow("admin anything") << admin << "zroau_board_management" << true;
    QTest::newRow("undefined a") << undefined << "a" << false;
}

void TstUserCapabilities::capabilityChecks()
{
    QFETCH(QString, user);
    QFETCH(QString, key);
    QFETCH(bool, held);
    fillOpAndEng();
    QVERIFY(m_caps->setCurrentUser(user));
    QCOMPARE(m_caps->checkForCapability(key), held);
}

void TstUserCapabilities::capabilitiesLists()
{
    fillOpAndEng();
    QCOMPARE(m_caps->getUsersList(), (QStringList{"eng", "op"}));
    QStringList texts{"B"};
    m_caps->getCapabilitiesList(UserCapabilities::administratorKey(), texts);
    QCOMPARE(texts, (QStringList{"B", "A"}));
    texts.clear();
    m_caps->getCapabilitiesList(UserCapabilities::administratorKey(), texts);
    QCOMPARE(texts, (QStringList{"A", "B"}));
    texts.clear();
    m_caps->append("op", Pair("a", "A"));
    m_caps->getCapabilitiesList("op", texts);
    QCOMPARE(texts, (QStringList{"A", "A"}));
    texts.clear();
    m_caps->getCapabilitiesList(UserCapabilities::undefinedUserKey(), texts);
    m_caps->getCapabilitiesList("stranger", texts);
    QVERIFY(texts.isEmpty());

    // A user named again starts afresh.
    m_caps->addUser("eng");
    m_caps->getCapabilitiesList("eng", texts);
    QVERIFY(texts.isEmpty());
    m_caps->clear();
    QVERIFY(m_caps->getUsersList().isEmpty());
    QVERIFY(m_caps->getDefaultUser().isEmpty());
    QVERIFY(m_caps->m_mapPasswords.contains(UserCapabilities::administratorKey()));
}

void TstUserCapabilities::setCurrentUser()
{
    fillOpAndEng();
    QSignalSpy changed(m_caps, &UserCapabilities::signalChangeCurrentUser);
    QVERIFY(!m_caps->setCurrentUser("stranger"));
    QVERIFY(m_caps->getCurrentUser().isEmpty());
    QCOMPARE(changed.count(), 0);
    QVERIFY(m_caps->setCurrentUser("op"));
    QCOMPARE(changed.count(), 1);
    QVERIFY(m_caps->setCurrentUser("op"));
    QCOMPARE(changed.count(), 1);
    QVERIFY(m_caps->setCurrentUser(UserCapabilities::undefinedUserKey()));
    QCOMPARE(changed.count(), 2);
    QVERIFY(m_caps->setCurrentUser(UserCapabilities::administratorKey()));
    QCOMPARE(changed.count(), 3);
    QCOMPARE(m_caps->getCurrentUser(), UserCapabilities::administratorKey());
}

void TstUserCapabilities::setDefaultUser()
{
    fillOpAndEng();
    QVERIFY(m_caps->setCurrentUser("op"));
    QVERIFY(m_caps->setDefaultUser("eng"));
    QCOMPARE(m_caps->getDefaultUser(), QStringLiteral("eng"));
    QVERIFY(m_caps->setDefaultUser(UserCapabilities::administratorKey()));
    QVERIFY(m_caps->getDefaultUser().isEmpty());
    QVERIFY(m_caps->setDefaultUser(UserCapabilities::undefinedUserKey()));
    QCOMPARE(m_caps->getDefaultUser(), UserCapabilities::undefinedUserKey());
    QVERIFY(!m_caps->setDefaultUser("stranger"));
    QCOMPARE(m_caps->getDefaultUser(), UserCapabilities::undefinedUserKey());
    QCOMPARE(m_caps->getCurrentUser(), QStringLiteral("op"));
}

void TstUserCapabilities::builtInUsersAreKeysNotTranslations()
{
    BuiltInNames names;
    QVERIFY(QCoreApplication::installTranslator(&names));
    const QString admin = UserCapabilities::administratorKey();
    QCOMPARE(admin, QStringLiteral("Administrator"));
    QCOMPARE(UserCapabilities::displayName(admin), QStringLiteral("Администратор"));
    QCOMPARE(UserCapabilities::displayName(UserCapabilities::undefinedUserKey()),
             QStringLiteral("-- Не определён --"));
    QCOMPARE(UserCapabilities::displayName("op"), QStringLiteral("op"));

    // A listed user that carries the administrator's shown name is an ordinary user.
    fillOpAndEng();
    m_caps->addUser(QStringLiteral("Администратор"));
    m_caps->append(QStringLiteral("Администратор"), Pair("a", "A"));
    QVERIFY(m_caps->setCurrentUser(QStringLiteral("Администратор")));
    QVERIFY(m_caps->checkForCapability("a"));
    QVERIFY(!m_caps->checkForCapability("b"));

    // The administrator is chosen by key, and stays so whatever the language.
    QVERIFY(m_caps->setCurrentUser(admin));
    QVERIFY(m_caps->checkForCapability("b"));
    QCoreApplication::removeTranslator(&names);
    QVERIFY(m_caps->checkForCapability("b"));
    QCOMPARE(m_caps->getCurrentUser(), admin);

    // A user list entry under the administrator's key gains nothing of its own and is not
    // listed beside the built-in administrator.
    m_caps->addUser(admin);
    m_caps->append(admin, Pair("x", "X"));
    QVERIFY(!m_caps->getUsersList().contains(admin));
    QVERIFY(m_caps->checkForCapability("anything"));
}

void TstUserCapabilities::sampleUsers()
{
    const QString path = QStringLiteral(SAMPLE_DIR "/xml_users/users.xml");
    QVERIFY(SaxUserListParser::parseFile(path, m_caps));
    QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->errors().join('\n')));
    QCOMPARE(m_caps->getUsersList(), (QStringList{"engineer", "operator", "service_engineer"}));
    QCOMPARE(m_caps->getCurrentUser(), UserCapabilities::undefinedUserKey());
    const QStringList keys{"dslam_management",     "shdsl_link_management", "dolk_line_management",
                           "board_management",     "etcnet_management",     "zorau_dolk_line_switch",
                           "zorau_eth_management", "zorau_ak_measure",      "zroau_board_management"};
    QVERIFY(m_caps->setCurrentUser("engineer"));
    for (const QString& key : keys)
        QVERIFY2(m_caps->checkForCapability(key), qPrintable(key));
    QVERIFY(m_caps->setCurrentUser("operator"));
    QVERIFY(!m_caps->checkForCapability("board_management"));
    QVERIFY(!m_caps->checkForCapability("dslam_management"));
    QVERIFY(m_caps->setCurrentUser("service_engineer"));
    QVERIFY(m_caps->checkForCapability("board_management"));
    QVERIFY(!m_caps->checkForCapability("etcnet_management"));
}

QTEST_GUILESS_MAIN(TstUserCapabilities)
#include "tst_usercapabilities.moc"
