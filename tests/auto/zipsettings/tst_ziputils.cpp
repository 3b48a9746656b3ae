#include "ziputils.h"
#include "zipinspect.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
const QFile::Permissions kPermMask = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                     QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                     QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    f.write(data);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList treeOf(const QString& dir)
{
    QStringList out;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(dir).relativeFilePath(it.next());
    out.sort();
    return out;
}

QString fixture(const char* name)
{
    return QStringLiteral(FIXTURE_DIR "/fixtures/") + QLatin1String(name);
}
} // namespace

class tst_ZipUtils : public QObject
{
    Q_OBJECT
private slots:
    void progressPerFileInOrder();
    void unwritableArchiveReportsNothing();
    void zipFilesResults();
    void zipDirWalksRelative();
    void unzipRestoresFilesAndPermissions();
    void unzipForeignArchives_data();
    void unzipForeignArchives();
    void unzipRefuses_data();
    void unzipRefuses();
    void unzipRefusesWritingThroughExistingLink();
    void unzipDamagedEntryKeepsOldFile_data();
    void unzipDamagedEntryKeepsOldFile();
    void unzipPutsBackWhatAFailedMoveReplaced();
    void entryNameChecks_data();
    void entryNameChecks();
};

void tst_ZipUtils::progressPerFileInOrder()
{
    QTemporaryDir tmp;
    const QString small = tmp.filePath("a.ini");
    const QString large = tmp.filePath("b.ini");
    const QString twin = tmp.filePath("sub/a.ini");
    writeFile(small, "[x]\nk=1\n");
    writeFile(large, QByteArray("[General]\nkey=value\n").repeated(20));
    writeFile(twin, "[y]\n");
    QFile::setPermissions(large, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);

    ZipUtils zip;
    QSignalSpy spy(&zip, &ZipUtils::progress);
    const QString archive = tmp.filePath("out.zip");
    zip.zipFilesWithProgress({small, tmp.filePath("missing.ini"), large, twin}, archive);

    QCOMPARE(spy.count(), 4);
    const QList<QPair<QString, bool>> expected = {
        {"a.ini", true}, {"missing.ini", false}, {"b.ini", true}, {"a.ini", true}};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(spy.at(i).at(0).toString(), expected.at(i).first);
        QCOMPARE(spy.at(i).at(1).toBool(), expected.at(i).second);
    }

    QList<ZipEntryInfo> entries;
    QVERIFY(readCentralDirectory(archive, entries));
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.at(0).name, QString("a.ini"));
    QCOMPARE(entries.at(1).name, QString("b.ini"));
    QCOMPARE(entries.at(2).name, QString("a.ini"));
    // Short data is stored, longer data deflated.
    QCOMPARE(entries.at(0).method, 0);
    QCOMPARE(entries.at(1).method, 8);
    for (const ZipEntryInfo& e : entries) {
        QCOMPARE(e.versionMadeBy >> 8, 3);
        QCOMPARE(e.versionNeeded, 20);
        QCOMPARE((e.externalAttr >> 16) & 0170000, 0100000u);
    }
    QCOMPARE((entries.at(1).externalAttr >> 16) & 0777, 0640u);
    QByteArray out;
    QVERIFY2(infoZipTestPasses(archive, &out), out.constData());
}

void tst_ZipUtils::unwritableArchiveReportsNothing()
{
    QTemporaryDir tmp;
    writeFile(tmp.filePath("a.ini"), "x");
    ZipUtils zip;
    QSignalSpy spy(&zip, &ZipUtils::progress);
    const QString archive = tmp.filePath("no/such/folder/out.zip");
    zip.zipFilesWithProgress({tmp.filePath("a.ini")}, archive);
    QCOMPARE(spy.count(), 0);
    QVERIFY(!QFile::exists(archive));
    QVERIFY(!ZipUtils::zipFiles({tmp.filePath("a.ini")}, archive));
}

void tst_ZipUtils::zipFilesResults()
{
    QTemporaryDir tmp;
    const QString empty = tmp.filePath("empty.zip");
    QVERIFY(ZipUtils::zipFiles({}, empty));
    QCOMPARE(QFileInfo(empty).size(), qint64(22));
    QVERIFY(entryNames(empty).isEmpty());

    writeFile(tmp.filePath("dir/one.ini"), "1");
    const QString archive = tmp.filePath("two.zip");
    QVERIFY(ZipUtils::zipFiles({tmp.filePath("dir/one.ini"), tmp.filePath("gone.ini")}, archive));
    QCOMPARE(entryNames(archive), QStringList{"one.ini"});
    QVERIFY(infoZipTestPasses(archive));
}

void tst_ZipUtils::zipDirWalksRelative()
{
    QTemporaryDir tmp;
    const QString root = tmp.filePath("tree");
    writeFile(root + "/top.txt", "top");
    writeFile(root + "/sub/inner.txt", QByteArray("inner ").repeated(30));
    writeFile(root + "/.hidden", "h");
    writeFile(root + "/.hdir/x.txt", "x");
    QVERIFY(QFile::link(tmp.filePath("outside.txt"), root + "/sub/link.txt"));
    writeFile(tmp.filePath("outside.txt"), "secret");

    QString dir = root;
    const QString archive = tmp.filePath("tree.zip");
    QVERIFY(ZipUtils::zipDir(dir, archive));
    QCOMPARE(dir, root + "/");

    const QStringList names = entryNames(archive);
    QStringList sorted = names;
    sorted.sort();
    QCOMPARE(sorted, (QStringList{"sub/", "sub/inner.txt", "top.txt"}));
    QVERIFY(names.indexOf("sub/") < names.indexOf("sub/inner.txt"));
    QByteArray out;
    QVERIFY2(infoZipTestPasses(archive, &out), out.constData());

    QList<ZipEntryInfo> entries;
    QVERIFY(readCentralDirectory(archive, entries));
    for (const ZipEntryInfo& e : entries)
        QCOMPARE((e.externalAttr >> 16) & 0170000, e.name.endsWith('/') ? 0040000u : 0100000u);

    // The archive's folder tree comes back as it was.
    const QString target = tmp.filePath("back");
    QVERIFY(ZipUtils::unzip(archive, target));
    QCOMPARE(treeOf(target), (QStringList{"sub", "sub/inner.txt", "top.txt"}));
    QCOMPARE(readFile(target + "/sub/inner.txt"), readFile(root + "/sub/inner.txt"));
}

void tst_ZipUtils::unzipRestoresFilesAndPermissions()
{
    QTemporaryDir tmp;
    const QString a = tmp.filePath("src/vexo_client.ini");
    const QString b = tmp.filePath("src/host_graph.xml.ini");
    writeFile(a, "[General]\nnew=1\n");
    writeFile(b, QByteArray("<hostgraph/>\n").repeated(10));
    const QFile::Permissions pa = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    const QFile::Permissions pb = pa | QFileDevice::ExeOwner | QFileDevice::ReadOther;
    QFile::setPermissions(a, pa);
    QFile::setPermissions(b, pb);
    const QString archive = tmp.filePath("s.zip");
    QVERIFY(ZipUtils::zipFiles({a, b}, archive));

    const QString target = tmp.filePath("target");
    writeFile(target + "/vexo_client.ini", "[General]\nold=1\n");
    writeFile(target + "/unrelated.ini", "keep");
    QVERIFY(ZipUtils::unzip(archive, target));
    QCOMPARE(readFile(target + "/vexo_client.ini"), readFile(a));
    QCOMPARE(readFile(target + "/host_graph.xml.ini"), readFile(b));
    QCOMPARE(readFile(target + "/unrelated.ini"), QByteArray("keep"));
    QCOMPARE(QFile::permissions(target + "/vexo_client.ini") & kPermMask, pa);
    QCOMPARE(QFile::permissions(target + "/host_graph.xml.ini") & kPermMask, pb);
}

void tst_ZipUtils::unzipForeignArchives_data()
{
    QTest::addColumn<QString>("maker");
    QTest::newRow("info-zip") << "zip";
    QTest::newRow("no unix mode") << "nomode";
}

void tst_ZipUtils::unzipForeignArchives()
{
    QFETCH(QString, maker);
    QTemporaryDir tmp;
    QString archive;
    QMap<QString, QByteArray> expected;
    if (maker == "zip") {
        if (QStandardPaths::findExecutable("zip").isEmpty())
            QSKIP("Info-ZIP's zip is not installed; the no-mode fixture covers foreign archives");
        const QString src = tmp.filePath("src");
        expected["vexo_client.ini"] = "[General]\nfrom=zip\n";
        expected["vexo_cm_settings.ini"] = QByteArray("[folder_expand_state]\nA=true\n").repeated(8);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            writeFile(src + "/" + it.key(), it.value());
        archive = tmp.filePath("infozip.zip");
        QProcess p;
        p.setWorkingDirectory(src);
        p.start("zip", {"-q", archive, "vexo_client.ini", "vexo_cm_settings.ini"});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
    } else {
        archive = fixture("nomode.zip");
        expected["vexo_client.ini"] = "[General]\nfrom=nomode\n";
        expected["host_graph.xml.ini"] = "<hostgraph/>\n";
    }
    const QString target = tmp.filePath("target");
    QVERIFY(ZipUtils::unzip(archive, target));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(readFile(target + "/" + it.key()), it.value());
    QCOMPARE(treeOf(target).size(), expected.size());
}

void tst_ZipUtils::unzipRefuses_data()
{
    QTest::addColumn<QString>("archive");
    QTest::newRow("dot-dot") << fixture("dotdot.zip");
    QTest::newRow("dot-dot inside") << fixture("nested_dotdot.zip");
    QTest::newRow("absolute") << fixture("absolute.zip");
    QTest::newRow("backslash") << fixture("backslash.zip");
    QTest::newRow("symlink entry") << fixture("symlink.zip");
    QTest::newRow("symlink then file below it") << fixture("symlink_then_file.zip");
    QTest::newRow("not a zip") << fixture("not_a_zip.zip");
    QTest::newRow("empty archive") << fixture("empty.zip");
    QTest::newRow("folders only") << fixture("folders_only.zip");
    QTest::newRow("missing archive") << fixture("no_such_file.zip");
    QTest::newRow("empty name") << QString();
}

void tst_ZipUtils::unzipRefuses()
{
    QFETCH(QString, archive);
    QTemporaryDir tmp;
    const QString target = tmp.filePath("settings/vexo-client");
    writeFile(target + "/vexo_client.ini", "[General]\nold=1\n");
    QFile::remove("/tmp/zipsettings_escaped.ini");

    QVERIFY(!ZipUtils::unzip(archive, target));
    // Nothing at all is written: neither the good entries before the bad one nor anything outside.
    QCOMPARE(treeOf(tmp.path()),
             (QStringList{"settings", "settings/vexo-client", "settings/vexo-client/vexo_client.ini"}));
    QCOMPARE(readFile(target + "/vexo_client.ini"), QByteArray("[General]\nold=1\n"));
    QVERIFY(!QFile::exists("/tmp/zipsettings_escaped.ini"));
}

void tst_ZipUtils::unzipRefusesWritingThroughExistingLink()
{
    QTemporaryDir tmp;
    const QString target = tmp.filePath("target");
    const QString outside = tmp.filePath("outside");
    QDir().mkpath(target);
    QDir().mkpath(outside);
    QVERIFY(QFile::link(outside, target + "/link"));
    QVERIFY(!ZipUtils::unzip(fixture("through_link.zip"), target));
    QVERIFY(treeOf(outside).isEmpty());
}

void tst_ZipUtils::unzipDamagedEntryKeepsOldFile_data()
{
    QTest::addColumn<bool>("second"); // a whole entry comes before the damaged one
    QTest::newRow("only entry damaged") << false;
    QTest::newRow("second entry damaged") << true;
}

// A damaged entry anywhere in the archive leaves the folder as it was, also the files of the
// whole entries before it; nothing of the extraction is left beside the folder.
void tst_ZipUtils::unzipDamagedEntryKeepsOldFile()
{
    QFETCH(bool, second);
    QTemporaryDir tmp;
    QStringList files;
    if (second) {
        writeFile(tmp.filePath("src/host_graph.xml.ini"), QByteArray("<hostgraph/>\n").repeated(20));
        files << tmp.filePath("src/host_graph.xml.ini");
    }
    writeFile(tmp.filePath("src/vexo_client.ini"), "[General]\nnew=1\n");
    files << tmp.filePath("src/vexo_client.ini");
    const QString archive = tmp.filePath("s.zip");
    QVERIFY(ZipUtils::zipFiles(files, archive));
    // The last entry is stored (short): its data is the only "new=1" in the archive.
    QFile f(archive);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    const int dataAt = int(bytes.indexOf("new=1"));
    QVERIFY(dataAt > 0);
    bytes[dataAt] = char(bytes[dataAt] ^ 0x20);
    f.seek(0);
    f.write(bytes);
    f.close();

    const QString target = tmp.filePath("target");
    writeFile(target + "/vexo_client.ini", "[General]\nold=1\n");
    writeFile(target + "/host_graph.xml.ini", "<hostgraph>old</hostgraph>\n");
    QVERIFY(!ZipUtils::unzip(archive, target));
    QCOMPARE(readFile(target + "/vexo_client.ini"), QByteArray("[General]\nold=1\n"));
    QCOMPARE(readFile(target + "/host_graph.xml.ini"), QByteArray("<hostgraph>old</hostgraph>\n"));
    QCOMPARE(treeOf(target), (QStringList{"host_graph.xml.ini", "vexo_client.ini"}));
    QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{"s.zip", "src", "target"}));
}

// Every entry whole, but one file cannot take its place (a folder stands there): the files
// moved in before it are taken back, and what they replaced is there again.
void tst_ZipUtils::unzipPutsBackWhatAFailedMoveReplaced()
{
    QTemporaryDir tmp;
    writeFile(tmp.filePath("src/a.ini"), "new a");
    writeFile(tmp.filePath("src/b.ini"), "new b");
    writeFile(tmp.filePath("src/c.ini"), "new c");
    const QString archive = tmp.filePath("s.zip");
    QVERIFY(ZipUtils::zipFiles(
        {tmp.filePath("src/a.ini"), tmp.filePath("src/c.ini"), tmp.filePath("src/b.ini")}, archive));
    const QString target = tmp.filePath("target");
    writeFile(target + "/a.ini", "old a");
    writeFile(target + "/b.ini/inside", "a folder of that name");
    QVERIFY(!ZipUtils::unzip(archive, target));
    QCOMPARE(readFile(target + "/a.ini"), QByteArray("old a"));
    QVERIFY(!QFile::exists(target + "/c.ini"));
    QCOMPARE(treeOf(target), (QStringList{"a.ini", "b.ini", "b.ini/inside"}));
    QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{"s.zip", "src", "target"}));
}

void tst_ZipUtils::entryNameChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << "vexo_client.ini" << true;
    QTest::newRow("folder") << "sub/" << true;
    QTest::newRow("nested") << "a/./b.ini" << true;
    QTest::newRow("dots in name") << "a..b.ini" << true;
    QTest::newRow("dot-dot") << "../x" << false;
    QTest::newRow("dot-dot last") << "a/.." << false;
    QTest::newRow("absolute") << "/abs" << false;
    QTest::newRow("drive") << "C:/x" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("only slashes") << "//" << false;
}

void tst_ZipUtils::entryNameChecks()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(ZipUtils::isSafeEntryName(name), safe);
}

QTEST_GUILESS_MAIN(tst_ZipUtils)
#include "tst_ziputils.moc"
