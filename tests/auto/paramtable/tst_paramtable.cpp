// The table window: cells, engines, devices, notices, tree and the display-settings store.

#include "paramtablefixture.h"

#include "enginebroker.h"
#include "filetransferitem.h"
#include "framebox.h"
#include "statedata.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLCDNumber>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTreeWidget>
#include <QtTest>

#include "protocolmanager.h"
#include "qmevtableview.h"

class TstParamTable : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void emptyPageThenFirstEngine();
    void comboTextsMaskSecrets();
    void engineRemovedByKeyAfterNodeEdit();
    void cellsFollowAccess();
    void headersShowWhole();
    void noticesAddressRowsByCode_data();
    void noticesAddressRowsByCode();
    void deviceDeleteRenumbersRows();
    void treeHidesRows();
    void switchingEnginesDropsOldReads();
    void storeOffCreatesNoFile();
    void storeRoundTrip();
    void storeQuotesNamesAndIgnoresBadValues();
    void pendingTransferGoesWithItsRow_data();
    void pendingTransferGoesWithItsRow();
    void refusedFileWriteLeavesNoEntry();

private:
    TableEnv* m_env = nullptr;
    QTemporaryDir* m_dir = nullptr;
    QString m_oldCwd;
};

void TstParamTable::init()
{
    m_env = new TableEnv;
    m_dir = new QTemporaryDir;
    m_oldCwd = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
    share::isSQLightUsing = false;
}

void TstParamTable::cleanup()
{
    delete m_env;
    m_env = nullptr;
    share::isSQLightUsing = false;
    QDir::setCurrent(m_oldCwd);
    delete m_dir;
}

static QColor lampColor(ParamTable* t)
{
    return t->lamp()->palette().color(QPalette::Window);
}

void TstParamTable::emptyPageThenFirstEngine()
{
    ParamTable* t = m_env->openPage();
    QCOMPARE(t->engineCombo()->count(), 0);
    QCOMPARE(lampColor(t), QColor(Qt::white));
    QCOMPARE(t->model()->rowCount(), 0);
    Engine* e = m_env->addEngine(4);
    e->deviceDb()->addDevice("L", 1, 0, -1, Vexo::PROTOCOL_NATIVE, QString());
    // devices of an engine created before it was listed arrive on selection; append one more later
    QCOMPARE(t->currentEngine(), e);
    QCOMPARE(lampColor(t), QColor(Qt::red));
    QVERIFY(m_env->row("L_0001"));
    QCOMPARE(t->model()->columnCount(), 8);
    QCOMPARE(t->model()->headerData(4, Qt::Horizontal).toString(), QString("Read Value"));
    emit e->signalSocketConnected(4);
    QCOMPARE(lampColor(t), QColor(Qt::green));
    emit e->signalSocketDisconnected(4);
    QCOMPARE(lampColor(t), QColor(Qt::red));
}

void TstParamTable::comboTextsMaskSecrets()
{
    auto* pm = new ProtocolManager;
    share::protocolManager = pm;
    pm->loadPlugins(QStringLiteral(TESTPROTO_DIR));
    QVERIFY(!pm->getCustomVars("testproto").isEmpty());
    m_env->addEngine(1, "10.0.0.1");
    Engine* b = m_env->addEngine(2, "10.0.0.2");
    b->nodeAttr()->setProtocolName("testproto"); // variables "community" = public, "mode" = fast
    ParamTable* t = m_env->openPage();
    QCOMPARE(t->engineCombo()->itemText(0), QString("10.0.0.1: brix7"));
    const QString text = t->engineCombo()->itemText(1);
    QCOMPARE(text, QString("10.0.0.2: brix7 (******, fast)"));
    QVERIFY(!text.contains("public"));
    QCOMPARE(t->engineCombo()->itemData(1).toInt(), 2);
    delete m_env->page;
    m_env->page = nullptr;
    m_env->box->deleteEngine(2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    share::protocolManager = nullptr;
    delete pm;
}

void TstParamTable::engineRemovedByKeyAfterNodeEdit()
{
    Engine* a = m_env->addEngine(1, "10.0.0.1");
    m_env->addEngine(2, "10.0.0.2");
    ParamTable* t = m_env->openPage();
    QCOMPARE(t->currentEngine(), a);
    a->nodeAttr()->setHostTypeName("edited"); // the listed text no longer matches
    m_env->box->deleteEngine(1);
    QCOMPARE(t->engineCombo()->count(), 1);
    QCOMPARE(t->engineCombo()->itemData(0).toInt(), 2);
    QCOMPARE(t->currentEngine(), m_env->box->getEngine(2));
    m_env->box->deleteEngine(2);
    QCOMPARE(t->engineCombo()->count(), 0);
    QVERIFY(!t->currentEngine());
    QCOMPARE(lampColor(t), QColor(Qt::white));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TstParamTable::headersShowWhole()
{
    QTranslator ru;
    QVERIFY(ru.load(QStringLiteral(":/i18n/translations/vexo_client_ru")));
    QCoreApplication::installTranslator(&ru);
    m_env->addEngine(1);
    m_env->openPage();
    QCoreApplication::removeTranslator(&ru);
    QTableView* view = m_env->page->findChild<QmevTableView*>();
    QVERIFY(view);
    // The interactive columns; the others are fixed controls or stretch.
    for (int col : {1, 6}) {
        const QString text = view->model()->headerData(col, Qt::Horizontal).toString();
        QVERIFY(!text.isEmpty() && text != QLatin1String("Write Value"));
        QVERIFY2(view->columnWidth(col) >= view->horizontalHeader()->fontMetrics().horizontalAdvance(text),
                 qPrintable(text));
    }
    // The read values' header stays whole however narrow the page and however wide the names:
    // the table scrolls sideways instead.
    const QString read = view->model()->headerData(4, Qt::Horizontal).toString();
    QVERIFY(read != QLatin1String("Read Value"));
    const int need = view->horizontalHeader()->fontMetrics().horizontalAdvance(read);
    m_env->page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_env->page));
    for (const int width : {1000, 700, 480}) {
        for (const int names : {120, 320}) {
            m_env->page->resize(width, 400);
            view->setColumnWidth(1, names);
            QApplication::processEvents();
            QVERIFY2(view->columnWidth(4) >= need, qPrintable(QStringLiteral("%1 wide, names %2: %3 of %4")
                                                                   .arg(width)
                                                                   .arg(names)
                                                                   .arg(view->columnWidth(4))
                                                                   .arg(need)));
        }
    }
    // With room again the column takes it.
    m_env->page->resize(1400, 400);
    view->setColumnWidth(1, 120);
    QApplication::processEvents();
    QVERIFY(view->columnWidth(4) > need + 200);
}

void TstParamTable::cellsFollowAccess()
{
    Engine* e = m_env->addEngine(1);
    Device* d = e->deviceDb()->addDevice("L", 1, 0, -1, Vexo::PROTOCOL_NATIVE, QString());
    m_env->openPage();
    auto st = [&](ExRowData* r, int c) {
        return int(StateData::fromVariant(m_env->cell(r, c, Qt::UserRole)));
    };
    const int en = int(QStyle::State_Enabled);
    ExRowData* dr = m_env->row(d->getName());
    QCOMPARE(st(dr, 0), en | int(QStyle::State_Off));
    QCOMPARE(m_env->cell(dr, 1, Qt::UserRole).toBool(), true);
    ExRowData* wo = m_env->row(d->getName(), "wo");
    for (int c = 2; c <= 5; ++c)
        QCOMPARE(st(wo, c), 0);
    QCOMPARE(st(wo, 6), en);
    ExRowData* ro = m_env->row(d->getName(), "ro");
    QCOMPARE(st(ro, 6), 0);
    QCOMPARE(st(ro, 7), 0);
    QCOMPARE(m_env->cell(ro, 4).toString(), QString("UNDEF"));
    ExRowData* file = m_env->row(d->getName(), "file");
    QCOMPARE(st(file, 2), 0);
    QCOMPARE(st(file, 5), en | int(QStyle::State_Raised));
    ExRowData* svc = m_env->row("SERVICE_0000");
    QVERIFY(svc);
    QCOMPARE(st(svc, 0), 0);
    QCOMPARE(st(svc, 2), 0);
}

void TstParamTable::noticesAddressRowsByCode_data()
{
    QTest::addColumn<int>("msg");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "INVALID PARAM CODE";
    QTest::newRow("5") << 5 << "DRIVER ERROR";
    QTest::newRow("7") << 7 << "INVALID DEVICE NUMBER";
    QTest::newRow("other") << 9 << "UNDEF";
}

void TstParamTable::noticesAddressRowsByCode()
{
    QFETCH(int, msg);
    QFETCH(QString, text);
    Engine* e = m_env->addEngine(1);
    DeviceDb* db = e->deviceDb();
    Device* a = db->addDevice("L", 1, 0, 0x21, Vexo::PROTOCOL_NATIVE, QString());
    Device* b = db->addDevice("L", 2, 0, 0x22, Vexo::PROTOCOL_NATIVE, QString());
    m_env->openPage();
    // parameter codes unlike their positions: code 7 is "i" of b
    QVERIFY(db->setParamCode(0x22, "i", 7));
    QVERIFY(db->setParamCode(0x21, "u", 1));
    emit db->signalError(0x22, 7, DbEntity::NotifyMessage(msg));
    QCOMPARE(m_env->cell(m_env->row(b->getName(), "i"), 4).toString(), text);
    QCOMPARE(m_env->cell(m_env->row(a->getName(), "i"), 4).toString(), QString("UNDEF"));
    QCOMPARE(m_env->cell(m_env->row(b->getName(), "ro"), 4).toString(), QString("UNDEF"));
    emit db->signalError(0x22, -1, DbEntity::NotifyMessage(msg)); // whole device: nothing
    emit db->signalError(0x99, 7, DbEntity::NotifyMessage(msg));  // unknown device: nothing
}

void TstParamTable::deviceDeleteRenumbersRows()
{
    Engine* e = m_env->addEngine(1);
    DeviceDb* db = e->deviceDb();
    Device* a = db->addDevice("L", 1, 0, -1, Vexo::PROTOCOL_NATIVE, QString());
    db->addDevice("L", 2, 0, -1, Vexo::PROTOCOL_NATIVE, QString());
    ParamTable* t = m_env->openPage();
    const int before = t->model()->rowCount();
    const int lcd = t->deviceCount()->intValue();
    const int removed = a->paramCount() + 1;
    db->removeDevice(a->getName());
    QCOMPARE(t->model()->rowCount(), before - removed);
    QCOMPARE(t->deviceCount()->intValue(), lcd);
    for (int i = 0; i < t->rows().size(); ++i)
        QCOMPARE(t->rows().at(i)->m_iRow, i);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Device* b = db->findDevice("L_0002");
    Param* u = b->getParam(QStringLiteral("u"));
    u->setReadValue(42);
    b->sendParamHasReadSignal(u);
    QCOMPARE(m_env->cell(m_env->row(b->getName(), "u"), 4).toString(), QString("42"));
    // appended devices come through the database's signal
    db->addDevice("L", 3, 0, -1, Vexo::PROTOCOL_NATIVE, QString());
    QVERIFY(m_env->row("L_0003", "u"));
    QCOMPARE(t->deviceCount()->intValue(), db->deviceCount());
}

void TstParamTable::treeHidesRows()
{
    Engine* e = m_env->addEngine(1);
    Device* d = e->deviceDb()->addDevice("L", 1, 0, -1, Vexo::PROTOCOL_NATIVE, QString());
    ParamTable* t = m_env->openPage();
    ExRowData* dr = m_env->row(d->getName());
    ExRowData* u = m_env->row(d->getName(), "u");
    ExRowData* i = m_env->row(d->getName(), "i");
    i->m_pTreeItem->setCheckState(0, Qt::Unchecked);
    QVERIFY(t->view()->isRowHidden(i->m_iRow));
    dr->m_pTreeItem->setCheckState(0, Qt::Unchecked);
    QVERIFY(t->view()->isRowHidden(dr->m_iRow));
    QVERIFY(t->view()->isRowHidden(u->m_iRow));
    dr->m_pTreeItem->setCheckState(0, Qt::Checked);
    QVERIFY(!t->view()->isRowHidden(u->m_iRow));
    QVERIFY(t->view()->isRowHidden(i->m_iRow));
}

void TstParamTable::switchingEnginesDropsOldReads()
{
    Engine* a = m_env->addEngine(1, "10.0.0.1");
    Engine* b = m_env->addEngine(2, "10.0.0.2");
    Device* da = a->deviceDb()->addDevice("L", 1, 0, -1, Vexo::PROTOCOL_NATIVE, QString());
    b->deviceDb()->addDevice("L", 1, 0, -1, Vexo::PROTOCOL_NATIVE, QString());
    ParamTable* t = m_env->openPage();
    t->engineCombo()->setCurrentIndex(1);
    QCOMPARE(t->currentEngine(), b);
    Param* u = da->getParam(QStringLiteral("u"));
    u->setReadValue(9);
    da->sendParamHasReadSignal(u);
    QCOMPARE(m_env->cell(m_env->row(da->getName(), "u"), 4).toString(), QString("UNDEF"));
}

void TstParamTable::storeOffCreatesNoFile()
{
    Engine* e = m_env->addEngine(1);
    e->deviceDb()->addDevice("L", 1, 0, -1, Vexo::PROTOCOL_NATIVE, QString());
    m_env->openPage();
    ExRowData* u = m_env->row("L_0001", "u");
    u->m_bHidden = true;
    m_env->table->slotSaveRowToSqlDb(u);
    m_env->table->saveAllToSqlDb();
    QVERIFY(!QFile::exists(m_dir->filePath("dispatcher_db")));
    QCOMPARE(u->m_passportData.radix, 10);
    QCOMPARE(u->m_passportData.iPeriod, 5);
}

static QString sqlite(const QString& file, const QString& sql)
{
    QProcess p;
    p.start("sqlite3", {file, sql});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void TstParamTable::storeRoundTrip()
{
    if (QStandardPaths::findExecutable("sqlite3").isEmpty())
        QSKIP("sqlite3 program not installed");
    share::isSQLightUsing = true;
    Engine* e = m_env->addEngine(1);
    e->deviceDb()->addDevice("L", 1, 0, -1, Vexo::PROTOCOL_NATIVE, QString());
    m_env->openPage();
    ExRowData* u = m_env->row("L_0001", "u");
    u->m_passportData.radix = 16;
    u->m_passportData.scaled = true;
    u->m_passportData.scale = 0.1234567f;
    u->m_passportData.offset = 2.5f;
    u->m_passportData.iPeriod = 7;
    emit u->signalUpdate(u); // first save: table made, record inserted
    u->m_passportData.iPeriod = 8;
    emit u->signalUpdate(u); // second: updated
    m_env->row("L_0001")->m_pTreeItem->setCheckState(0, Qt::Unchecked);
    const QString db = m_dir->filePath("dispatcher_db");
    QVERIFY(QFile::exists(db));
    QCOMPARE(
        sqlite(db,
               "select prm_name, radix, func, scale, offset, period, hidden from L_0001 order by prm_name;"),
        QString("__L_0001|10|0|1|0|5|1\nu|16|1|0.123457|2.5|8|0"));
    QVERIFY2(m_env->log->errors.isEmpty(), qPrintable(m_env->log->errors.join('\n')));

    // a new page reads the settings back; the hidden device hides all of its rows
    delete m_env->page;
    m_env->openPage();
    ExRowData* u2 = m_env->row("L_0001", "u");
    QCOMPARE(u2->m_passportData.radix, 16);
    QVERIFY(u2->m_passportData.scaled);
    QCOMPARE(u2->m_passportData.iPeriod, 8);
    QCOMPARE(u2->m_passportData.offset, 2.5f);
    QVERIFY(m_env->row("L_0001")->m_bHidden);
    QVERIFY(m_env->table->view()->isRowHidden(u2->m_iRow));
    QVERIFY(!u2->m_bHidden);
}

void TstParamTable::storeQuotesNamesAndIgnoresBadValues()
{
    if (QStandardPaths::findExecutable("sqlite3").isEmpty())
        QSKIP("sqlite3 program not installed");
    share::isSQLightUsing = true;
    const QString db = m_dir->filePath("dispatcher_db");
    sqlite(db, "create table L_0001 (prm_name varchar(20) primary key not null, radix integer, func integer,"
               " scale numeric, offset numeric, period integer, hidden integer);"
               "insert into L_0001 values ('u', 3, 2, 0, 1, 0, 2);"
               "insert into L_0001 values ('__L_0001', 16, 1, 2, 0, 9, 0);");
    Engine* e = m_env->addEngine(1);
    e->deviceDb()->addDevice("L", 1, 0, -1, Vexo::PROTOCOL_NATIVE, QString());
    m_env->openPage();
    ExRowData* u = m_env->row("L_0001", "u");
    QCOMPARE(u->m_passportData.radix, 10);
    QVERIFY(!u->m_passportData.scaled);
    QCOMPARE(u->m_passportData.scale, 1.0f);
    QCOMPARE(u->m_passportData.offset, 1.0f);
    QCOMPARE(u->m_passportData.iPeriod, 5);
    QVERIFY(!u->m_bHidden);
    ExRowData* dr = m_env->row("L_0001");
    QCOMPARE(dr->m_passportData.radix, 10);

    // names with quotes and statement text stay data
    ExRowData evil;
    evil.m_sDevName = "x\"; drop table L_0001; --";
    evil.m_sParamName = "p'q";
    evil.m_pDeviceRow = dr;
    m_env->table->slotSaveRowToSqlDb(&evil);
    QVERIFY2(m_env->log->errors.isEmpty(), qPrintable(m_env->log->errors.join('\n')));
    QCOMPARE(sqlite(db, "select count(*) from L_0001;"), QString("2"));
    QCOMPARE(sqlite(db, "select prm_name from \"x\"\"; drop table L_0001; --\";"), QString("p'q"));
}

// Types a text into a row's write cell and presses Return, as the user does in the table.
static void typeIntoWriteCell(TableEnv* env, ExRowData* row, const QString& text)
{
    const QModelIndex index = env->index(row, ExRowData::WriteValueCol);
    env->table->view()->openPersistentEditor(index);
    auto* editor = qobject_cast<QLineEdit*>(env->table->view()->indexWidget(index));
    QVERIFY(editor);
    editor->clear();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

void TstParamTable::pendingTransferGoesWithItsRow_data()
{
    QTest::addColumn<bool>("closeTable");
    QTest::newRow("table closed") << true;
    QTest::newRow("engine switched") << false;
}

void TstParamTable::pendingTransferGoesWithItsRow()
{
    QFETCH(bool, closeTable);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Engine* a = m_env->addEngine(1, "10.0.0.1");
    Engine* b = m_env->addEngine(2, "10.0.0.2");
    Device* d = a->deviceDb()->addDevice("L", 1, 0, -1, Vexo::PROTOCOL_NATIVE, QString());
    b->deviceDb()->addDevice("L", 1, 0, -1, Vexo::PROTOCOL_NATIVE, QString());
    TableEnv::markConnected(a);
    ParamTable* t = m_env->openPage();
    QCOMPARE(t->currentEngine(), a);

    // No tick: the write waits in its queue, the transfer's entry with it.
    QFile image(m_dir->filePath(QStringLiteral("fw-image.bin")));
    QVERIFY(image.open(QIODevice::WriteOnly));
    image.write(QByteArray(100, 'x'));
    image.close();
    const QString devName = d->getName();
    ExRowData* file = m_env->row(devName, "file");
    QVERIFY(file);
    typeIntoWriteCell(m_env, file, image.fileName());
    QVERIFY(TableEnv::lastWrite(d));
    QVERIFY(pendingFileTransfer(a->deviceDb(), QStringLiteral("fw-image.bin")) >= 0);

    if (closeTable) {
        delete m_env->page;
        m_env->page = nullptr;
        t = m_env->openPage();
    } else {
        t->engineCombo()->setCurrentIndex(1);
        QCOMPARE(t->currentEngine(), b);
        t->engineCombo()->setCurrentIndex(0);
    }
    QCOMPARE(t->currentEngine(), a);
    QCOMPARE(pendingFileTransfer(a->deviceDb(), QStringLiteral("fw-image.bin")), -1);
    // The node reports on: nobody is left to show it, and nothing is shown in the new rows.
    emit a->deviceDb()->signalNotifyFileTransfer(QStringLiteral("fw-image.bin"), 50);
    emit a->deviceDb()->signalNotifyFileTransfer(QStringLiteral("fw-image.bin"), 100);
    ExRowData* again = m_env->row(devName, "file");
    QVERIFY(again);
    QVERIFY(!m_env->cell(again, ExRowData::ReadValueCol).toString().contains(QStringLiteral("100")));
    QLocale::setDefault(QLocale::c());
}

void TstParamTable::refusedFileWriteLeavesNoEntry()
{
    Engine* a = m_env->addEngine(1, "10.0.0.1");
    Device* d = a->deviceDb()->addDevice("L", 1, 0, -1, Vexo::PROTOCOL_NATIVE, QString());
    TableEnv::markConnected(a);
    m_env->openPage();
    ExRowData* file = m_env->row(d->getName(), "file");
    QVERIFY(file);
    QFile image(m_dir->filePath(QStringLiteral("fw.bin")));
    QVERIFY(image.open(QIODevice::WriteOnly));
    image.write(QByteArray(10, 'x'));
    image.close();
    // Another page holds the scheduler (a firmware upload of its own): writes are refused.
    a->deviceDb()->setSchedulerEnabled(false, QStringLiteral("upload"));
    typeIntoWriteCell(m_env, file, image.fileName());
    QVERIFY(!TableEnv::lastWrite(d));
    QCOMPARE(pendingFileTransfer(a->deviceDb(), QStringLiteral("fw.bin")), -1);
    // The row says the write did not go, and its cell does not look written.
    QVERIFY(m_env->log->errors.join('\n').contains(QStringLiteral("was not accepted")));
    QVERIFY(m_env->cell(file, ExRowData::WriteValueCol).toString().isEmpty());
    a->deviceDb()->setSchedulerEnabled(true, QStringLiteral("upload"));
}

QTEST_MAIN(TstParamTable)
#include "tst_paramtable.moc"
