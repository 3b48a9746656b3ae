#include "editpassword.h"
#include "usercapabilities.h"
#include "userselectdlg.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace
{
const QString kEngineer = QStringLiteral("Engineer");
const QString kOperator = QStringLiteral("Operator");

// A password whose MD5 starts with a zero byte (about one in 256).
QString passwordWithEmptyDigest()
{
    for (int i = 0;; ++i) {
        const QString candidate = QStringLiteral("p%1").arg(i);
        if (QCryptographicHash::hash(candidate.toLatin1(), QCryptographicHash::Md5).at(0) == '\0')
            return candidate;
    }
}
} // namespace

class tst_UserSelectDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void digestFormat();
    void okFollowsDigest_data();
    void okFollowsDigest();
    void switchingUserRechecks();
    void namedUserWithPasswordMustTypeIt();
    void undefinedUserReadsReadOnly();
    void passwordChangeRoundTrip();
    void changingAnotherUsersPasswordIsDenied();
    void passwordWithEmptyDigestIsRefused();
    void typingStartsInThePassword();

private:
    QPushButton* button(UserSelectDlg& dlg, QDialogButtonBox::StandardButton which);
    void selectUser(UserSelectDlg& dlg, const QString& key);
    void type(UserSelectDlg& dlg, const QString& text);

    QTemporaryDir m_config;
    UserCapabilities* m_caps = nullptr;
};

void tst_UserSelectDlg::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
}

void tst_UserSelectDlg::init()
{
    delete m_caps;
    m_caps = new UserCapabilities(this);
    m_caps->addUser(kEngineer);
    m_caps->append(kEngineer, qMakePair(QStringLiteral("write"), QStringLiteral("Write parameters")));
    m_caps->addUser(kOperator);
    m_caps->m_mapPasswords[kEngineer] = EditPassword::digest(QStringLiteral("secret"));
}

QPushButton* tst_UserSelectDlg::button(UserSelectDlg& dlg, QDialogButtonBox::StandardButton which)
{
    return dlg.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which);
}

void tst_UserSelectDlg::selectUser(UserSelectDlg& dlg, const QString& key)
{
    auto* combo = dlg.findChild<QComboBox*>(QStringLiteral("users"));
    combo->setCurrentIndex(combo->findData(key));
    QCOMPARE(combo->currentData().toString(), key);
}

void tst_UserSelectDlg::type(UserSelectDlg& dlg, const QString& text)
{
    auto* field = dlg.findChild<QLineEdit*>(QStringLiteral("password"));
    field->selectAll();
    field->del();
    // insert() counts as an edit by the user (textEdited), also for text keyClicks cannot type.
    field->insert(text);
    QCOMPARE(field->text(), text);
}

void tst_UserSelectDlg::digestFormat()
{
    // Raw MD5 bytes as Latin-1 up to the first zero byte: MD5("") is d41d8cd98f00...
    QCOMPARE(EditPassword::digest(QString()), QString::fromLatin1("\xd4\x1d\x8c\xd9\x8f"));
    const QByteArray md5 = QCryptographicHash::hash("secret", QCryptographicHash::Md5);
    QVERIFY(!md5.contains('\0'));
    QCOMPARE(EditPassword::digest(QStringLiteral("secret")), QString::fromLatin1(md5));
    // Characters outside Latin-1 are hashed as "?".
    QCOMPARE(EditPassword::digest(QString::fromUtf8("ключ")), EditPassword::digest(QStringLiteral("????")));
    QCOMPARE(EditPassword::digest(QString::fromUtf8("é")), EditPassword::digest(QString::fromLatin1("\xe9")));
    // The empty digest stands for "no password".
    QVERIFY(EditPassword::passwordMatches(QString(), QString()));
    QVERIFY(!EditPassword::passwordMatches(QString(), QStringLiteral("x")));
}

void tst_UserSelectDlg::okFollowsDigest_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");
    QTest::newRow("password, right") << kEngineer << QStringLiteral("secret") << true;
    QTest::newRow("password, wrong") << kEngineer << QStringLiteral("secreT") << false;
    QTest::newRow("password, prefix") << kEngineer << QStringLiteral("secre") << false;
    QTest::newRow("no password, anything") << kOperator << QStringLiteral("a") << false;
    QTest::newRow("administrator without digest, anything")
        << UserCapabilities::administratorKey() << QStringLiteral("a") << false;
}

void tst_UserSelectDlg::okFollowsDigest()
{
    QFETCH(QString, user);
    QFETCH(QString, typed);
    QFETCH(bool, right);
    UserSelectDlg dlg(m_caps);
    selectUser(dlg, user);
    // Without typing, only users without a password may go.
    const bool noPassword = m_caps->m_mapPasswords.value(user).isEmpty();
    QCOMPARE(button(dlg, QDialogButtonBox::Ok)->isEnabled(), noPassword);
    type(dlg, typed);
    QCOMPARE(button(dlg, QDialogButtonBox::Ok)->isEnabled(), right);
    QCOMPARE(button(dlg, QDialogButtonBox::Apply)->isEnabled(), right);
    const QColor base =
        dlg.findChild<QLineEdit*>(QStringLiteral("password"))->palette().color(QPalette::Base);
    QCOMPARE(base, right ? QColor(85, 255, 127) : QColor(255, 85, 127));

    if (right) {
        QTest::mouseClick(button(dlg, QDialogButtonBox::Ok), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(m_caps->getCurrentUser(), user);
    } else {
        // A disabled Ok changes nothing, even when clicked.
        QTest::mouseClick(button(dlg, QDialogButtonBox::Ok), Qt::LeftButton);
        QVERIFY(m_caps->getCurrentUser() != user);
    }
}

void tst_UserSelectDlg::switchingUserRechecks()
{
    UserSelectDlg dlg(m_caps);
    selectUser(dlg, kEngineer);
    type(dlg, QStringLiteral("secret"));
    QVERIFY(button(dlg, QDialogButtonBox::Ok)->isEnabled());
    selectUser(dlg, kOperator);
    QVERIFY(!button(dlg, QDialogButtonBox::Ok)->isEnabled());
    selectUser(dlg, kEngineer);
    QVERIFY(button(dlg, QDialogButtonBox::Ok)->isEnabled());
}

void tst_UserSelectDlg::namedUserWithPasswordMustTypeIt()
{
    // Even when the dialog opens on that user (as after a command line naming it), Ok and
    // Apply stay off until the password is typed.
    m_caps->m_mapPasswords[UserCapabilities::administratorKey()] =
        EditPassword::digest(QStringLiteral("root"));
    UserSelectDlg dlg(m_caps);
    QCOMPARE(dlg.findChild<QComboBox*>(QStringLiteral("users"))->currentData().toString(),
             UserCapabilities::administratorKey());
    QVERIFY(!button(dlg, QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(!button(dlg, QDialogButtonBox::Apply)->isEnabled());
    type(dlg, QStringLiteral("root"));
    QVERIFY(button(dlg, QDialogButtonBox::Ok)->isEnabled());
}

void tst_UserSelectDlg::undefinedUserReadsReadOnly()
{
    m_caps->setCurrentUser(UserCapabilities::undefinedUserKey());
    UserSelectDlg dlg(m_caps);
    dlg.setMessageTimeout(0);
    QPushButton* cancel = button(dlg, QDialogButtonBox::Cancel);
    QCOMPARE(cancel->text(), QStringLiteral("Read only"));
    QCOMPARE(dlg.findChild<QComboBox*>(QStringLiteral("users"))->currentIndex(), 0);
    selectUser(dlg, kOperator);
    QTest::mouseClick(button(dlg, QDialogButtonBox::Apply), Qt::LeftButton);
    QCOMPARE(m_caps->getCurrentUser(), kOperator);
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    auto* message = dlg.findChild<QLabel*>(QStringLiteral("messageLabel"));
    QCOMPARE(message->text(), QStringLiteral("The current user has changed."));
    QTRY_VERIFY(message->text().isEmpty());
    QCOMPARE(dlg.result(), int(QDialog::Rejected)); // Apply keeps the dialog open
}

void tst_UserSelectDlg::passwordChangeRoundTrip()
{
    m_caps->setCurrentUser(UserCapabilities::administratorKey());
    UserSelectDlg dlg(m_caps);
    dlg.setMessageTimeout(0);
    selectUser(dlg, kEngineer);

    bool driven = false;
    QTimer::singleShot(0, this, [&] {
        auto* edit = qobject_cast<EditPassword*>(QApplication::activeModalWidget());
        QVERIFY(edit);
        auto* box = edit->findChild<QDialogButtonBox*>();
        QPushButton* ok = box->button(QDialogButtonBox::Ok);
        // The target's current password is required, also from the administrator.
        QVERIFY(!ok->isEnabled());
        QTest::keyClicks(edit->findChild<QLineEdit*>(QStringLiteral("currentPassword")),
                         QStringLiteral("secret"));
        edit->findChild<QLineEdit*>(QStringLiteral("newPassword"))
            ->setText(QString::fromLatin1("n\xe9w pass"));
        QVERIFY(ok->isEnabled());
        driven = true;
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    auto* link = dlg.findChild<QLabel*>(QStringLiteral("changePassword"));
    QMetaObject::invokeMethod(link, "linkActivated", Q_ARG(QString, QStringLiteral("1")));
    QVERIFY(driven);

    const QString stored = m_caps->m_mapPasswords.value(kEngineer);
    QCOMPARE(stored, EditPassword::digest(QString::fromLatin1("n\xe9w pass")));
    QVERIFY(dlg.findChild<QLineEdit*>(QStringLiteral("password"))->text().isEmpty());
    QVERIFY(!button(dlg, QDialogButtonBox::Ok)->isEnabled());
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("messageLabel"))->text(),
             QStringLiteral("The new password is saved successfully."));
    type(dlg, QString::fromLatin1("n\xe9w pass"));
    QVERIFY(button(dlg, QDialogButtonBox::Ok)->isEnabled());

    // Through vexo_security as the main window writes and reads it: the raw digest survives.
    {
        QSettings security(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vexo-client"),
                           QStringLiteral("vexo_security"));
        for (auto it = m_caps->m_mapPasswords.cbegin(); it != m_caps->m_mapPasswords.cend(); ++it)
            security.setValue(QStringLiteral("Security/%1").arg(it.key()), it.value());
    }
    UserCapabilities reread;
    reread.addUser(kEngineer);
    {
        QSettings security(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vexo-client"),
                           QStringLiteral("vexo_security"));
        QVERIFY(security.fileName().startsWith(m_config.path()));
        for (auto it = reread.m_mapPasswords.begin(); it != reread.m_mapPasswords.end(); ++it)
            it.value() = security.value(QStringLiteral("Security/%1").arg(it.key())).toString();
    }
    QCOMPARE(reread.m_mapPasswords.value(kEngineer), stored);
    UserSelectDlg again(&reread);
    selectUser(again, kEngineer);
    type(again, QStringLiteral("secret"));
    QVERIFY(!button(again, QDialogButtonBox::Ok)->isEnabled());
    type(again, QString::fromLatin1("n\xe9w pass"));
    QVERIFY(button(again, QDialogButtonBox::Ok)->isEnabled());
}

void tst_UserSelectDlg::changingAnotherUsersPasswordIsDenied()
{
    m_caps->setCurrentUser(kOperator);
    UserSelectDlg dlg(m_caps);
    dlg.setMessageTimeout(0);
    selectUser(dlg, kEngineer);
    const QString before = m_caps->m_mapPasswords.value(kEngineer);
    auto* link = dlg.findChild<QLabel*>(QStringLiteral("changePassword"));
    QMetaObject::invokeMethod(link, "linkActivated", Q_ARG(QString, QStringLiteral("1")));
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("messageLabel"))->text(),
             QStringLiteral("Access denied."));
    QCOMPARE(m_caps->m_mapPasswords.value(kEngineer), before);
}

void tst_UserSelectDlg::passwordWithEmptyDigestIsRefused()
{
    const QString weak = passwordWithEmptyDigest();
    QVERIFY(EditPassword::digest(weak).isEmpty());
    QVERIFY(!EditPassword::isStorablePassword(weak));
    // The empty password has a digest (5 bytes); it is no secret, so it stays allowed.
    QVERIFY(!EditPassword::digest(QString()).isEmpty());
    QVERIFY(EditPassword::isStorablePassword(QString()));

    EditPassword edit(EditPassword::digest(QStringLiteral("secret")));
    QPushButton* ok = edit.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QTest::keyClicks(edit.findChild<QLineEdit*>(QStringLiteral("currentPassword")), QStringLiteral("secret"));
    QVERIFY(ok->isEnabled());
    auto* fresh = edit.findChild<QLineEdit*>(QStringLiteral("newPassword"));
    QTest::keyClicks(fresh, weak);
    QVERIFY(!ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(edit.result(), int(QDialog::Rejected));
    QTest::keyClick(fresh, Qt::Key_Backspace);
    QCOMPARE(ok->isEnabled(), EditPassword::isStorablePassword(fresh->text()));
}

// The dialog as the user meets it: typed keys go to the password, and Return takes the user on
// show with it, not the one whose name begins with the password's first letter.
void tst_UserSelectDlg::typingStartsInThePassword()
{
    const QString service = QStringLiteral("service_engineer");
    m_caps->addUser(service);
    m_caps->m_mapPasswords[kEngineer].clear();
    m_caps->m_mapPasswords[kOperator] = EditPassword::digest(QStringLiteral("secret"));
    m_caps->setCurrentUser(kOperator);
    UserSelectDlg dlg(m_caps);
    QString focused;
    QTimer::singleShot(0, [&] {
        // The widget that has the focus once the window is active.
        QWidget* w = dlg.focusWidget();
        focused = w ? w->objectName() : QStringLiteral("<none>");
        if (w) {
            QTest::keyClicks(w, QStringLiteral("secret"));
            QTest::keyClick(w, Qt::Key_Return);
        }
        if (dlg.isVisible())
            dlg.reject();
    });
    const int result = dlg.exec();
    QCOMPARE(focused, QStringLiteral("password"));
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(m_caps->getCurrentUser(), kOperator);
}

QTEST_MAIN(tst_UserSelectDlg)
#include "tst_userselectdlg.moc"
