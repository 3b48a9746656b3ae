#include "russiantexts.h"
#include "exportsettingsdialog.h"
#include "importsettingsdialog.h"
#include "share.h"
#include "testfiles.h"
#include "zipinspect.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>
#include <QScopeGuard>
#include <QtTest>

#include <functional>
#include <memory>
#include <sys/stat.h>

namespace
{
const QStringList kApps = {"vexo_client", "vexo_security", "vexo_menu_settings", "vexo_cm_settings",
                           "host_graph.xml"};
const QString kImported = QStringLiteral(
    "Настройки приложения успешно восстановлены. Перезапустите клиент что бы изменения вступили в силу.");
const QString kNotImported = QStringLiteral("Не удалось восстановить настройки приложения.");

QString pathOf(const QString& app)
{
    return ExportSettingsDialog::settingsFilePath(app);
}

QByteArray contentOf(const QString& app, const char* tag)
{
    return QByteArray("[General]\nfile=") + app.toLatin1() + "\ntag=" + tag + "\n";
}

void writeSettings(const char* tag, const QStringList& apps = kApps)
{
    QDir().mkpath(ImportSettingsDialog::importFolder());
    for (const QString& app : apps) {
        QFile f(pathOf(app));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contentOf(app, tag));
    }
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Runs the wizard modally and lets `drive` work on it from inside its modal loop.
void runModal(QWizard& wizard, const std::function<void(QWizard*)>& drive)
{
    bool driven = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<QWizard*>(QApplication::activeModalWidget());
        if (w) {
            driven = true;
            drive(w);
        }
        if (w && w->isVisible())
            w->accept();
        else if (!w)
            wizard.reject();
    });
    wizard.exec();
    QVERIFY(driven);
}

QStringList reportLines(QWizard* w)
{
    const QString text = w->findChild<QTextEdit*>("textEdit")->toPlainText();
    return text.isEmpty() ? QStringList() : text.split('\n');
}

QByteArray entryData(const QString& archive, const QString& name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, name});
    unzip.waitForFinished(60000);
    return unzip.readAllStandardOutput();
}

void tick(QWizard* w, const QStringList& boxes)
{
    for (const QString& box : boxes)
        w->findChild<QCheckBox*>(box)->setChecked(true);
}
} // namespace

class tst_SettingsWizards : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void exportAllFiveInOrder();
    void exportHostGraphWithoutGraphFile();
    void exportNothingTicked();
    void exportWithoutFoldState_data();
    void exportWithoutFoldState();
    void exportSaysWhatWasWritten_data();
    void exportSaysWhatWasWritten();
    void exportWritesThisRunsSettingsOwnerOnly();
    void exportReplacesTheArchiveOnlyWhole_data();
    void exportReplacesTheArchiveOnlyWhole();
    void exportRefusesWhatIsNoFile_data();
    void exportRefusesWhatIsNoFile();
    void filePageNeedsName();
    void zipFileName_data();
    void zipFileName();
    void cancelledFileDialogEmptiesField();
    void importRestores_data();
    void importRestores();
    void importFails_data();
    void importFails();

private:
    QTemporaryDir m_work;
};

void tst_SettingsWizards::initTestCase()
{
    // The settings folder must lie in the temporary configuration home set by main().
    QVERIFY(ImportSettingsDialog::importFolder().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
    QCOMPARE(QFileInfo(ImportSettingsDialog::importFolder()).fileName(), QString("vexo-client"));
    QCOMPARE(QFileInfo(pathOf("host_graph.xml")).fileName(), QString("host_graph.xml.ini"));
}

void tst_SettingsWizards::init()
{
    share::isImportSettings = false;
    QDir(ImportSettingsDialog::importFolder()).removeRecursively();
}

void tst_SettingsWizards::exportAllFiveInOrder()
{
    writeSettings("exported");
    const QString archive = m_work.filePath("backup.zip");
    QStringList report;
    ExportSettingsDialog dialog;
    runModal(dialog, [&](QWizard* w) {
        tick(w, {"cbApplication", "cbSecurity", "cbMenu", "cbHostGraph"});
        w->next();
        QCOMPARE(w->currentId(), 1);
        w->findChild<QLineEdit*>("lineEdit")->setText("  " + m_work.filePath("backup") + "  ");
        w->next();
        QCOMPARE(w->currentId(), 2);
        report = reportLines(w);
    });

    QCOMPARE(entryNames(archive),
             (QStringList{"vexo_client.ini", "vexo_security.ini", "vexo_menu_settings.ini",
                          "vexo_cm_settings.ini", "host_graph.xml.ini"}));
    QByteArray out;
    QVERIFY2(infoZipTestPasses(archive, &out), out.constData());
    QCOMPARE(report, (QStringList{"Applications settings saved.", "Securyty settings saved.",
                                  "Menu settings saved.", "Host graph saved.", "Finished."}));
    QCOMPARE(share::isImportSettings, false);
}

void tst_SettingsWizards::exportHostGraphWithoutGraphFile()
{
    writeSettings("cm", {"vexo_cm_settings", "vexo_client"});
    const QString archive = m_work.filePath("graph.zip");
    QStringList report;
    ExportSettingsDialog dialog;
    runModal(dialog, [&](QWizard* w) {
        tick(w, {"cbHostGraph"});
        w->next();
        w->findChild<QLineEdit*>("lineEdit")->setText(archive);
        w->next();
        report = reportLines(w);
    });
    QCOMPARE(entryNames(archive), QStringList{"vexo_cm_settings.ini"});
    QCOMPARE(report, (QStringList{"Not found, not exported: " + pathOf("host_graph.xml"), "Finished."}));
}

// A home whose tree was never folded has no fold-state file: the host graph goes without it and
// without a line about it.
void tst_SettingsWizards::exportWithoutFoldState_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("report");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("graph file present")
        << QStringList{"host_graph.xml"} << QStringList{"Host graph saved.", "Finished."}
        << QStringList{"host_graph.xml.ini"};
    QTest::newRow("nothing present")
        << QStringList()
        << QStringList{"Not found, not exported: " + pathOf("host_graph.xml"),
                       "Nothing was written: none of the chosen settings files exists."}
        << QStringList();
}

void tst_SettingsWizards::exportWithoutFoldState()
{
    QFETCH(QStringList, present);
    QFETCH(QStringList, report);
    QFETCH(QStringList, entries);
    writeSettings("graph", present);
    const QString archive = m_work.filePath("nofold.zip");
    QFile::remove(archive);
    QStringList shown;
    ExportSettingsDialog dialog;
    runModal(dialog, [&](QWizard* w) {
        tick(w, {"cbHostGraph"});
        w->next();
        w->findChild<QLineEdit*>("lineEdit")->setText(archive);
        w->next();
        shown = reportLines(w);
    });
    QCOMPARE(shown, report);
    QCOMPARE(QFile::exists(archive), !entries.isEmpty());
    if (!entries.isEmpty())
        QCOMPARE(entryNames(archive), entries);
}

void tst_SettingsWizards::exportNothingTicked()
{
    writeSettings("none");
    const QString archive = m_work.filePath("nothing.zip");
    QStringList report{"<not run>"};
    ExportSettingsDialog dialog;
    runModal(dialog, [&](QWizard* w) {
        w->next();
        w->findChild<QLineEdit*>("lineEdit")->setText(archive);
        w->next();
        QCOMPARE(w->currentId(), 2);
        report = reportLines(w);
    });
    QCOMPARE(report, QStringList{"Nothing was written: no settings were chosen."});
    QVERIFY(!QFile::exists(archive));
}

// The report says what was written, or why nothing could be; no empty archive is left.
void tst_SettingsWizards::exportSaysWhatWasWritten_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("folder"); // below the work folder
    QTest::addColumn<QStringList>("report");
    QTest::addColumn<QStringList>("entries");
    const QString missingSecurity = "Not found, not exported: " + pathOf("vexo_security");
    QTest::newRow("folder does not exist")
        << kApps << "no/such/folder"
        << QStringList{"Nothing was written: the folder " + m_work.filePath("no/such/folder") + " does not exist."}
        << QStringList();
    QTest::newRow("no ticked file exists (fresh home)")
        << QStringList() << ""
        << QStringList{"Not found, not exported: " + pathOf("vexo_client"), missingSecurity,
                       "Nothing was written: none of the chosen settings files exists."}
        << QStringList();
    QTest::newRow("one of two missing")
        << QStringList{"vexo_client"} << ""
        << QStringList{missingSecurity, "Applications settings saved.", "Finished."}
        << QStringList{"vexo_client.ini"};
}

void tst_SettingsWizards::exportSaysWhatWasWritten()
{
    QFETCH(QStringList, present);
    QFETCH(QString, folder);
    QFETCH(QStringList, report);
    QFETCH(QStringList, entries);
    writeSettings("present", present);
    const QString archive = m_work.filePath(folder.isEmpty() ? "said.zip" : folder + "/said.zip");
    QFile::remove(archive);
    QStringList shown;
    ExportSettingsDialog dialog;
    runModal(dialog, [&](QWizard* w) {
        tick(w, {"cbApplication", "cbSecurity"});
        w->next();
        w->findChild<QLineEdit*>("lineEdit")->setText(archive);
        w->next();
        shown = reportLines(w);
    });
    QCOMPARE(shown, report);
    QCOMPARE(QFile::exists(archive), !entries.isEmpty());
    if (!entries.isEmpty())
        QCOMPARE(entryNames(archive), entries);
}

// This run's settings are written before they are packed, and the archive, which holds the
// password digests, is its owner's only, also when it replaces a file others could read.
void tst_SettingsWizards::exportWritesThisRunsSettingsOwnerOnly()
{
    writeSettings("last exit");
    const QString archive = m_work.filePath("owner.zip");
    {
        QFile old(archive);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    QVERIFY(QFile::setPermissions(archive, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ExportSettingsDialog dialog;
    dialog.setSettingsWriter([] { writeSettings("this run", {"vexo_security"}); });
    runModal(dialog, [&](QWizard* w) {
        tick(w, {"cbSecurity"});
        w->next();
        w->findChild<QLineEdit*>("lineEdit")->setText(archive);
        w->next();
    });
    QCOMPARE(entryNames(archive), QStringList{"vexo_security.ini"});
    QVERIFY(entryData(archive, "vexo_security.ini").contains("tag=this run"));
    QCOMPARE(QFileInfo(archive).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void tst_SettingsWizards::exportReplacesTheArchiveOnlyWhole_data()
{
    QTest::addColumn<bool>("packable");
    QTest::addColumn<QStringList>("report");
    QTest::newRow("packed whole") << true << QStringList{"Applications settings saved.", "Finished."};
    // The settings file is a FIFO: nothing can be packed, and nothing waits for it.
    QTest::newRow("nothing packed")
        << false
        << QStringList{"Not exported: vexo_client.ini",
                       "Nothing was written: " + m_work.filePath("whole/settings.zip") + " cannot be created."};
}

// Packed beside the target under a temporary name, for the owner alone from the first byte and
// whatever the umask, the archive takes the target's place only when whole: until then, and
// after an export that fails, the earlier archive stays as it was.
void tst_SettingsWizards::exportReplacesTheArchiveOnlyWhole()
{
    QFETCH(bool, packable);
    QFETCH(QStringList, report);
    const QString folder = m_work.filePath("whole");
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    const QString archive = folder + "/settings.zip";
    {
        QFile old(archive);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier archive");
    }
    if (packable) {
        writeSettings("now", {"vexo_client"});
    } else {
        QVERIFY(QDir().mkpath(ImportSettingsDialog::importFolder()));
        QCOMPARE(::mkfifo(QFile::encodeName(pathOf("vexo_client")).constData(), 0600), 0);
    }
    const mode_t umaskBefore = ::umask(0);
    auto restoreUmask = qScopeGuard([umaskBefore] { ::umask(umaskBefore); });

    QStringList shown;
    QByteArray targetWhilePacking;
    ExportSettingsDialog dialog;
    // The last step before packing: the target still holds the earlier archive.
    dialog.setSettingsWriter([&] { targetWhilePacking = readFile(archive); });
    runModal(dialog, [&](QWizard* w) {
        tick(w, {"cbApplication"});
        w->next();
        w->findChild<QLineEdit*>("lineEdit")->setText(archive);
        w->next();
        shown = reportLines(w);
    });
    QCOMPARE(shown, report);
    QCOMPARE(targetWhilePacking, QByteArray("earlier archive"));
    // No temporary file is left beside it.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"settings.zip"});
    if (packable) {
        QCOMPARE(entryNames(archive), QStringList{"vexo_client.ini"});
        QCOMPARE(QFileInfo(archive).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    } else {
        QCOMPARE(readFile(archive), QByteArray("earlier archive"));
    }
}

void tst_SettingsWizards::exportRefusesWhatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QStringList>("report");
    const QString folder = m_work.filePath("refused");
    const QString archive = folder + "/settings.zip";
    QTest::newRow("fifo") << "fifo" << archive
                          << QStringList{"Ничего не записано в " + archive +
                                         ": Это именованный канал (FIFO), а не обычный файл."};
    QTest::newRow("folder") << "folder" << archive
                            << QStringList{"Ничего не записано в " + archive +
                                           ": Это папка, а не обычный файл."};
    // A regular file where the folder should be: no user can write there, root neither.
    QTest::newRow("unwritable folder")
        << "unwritable folder" << folder + "/plain/settings.zip"
        << QStringList{"Ничего не записано: папки " + folder + "/plain не существует."};
    // The disk fills while the archive is packed: its last bytes never reach it.
    QTest::newRow("full disk") << "full disk" << archive
                               << QStringList{"Настройки приложения сохранены.",
                                              "Ничего не записано: не удаётся создать " + archive + "."};
}

// A name typed for the archive that is a FIFO or a folder is refused before anything is packed,
// in one line naming it; what stands there stays, and so do the settings, the name typed and the
// wizard. An archive the disk could not take whole is said, and the earlier one stays.
void tst_SettingsWizards::exportRefusesWhatIsNoFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, archive);
    QFETCH(QStringList, report);
    // As the client runs: the Russian locale and its catalogues.
    RussianTexts russian({"vexo_client_ru", "vexo_kernel_ru"});
    QVERIFY(russian.loaded());

    const QString folder = m_work.filePath("refused");
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    writeSettings("kept", {"vexo_client"});
    if (kind == "full disk")
        QVERIFY(testfiles::writeFile(archive, "earlier archive"));
    else
        QVERIFY(testfiles::placeInTheWay(kind, archive));

    QStringList shown;
    QString typed;
    int page = -1;
    ExportSettingsDialog dialog;
    runModal(dialog, [&](QWizard* w) {
        tick(w, {"cbApplication"});
        w->next();
        auto* name = w->findChild<QLineEdit*>("lineEdit");
        QTest::keyClicks(name, archive);
        {
            // Room for the entry, none for the rest of the archive.
            std::unique_ptr<testfiles::FileSizeLimit> full;
            if (kind == "full disk")
                full.reset(new testfiles::FileSizeLimit(120));
            w->next();
        }
        shown = reportLines(w);
        typed = name->text();
        page = w->currentId();
    });
    QCOMPARE(shown, report);
    QCOMPARE(typed, archive);
    QCOMPARE(page, 2);
    if (kind == "full disk")
        QCOMPARE(readFile(archive), QByteArray("earlier archive"));
    else
        QVERIFY(testfiles::stillInTheWay(kind, archive));
    // Nothing packed is left beside it; the settings are as they were.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             QStringList{kind == "unwritable folder" ? "plain" : "settings.zip"});
    QCOMPARE(readFile(pathOf("vexo_client")), contentOf("vexo_client", "kept"));
}

void tst_SettingsWizards::filePageNeedsName()
{
    ExportSettingsDialog dialog;
    dialog.show();
    tick(&dialog, {"cbApplication"});
    dialog.next();
    QCOMPARE(dialog.currentId(), 1);
    dialog.next();
    QCOMPARE(dialog.currentId(), 1);
    dialog.findChild<QLineEdit*>("lineEdit")->setText("   ");
    dialog.next();
    QCOMPARE(dialog.currentId(), 1);
    QVERIFY(!QFile::exists(".zip"));
    dialog.findChild<QLineEdit*>("lineEdit")->setText(m_work.filePath("named"));
    dialog.next();
    QCOMPARE(dialog.currentId(), 2);
}

void tst_SettingsWizards::zipFileName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::newRow("blanks around") << "  backup  "
                                   << "backup.zip";
    QTest::newRow("already .zip") << "backup.zip"
                                  << "backup.zip";
    QTest::newRow("upper-case extension") << "backup.ZIP"
                                          << "backup.ZIP.zip";
    QTest::newRow("empty") << ""
                           << ".zip";
}

void tst_SettingsWizards::zipFileName()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    ExportSettingsDialog dialog;
    dialog.findChild<QLineEdit*>("lineEdit")->setText(typed);
    QCOMPARE(dialog.zipFileName(), name);
}

void tst_SettingsWizards::cancelledFileDialogEmptiesField()
{
    ExportSettingsDialog exportDialog;
    ImportSettingsDialog importDialog;
    for (QWizard* w : {static_cast<QWizard*>(&exportDialog), static_cast<QWizard*>(&importDialog)}) {
        auto* edit = w->findChild<QLineEdit*>("lineEdit");
        edit->setText("something.zip");
        bool seen = false;
        QTimer::singleShot(0, [&] {
            if (auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                seen = true;
                fd->reject();
            }
        });
        w->findChild<QPushButton*>("pushButton")->click();
        QVERIFY(seen);
        QVERIFY(edit->text().isEmpty());
    }
}

void tst_SettingsWizards::importRestores_data()
{
    QTest::addColumn<QString>("maker");
    QTest::newRow("exported") << "export";
    QTest::newRow("info-zip") << "zip";
}

void tst_SettingsWizards::importRestores()
{
    QFETCH(QString, maker);
    writeSettings("archived");
    const QString archive = m_work.filePath(maker + "-import.zip");
    QFile::remove(archive);
    if (maker == "export") {
        ExportSettingsDialog dialog;
        runModal(dialog, [&](QWizard* w) {
            tick(w, {"cbApplication", "cbSecurity", "cbMenu", "cbHostGraph"});
            w->next();
            w->findChild<QLineEdit*>("lineEdit")->setText(archive);
            w->next();
        });
    } else {
        if (QStandardPaths::findExecutable("zip").isEmpty())
            QSKIP("Info-ZIP's zip is not installed");
        QStringList names;
        for (const QString& app : kApps)
            names << QFileInfo(pathOf(app)).fileName();
        QProcess p;
        p.setWorkingDirectory(ImportSettingsDialog::importFolder());
        p.start("zip", QStringList{"-q", archive} + names);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
    }
    QCOMPARE(entryNames(archive).size(), 5);

    writeSettings("changed since");
    QString info;
    ImportSettingsDialog dialog;
    runModal(dialog, [&](QWizard* w) {
        w->findChild<QLineEdit*>("lineEdit")->setText(" " + archive + " ");
        w->next();
        QCOMPARE(w->currentId(), 1);
        info = w->findChild<QLabel*>("infoLabel")->text();
    });
    QCOMPARE(info, kImported);
    QVERIFY(share::isImportSettings);
    for (const QString& app : kApps)
        QCOMPARE(readFile(pathOf(app)), contentOf(app, "archived"));
    // The password digests and the host graph are the owner's, whatever modes the archive had.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                        QFileDevice::WriteOther;
    for (const char* app : {"vexo_security", "vexo_cm_settings", "host_graph.xml"})
        QVERIFY2(!(QFileInfo(pathOf(QLatin1String(app))).permissions() & others), app);
}

void tst_SettingsWizards::importFails_data()
{
    QTest::addColumn<QString>("archive");
    const QString dir = QStringLiteral(FIXTURE_DIR "/fixtures/");
    QTest::newRow("not a zip") << dir + "not_a_zip.zip";
    QTest::newRow("extracts nothing") << dir + "empty.zip";
    QTest::newRow("dot-dot entry") << dir + "dotdot.zip";
    QTest::newRow("symlink entry") << dir + "symlink.zip";
    QTest::newRow("absolute entry") << dir + "absolute.zip";
    QTest::newRow("missing file") << dir + "missing.zip";
    // The host graph comes out whole; the entry after it is damaged.
    QTest::newRow("bad CRC after a whole host graph") << dir + "badcrc_second.zip";
    QTest::newRow("no name") << "";
    // Refused without reading: a device never ends, a folder is no archive.
    QTest::newRow("link to /dev/zero") << m_work.filePath("zero.zip");
    QTest::newRow("folder") << m_work.filePath("folder.zip");
}

void tst_SettingsWizards::importFails()
{
    QFETCH(QString, archive);
    if (archive.endsWith("zero.zip") && !QFileInfo(archive).isSymLink())
        QVERIFY(QFile::link("/dev/zero", archive));
    if (archive.endsWith("folder.zip"))
        QVERIFY(QDir().mkpath(archive));
    writeSettings("present");
    QString info;
    ImportSettingsDialog dialog;
    runModal(dialog, [&](QWizard* w) {
        w->findChild<QLineEdit*>("lineEdit")->setText(archive);
        w->next();
        info = w->findChild<QLabel*>("infoLabel")->text();
    });
    QCOMPARE(info, kNotImported);
    QVERIFY(!share::isImportSettings);
    for (const QString& app : kApps)
        QCOMPARE(readFile(pathOf(app)), contentOf(app, "present"));
    QCOMPARE(QDir(ImportSettingsDialog::importFolder()).entryList(QDir::Files | QDir::Hidden).size(),
             kApps.size());
    // Nothing extracted is left beside the settings folder either.
    const QFileInfo folder(ImportSettingsDialog::importFolder());
    QCOMPARE(
        QDir(folder.absolutePath()).entryList({folder.fileName() + "*"}, QDir::AllEntries | QDir::Hidden),
        QStringList{folder.fileName()});
}

int main(int argc, char** argv)
{
    // The per-user settings folder is resolved once per process, so it is redirected first.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    tst_SettingsWizards test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingswizards.moc"
