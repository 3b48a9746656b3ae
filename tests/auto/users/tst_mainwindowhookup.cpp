#include "russiantexts.h"
#include "editpassword.h"
#include "enginebox.h"
#include "exportsettingsdialog.h"
#include "importsettingsdialog.h"
#include "helpbrowser.h"
#include "helpwindow.h"
#include "hostgraph.h"
#include "log.h"
#include "mainwindow.h"
#include "share.h"
#include "usercapabilities.h"
#include "userselectdlg.h"
#include "ziputils.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QWizard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QDir>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

// The user dialog and the help window as the main window opens them.
class tst_MainWindowHookup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void securityActionAsksForStoredPassword();
    void helpWindowOpensOnceAndShowsPages();
    void passwordDigestsAreOwnerOnly();
    void settingsImportAndSecurityExportAreTheAdministrators();
    void newPasswordIsKeptAsSaid_data();
    void newPasswordIsKeptAsSaid();
    void twoClientsKeepEachOthersPasswords();
};

namespace
{
QString securityPath()
{
    return ExportSettingsDialog::settingsFilePath(QStringLiteral("vexo_security"));
}

QString storedDigest(const QString& user)
{
    QSettings security(securityPath(), QSettings::IniFormat);
    return security.value(QStringLiteral("Security/%1").arg(user)).toString();
}

void storeDigests(const QMap<QString, QString>& digests)
{
    QFile::remove(securityPath());
    QSettings security(securityPath(), QSettings::IniFormat);
    for (auto it = digests.cbegin(); it != digests.cend(); ++it)
        security.setValue(QStringLiteral("Security/%1").arg(it.key()), it.value());
}

// As the user does it: "Select User Type", the user, the link, the old and the new password,
// Ok. Returns what the dialog then says under the permissions.
QString changePassword(MainWindow& window, const QString& user, const QString& current, const QString& fresh)
{
    QString said = QStringLiteral("<no dialog>");
    QTimer::singleShot(0, &window, [&] {
        auto* dlg = qobject_cast<UserSelectDlg*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        auto* combo = dlg->findChild<QComboBox*>(QStringLiteral("users"));
        combo->setCurrentIndex(combo->findData(user));
        QTimer::singleShot(0, dlg, [&] {
            auto* edit = qobject_cast<EditPassword*>(QApplication::activeModalWidget());
            if (!edit)
                return;
            QTest::keyClicks(edit->findChild<QLineEdit*>(QStringLiteral("currentPassword")), current);
            QTest::keyClicks(edit->findChild<QLineEdit*>(QStringLiteral("newPassword")), fresh);
            QTest::mouseClick(edit->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
            if (edit->isVisible())
                edit->reject();
        });
        QMetaObject::invokeMethod(dlg->findChild<QLabel*>(QStringLiteral("changePassword")), "linkActivated",
                                  Q_ARG(QString, QStringLiteral("1")));
        auto* label = dlg->findChild<QLabel*>(QStringLiteral("messageLabel"));
        said = label->text();
        // The whole message is on show, not cut at the dialog's edge.
        dlg->layout()->activate();
        if (label->heightForWidth(label->width()) > label->height() ||
            (!label->wordWrap() && label->sizeHint().width() > label->width()))
            said += QStringLiteral(" [cut]");
        dlg->reject();
    });
    window.securityAction()->trigger();
    return said;
}
} // namespace

void tst_MainWindowHookup::initTestCase()
{
    share::pLog = new Log(qApp);
    share::m_sXmlUserListPath = QStringLiteral(FIXTURE_DIR "/../../../resources/sample/xml_users");
    share::engineBox = new EngineBox(qApp);
    share::xmlHostGraphFile = QStringLiteral("host_graph.xml");
    share::isSingleMode = false;
}

void tst_MainWindowHookup::cleanup()
{
    delete share::hostGraph;
    share::hostGraph = nullptr;
}

void tst_MainWindowHookup::securityActionAsksForStoredPassword()
{
    {
        QSettings security(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vexo-client"),
                           QStringLiteral("vexo_security"));
        security.setValue(QStringLiteral("Security/engineer"), EditPassword::digest(QStringLiteral("pw")));
    }
    MainWindow window;
    QAction* action = window.securityAction();
    QVERIFY(action->isEnabled()); // start-up triggers it for a user with a stored password
    QCOMPARE(window.userCapabilities()->m_mapPasswords.value(QStringLiteral("engineer")),
             EditPassword::digest(QStringLiteral("pw")));

    bool driven = false;
    QTimer::singleShot(0, this, [&] {
        auto* dlg = qobject_cast<UserSelectDlg*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        auto* combo = dlg->findChild<QComboBox*>(QStringLiteral("users"));
        combo->setCurrentIndex(combo->findData(QStringLiteral("engineer")));
        QPushButton* ok =
            dlg->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
        QVERIFY(!ok->isEnabled());
        QTest::keyClicks(dlg->findChild<QLineEdit*>(QStringLiteral("password")), QStringLiteral("pw"));
        QVERIFY(ok->isEnabled());
        driven = true;
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    action->trigger();
    QVERIFY(driven);
    QCOMPARE(window.userCapabilities()->getCurrentUser(), QStringLiteral("engineer"));
    QVERIFY(!window.findChild<UserSelectDlg*>()); // deleted after its run
}

void tst_MainWindowHookup::helpWindowOpensOnceAndShowsPages()
{
    MainWindow window;
    window.show();
    QVERIFY(QMetaObject::invokeMethod(&window, "slotHelpWindowTriggered", Q_ARG(bool, false)));
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
    QMdiSubWindow* sub = window.mdiArea()->subWindowList().first();
    auto* help = qobject_cast<HelpWindow*>(sub->widget());
    QVERIFY(help);
    QVERIFY(QMetaObject::invokeMethod(&window, "slotHelpWindowTriggered", Q_ARG(bool, false)));
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);

    const QString page = QStringLiteral("qthelp://palgrin.vexo-client-doc/doc/html/alarms/los.html");
    QVERIFY(QMetaObject::invokeMethod(&window, "slotViewHelp", Q_ARG(QString, page)));
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
    QCOMPARE(help->browser()->source(), QUrl(page));

    // Closed, it is forgotten, and the next request opens a new one.
    QVERIFY(sub->close());
    QTRY_VERIFY(window.mdiArea()->subWindowList().isEmpty());
    QVERIFY(QMetaObject::invokeMethod(&window, "slotHelpWindowTriggered", Q_ARG(bool, false)));
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
    QVERIFY(qobject_cast<HelpWindow*>(window.mdiArea()->subWindowList().first()->widget()));
}

// The settings file with the password digests is for its owner only, after every save, also
// when an earlier one left it readable by everybody.
void tst_MainWindowHookup::passwordDigestsAreOwnerOnly()
{
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    QString path;
    {
        QSettings security(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vexo-client"),
                           QStringLiteral("vexo_security"));
        path = security.fileName();
    }
    // Whatever the umask: the folder the window makes is its owner's, and so are the digests.
    const QString folder = QFileInfo(path).absolutePath();
    QVERIFY(QDir(folder).removeRecursively());
    const mode_t umaskBefore = ::umask(0);
    auto restoreUmask = qScopeGuard([umaskBefore] { ::umask(umaskBefore); });
    for (int save = 0; save < 2; ++save) {
        {
            MainWindow window;
            window.userCapabilities()->m_mapPasswords[QStringLiteral("engineer")] =
                EditPassword::digest(QStringLiteral("pw%1").arg(save));
            window.show();
            QVERIFY(window.close());
        }
        delete share::hostGraph;
        share::hostGraph = nullptr;
        QVERIFY2((QFile::permissions(path) & others) == 0, qPrintable(QString::number(save)));
        QCOMPARE(QFile::permissions(folder) & others, QFileDevice::Permissions());
        QSettings security(path, QSettings::IniFormat);
        QCOMPARE(security.value(QStringLiteral("Security/engineer")).toString(),
                 EditPassword::digest(QStringLiteral("pw%1").arg(save)));
        QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOther));
    }
}

// An import replaces the digests and the user of the next start; exported, the digests leave the
// machine: after "Blocking" (or before anyone is chosen) neither is open.
void tst_MainWindowHookup::settingsImportAndSecurityExportAreTheAdministrators()
{
    MainWindow window;
    auto* importAction = window.findChild<QAction*>(QStringLiteral("n_pactImport"));
    auto* exportAction = window.findChild<QAction*>(QStringLiteral("n_pactExport"));
    QVERIFY(importAction && exportAction);
    const QString security = ExportSettingsDialog::settingsFilePath(QStringLiteral("vexo_security"));
    QVERIFY(!importAction->isEnabled()); // nobody chosen yet

    // Drives the next modal window: true when one opened; the security box as the user finds it.
    auto nextWizard = [&](bool* opened, bool* securityOpen, bool* securityPacked) {
        QTimer::singleShot(0, this, [=] {
            auto* wizard = QApplication::activeModalWidget();
            *opened = wizard != nullptr;
            if (auto* dialog = qobject_cast<ExportSettingsDialog*>(wizard)) {
                auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("cbSecurity"));
                *securityOpen = box->isEnabled();
                box->setChecked(true);
                *securityPacked = dialog->configFiles().contains(security);
            }
            if (wizard)
                wizard->close();
        });
    };

    for (const bool administrator : {false, true}) {
        if (administrator)
            QVERIFY(window.userCapabilities()->setCurrentUser(UserCapabilities::administratorKey()));
        else
            QVERIFY(QMetaObject::invokeMethod(&window, "slotBlocking", Q_ARG(bool, false)));
        QCOMPARE(window.userCapabilities()->getCurrentUser(),
                 administrator ? UserCapabilities::administratorKey() : UserCapabilities::undefinedUserKey());
        QCOMPARE(importAction->isEnabled(), administrator);

        // The slot itself refuses as well, whichever way it is reached.
        bool opened = false, securityOpen = false, securityPacked = false;
        nextWizard(&opened, &securityOpen, &securityPacked);
        QVERIFY(QMetaObject::invokeMethod(&window, "importSettings"));
        // A refused import opens no loop of its own: the check runs here.
        QCoreApplication::processEvents();
        QCOMPARE(opened, administrator);

        opened = securityOpen = securityPacked = false;
        nextWizard(&opened, &securityOpen, &securityPacked);
        exportAction->trigger();
        QVERIFY(opened);
        QCOMPARE(securityOpen, administrator);
        QCOMPARE(securityPacked, administrator);
    }
}

void tst_MainWindowHookup::newPasswordIsKeptAsSaid_data()
{
    QTest::addColumn<bool>("singleHost");
    QTest::addColumn<bool>("imported"); // an import ran earlier in this run
    QTest::addColumn<QString>("said");
    const QString thisRunOnly =
        QStringLiteral("Новый пароль действует только до закрытия клиента: он не будет сохранён.");
    QTest::newRow("normal mode") << false << false << QStringLiteral("Новый пароль успешно сохранён.");
    QTest::newRow("single-host mode") << true << false << thisRunOnly;
    QTest::newRow("after an import") << false << true << thisRunOnly;
}

// "Saved" is said only where the close writes the password; where nothing is written at close
// the dialog says that the password lasts for this run only, and the file keeps what it had.
void tst_MainWindowHookup::newPasswordIsKeptAsSaid()
{
    QFETCH(bool, singleHost);
    QFETCH(bool, imported);
    QFETCH(QString, said);
    RussianTexts russian({"vexo_client_ru", "vexo_kernel_ru"});
    QVERIFY(russian.loaded());
    auto restore = qScopeGuard([] {
        share::isSingleMode = false;
        share::isImportSettings = false;
    });
    storeDigests({{QStringLiteral("engineer"), EditPassword::digest(QStringLiteral("pw"))}});
    share::isSingleMode = singleHost;
    QString kept = EditPassword::digest(QStringLiteral("pw"));
    {
        MainWindow window;
        window.show();
        QVERIFY(window.userCapabilities()->setCurrentUser(UserCapabilities::administratorKey()));
        if (imported) {
            // An archive whose password is another, imported through the File menu.
            QTemporaryDir work;
            const QString file = work.filePath(QStringLiteral("vexo_security.ini"));
            {
                QSettings archived(file, QSettings::IniFormat);
                archived.setValue(QStringLiteral("Security/engineer"),
                                  EditPassword::digest(QStringLiteral("imported")));
            }
            const QString archive = work.filePath(QStringLiteral("settings.zip"));
            QVERIFY(ZipUtils::zipFiles({file}, archive));
            QTimer::singleShot(0, &window, [&] {
                if (auto* wizard = qobject_cast<QWizard*>(QApplication::activeModalWidget())) {
                    wizard->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(archive);
                    wizard->next();
                    wizard->close();
                }
            });
            window.findChild<QAction*>(QStringLiteral("n_pactImport"))->trigger();
            QVERIFY(share::isImportSettings);
            kept = EditPassword::digest(QStringLiteral("imported"));
            QCOMPARE(storedDigest(QStringLiteral("engineer")), kept);
        }
        QCOMPARE(changePassword(window, QStringLiteral("engineer"), QStringLiteral("pw"),
                                QStringLiteral("pw-new")),
                 said);
        QCOMPARE(window.userCapabilities()->m_mapPasswords.value(QStringLiteral("engineer")),
                 EditPassword::digest(QStringLiteral("pw-new")));
        QVERIFY(window.close());
    }
    const bool saved = !singleHost && !imported;
    QCOMPARE(storedDigest(QStringLiteral("engineer")),
             saved ? EditPassword::digest(QStringLiteral("pw-new")) : kept);
}

// Two clients in one home: each close writes the passwords its own run changed and nothing else,
// so the client that quits last does not put back what the other one changed.
void tst_MainWindowHookup::twoClientsKeepEachOthersPasswords()
{
    const QString administrator = UserCapabilities::administratorKey();
    storeDigests({{QStringLiteral("engineer"), EditPassword::digest(QStringLiteral("pw"))}});
    {
        MainWindow first;
        MainWindow second;
        for (MainWindow* w : {&first, &second}) {
            w->show();
            QVERIFY(w->userCapabilities()->setCurrentUser(administrator));
        }
        QCOMPARE(
            changePassword(first, QStringLiteral("engineer"), QStringLiteral("pw"), QStringLiteral("pw-a")),
            QStringLiteral("The new password is saved successfully."));
        QVERIFY(first.close());
        QCOMPARE(storedDigest(QStringLiteral("engineer")), EditPassword::digest(QStringLiteral("pw-a")));
        // The second client still holds the old digest of the engineer; it changes another one.
        QCOMPARE(changePassword(second, administrator, QString(), QStringLiteral("admin-new")),
                 QStringLiteral("The new password is saved successfully."));
        QVERIFY(second.close());
    }
    QCOMPARE(storedDigest(QStringLiteral("engineer")), EditPassword::digest(QStringLiteral("pw-a")));
    QCOMPARE(storedDigest(administrator), EditPassword::digest(QStringLiteral("admin-new")));
    // A client that changed nothing writes no digest at all.
    storeDigests({{QStringLiteral("engineer"), EditPassword::digest(QStringLiteral("pw"))}});
    {
        MainWindow idle;
        idle.show();
        storeDigests({{QStringLiteral("engineer"), EditPassword::digest(QStringLiteral("pw-elsewhere"))}});
        QVERIFY(idle.close());
    }
    QCOMPARE(storedDigest(QStringLiteral("engineer")), EditPassword::digest(QStringLiteral("pw-elsewhere")));
    QVERIFY(storedDigest(administrator).isEmpty());
}

int main(int argc, char** argv)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    tst_MainWindowHookup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindowhookup.moc"
