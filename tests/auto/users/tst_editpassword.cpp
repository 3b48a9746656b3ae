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
    QTest::addColumn<bool>("taken");
    // Its digest would be MD5 of "??????": any six Cyrillic letters would open the account.
    QTest::newRow("Cyrillic") << QStringLiteral("секрет") << false;
    QTest::newRow("one Cyrillic letter among Latin") << QStringLiteral("secreт") << false;
    QTest::newRow("euro sign") << QStringLiteral("pass€") << false;
    QTest::newRow("Latin-1 letters") << QString::fromLatin1("n\xe9w pass\xff") << true;
    QTest::newRow("plain ASCII") << QStringLiteral("new pass") << true;
}

void tst_EditPassword::newPasswordCharacters()
{
    QFETCH(QString, fresh);
    QFETCH(bool, taken);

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
        QPushButton* ok = edit->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        QTest::keyClicks(edit->findChild<QLineEdit*>(QStringLiteral("currentPassword")), QStringLiteral("old"));
        // insert() is a user's edit, also for letters keyClicks cannot type.
        edit->findChild<QLineEdit*>(QStringLiteral("newPassword"))->insert(fresh);
        auto* refusal = edit->findChild<QLabel*>(QStringLiteral("refusal"));
        QCOMPARE(ok->isEnabled(), taken);
        QCOMPARE(refusal->isVisibleTo(edit), !taken);
        QCOMPARE(refusal->text(),
                 taken ? QString() : QStringLiteral("Пароль может содержать только латинские символы (Latin-1)."));
        driven = true;
        QTest::mouseClick(ok, Qt::LeftButton);
        if (edit->isVisible())
            edit->reject();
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

QTEST_MAIN(tst_EditPassword)
#include "tst_editpassword.moc"
