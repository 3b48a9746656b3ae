#include "clienttranslators.h"
#include "editpassword.h"
#include "usercapabilities.h"
#include "userselectdlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

#include <memory>

// A new password as a user types it in the change dialog of the user selection, in Russian as
// the client runs.
class tst_EditPassword : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void newPasswordCharacters_data();
    void newPasswordCharacters();
    void shortStoredDigestStillOpens();

private:
    std::unique_ptr<ClientTranslators> m_translators;
};

void tst_EditPassword::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    m_translators.reset(new ClientTranslators(qApp));
}

void tst_EditPassword::newPasswordCharacters_data()
{
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("refused"); // the dialog's word; empty when the password is taken
    const QString latin = QStringLiteral("Пароль может содержать только латинские символы (Latin-1).");
    const QString weak = QStringLiteral("Этот пароль использовать нельзя. Выберите другой.");
    // Its digest would be MD5 of "??????": any six Cyrillic letters would open the account.
    QTest::newRow("Cyrillic") << QStringLiteral("секрет") << latin;
    QTest::newRow("one Cyrillic letter among Latin") << QStringLiteral("secreт") << latin;
    QTest::newRow("euro sign") << QStringLiteral("pass€") << latin;
    QTest::newRow("Latin-1 letters") << QString::fromLatin1("n\xe9w pass\xff") << QString();
    QTest::newRow("plain ASCII") << QStringLiteral("new pass") << QString();
    // The digest ends before the MD5's first zero byte: stored in 1 byte, "pw18" is matched by
    // one password in 65536 ("x29453" is one); in 7 bytes, still shorter than the rule.
    QTest::newRow("1-byte digest") << QStringLiteral("pw18") << weak;
    QTest::newRow("empty digest") << QStringLiteral("p1284") << weak;
    QTest::newRow("empty password, 5-byte digest: no secret, taken") << QString() << QString();
    QTest::newRow("7-byte digest") << QStringLiteral("p263") << weak;
    QTest::newRow("8-byte digest") << QStringLiteral("p17") << QString();
}

void tst_EditPassword::newPasswordCharacters()
{
    QFETCH(QString, fresh);
    QFETCH(QString, refused);
    const bool taken = refused.isEmpty();

    UserCapabilities caps;
    caps.addUser(QStringLiteral("engineer"));
    caps.m_mapPasswords[QStringLiteral("engineer")] = EditPassword::digest(QStringLiteral("old"));
    caps.setCurrentUser(QStringLiteral("engineer"));
    const QString before = caps.m_mapPasswords.value(QStringLiteral("engineer"));

    UserSelectDlg dlg(&caps);
    dlg.setMessageTimeout(0);
    auto* combo = dlg.findChild<QComboBox*>(QStringLiteral("users"));
    combo->setCurrentIndex(combo->findData(QStringLiteral("engineer")));

    bool driven = false;
    QTimer::singleShot(0, this, [&] {
        auto* edit = qobject_cast<EditPassword*>(QApplication::activeModalWidget());
        QVERIFY(edit);
        // A failed check returns from here: the dialog must not stay open.
        auto close = qScopeGuard([edit] {
            if (edit->isVisible())
                edit->reject();
        });
        QPushButton* ok = edit->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        QTest::keyClicks(edit->findChild<QLineEdit*>(QStringLiteral("currentPassword")), QStringLiteral("old"));
        // insert() is a user's edit, also for letters keyClicks cannot type.
        edit->findChild<QLineEdit*>(QStringLiteral("newPassword"))->insert(fresh);
        auto* refusal = edit->findChild<QLabel*>(QStringLiteral("refusal"));
        QCOMPARE(ok->isEnabled(), taken);
        QCOMPARE(refusal->isVisibleTo(edit), !taken);
        QCOMPARE(refusal->text(), refused);
        driven = true;
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    auto* link = dlg.findChild<QLabel*>(QStringLiteral("changePassword"));
    QMetaObject::invokeMethod(link, "linkActivated", Q_ARG(QString, QStringLiteral("1")));
    QVERIFY(driven);

    const QString stored = caps.m_mapPasswords.value(QStringLiteral("engineer"));
    QCOMPARE(stored, taken ? EditPassword::digest(fresh) : before);
    // The rule for stored digests stays: the old one still proves the user.
    if (!taken)
        QVERIFY(EditPassword::passwordMatches(stored, QStringLiteral("old")));
}

// A digest stored before the rule, however short, still opens its account in the real dialog;
// only a new password is held to the rule.
void tst_EditPassword::shortStoredDigestStillOpens()
{
    UserCapabilities caps;
    caps.addUser(QStringLiteral("engineer"));
    caps.m_mapPasswords[UserCapabilities::administratorKey()] = EditPassword::digest(QStringLiteral("pw18"));
    QCOMPARE(caps.m_mapPasswords.value(UserCapabilities::administratorKey()).size(), 1);
    UserSelectDlg dlg(&caps);
    auto* ok = dlg.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
    auto* field = dlg.findChild<QLineEdit*>(QStringLiteral("password"));
    QTest::keyClicks(field, QStringLiteral("pw1"));
    QVERIFY(!ok->isEnabled());
    QTest::keyClicks(field, QStringLiteral("8"));
    QVERIFY(ok->isEnabled());

    // Changing it asks for the old one, which is right, and refuses the same weak one again.
    bool driven = false;
    QTimer::singleShot(0, this, [&] {
        auto* edit = qobject_cast<EditPassword*>(QApplication::activeModalWidget());
        QVERIFY(edit);
        auto close = qScopeGuard([edit] {
            if (edit->isVisible())
                edit->reject();
        });
        QPushButton* editOk = edit->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        QTest::keyClicks(edit->findChild<QLineEdit*>(QStringLiteral("currentPassword")),
                         QStringLiteral("pw18"));
        auto* fresh = edit->findChild<QLineEdit*>(QStringLiteral("newPassword"));
        QTest::keyClicks(fresh, QStringLiteral("pw18"));
        QVERIFY(!editOk->isEnabled());
        fresh->clear();
        QTest::keyClicks(fresh, QStringLiteral("p17"));
        QVERIFY(editOk->isEnabled());
        driven = true;
        QTest::mouseClick(editOk, Qt::LeftButton);
    });
    auto* link = dlg.findChild<QLabel*>(QStringLiteral("changePassword"));
    caps.setCurrentUser(UserCapabilities::administratorKey());
    QMetaObject::invokeMethod(link, "linkActivated", Q_ARG(QString, QStringLiteral("1")));
    QVERIFY(driven);
    QCOMPARE(caps.m_mapPasswords.value(UserCapabilities::administratorKey()),
             EditPassword::digest(QStringLiteral("p17")));
}

QTEST_MAIN(tst_EditPassword)
#include "tst_editpassword.moc"
