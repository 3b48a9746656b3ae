// Row controllers: writes of every type, presentation, colouring, menus and auto-read switches.

#include "paramtablefixture.h"

#include "filetransferitem.h"
#include "qmevbuttondelegate.h"
#include "qmevcheckindicatordelegate.h"
#include "statedata.h"

#include <QApplication>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TstExRowData : public QObject
{
    Q_OBJECT
private slots:
    // As the client runs: numbers are typed in the Russian locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void init();
    void cleanup();

    void numericWrite_data();
    void numericWrite();
    void byteArrayWrite_data();
    void byteArrayWrite();
    void asciizAndFileWrites();
    void emptyTextWritesNothing();
    void presentationFollowsRadixAndTransform();
    void convertWriteBlankRoundTrips();
    void rangeColouring();
    void contextMenus_data();
    void contextMenus();
    void memorizeIgnoresCase();
    void clearAllValuesStaysInDevice();
    void autoReadFollowsDeviceEnable();
    void allSwitchSkipsRowsWithoutSwitch();
    void otherRowsIgnoreSignals();
    void missingFileAndParamAreReported();

private:
    Device* dev(const QString& name) const { return m_env->box->getEngine(1)->deviceDb()->findDevice(name); }
    TableEnv* m_env = nullptr;
    Device* m_l = nullptr;
    Device* m_m = nullptr;
};

void TstExRowData::init()
{
    m_env = new TableEnv;
    ParamClass* lim = ParamsEnv::param(QStringLiteral("lim"));
    lim->hasMinValue = lim->hasMaxValue = true;
    lim->minValue = 10;
    lim->maxValue = 100;
    ParamClass* named = ParamsEnv::param(QStringLiteral("named"));
    named->valueNames = {{0, QStringLiteral("off")}, {1, QStringLiteral("on")}};
    named->hasMinValue = named->hasMaxValue = true;
    named->minValue = 5;
    named->maxValue = 9;
    ParamClass* ilim = ParamsEnv::param(QStringLiteral("ilim"), Vexo::INT);
    ilim->hasMinValue = true;
    ilim->minValue = quint32(-20);
    ParamClass* sdef = ParamsEnv::param(QStringLiteral("sdef"), Vexo::ASCIIZ);
    sdef->hasDefValue = true;
    sdef->defBytes = QByteArray("abcdefghijklm");
    ParamClass* bdef = ParamsEnv::param(QStringLiteral("bdef"), Vexo::BYTE_ARRAY);
    bdef->hasDefValue = true;
    bdef->defBytes = QByteArray("\x0a\x0b", 2);
    m_env->addClass(QStringLiteral("M"), {lim, named, ilim, sdef, bdef});
    Engine* e = m_env->addEngine(1);
    m_l = e->deviceDb()->addDevice(QStringLiteral("L"), 1, 0, -1, Vexo::PROTOCOL_NATIVE, QString());
    m_m = e->deviceDb()->addDevice(QStringLiteral("M"), 1, 0, -1, Vexo::PROTOCOL_NATIVE, QString());
    TableEnv::markConnected(e);
    m_env->openPage();
    QVERIFY(m_env->row(m_l->getName(), QStringLiteral("u")));
}

void TstExRowData::cleanup()
{
    delete m_env;
    m_env = nullptr;
}

void TstExRowData::numericWrite_data()
{
    QTest::addColumn<QString>("prm");
    QTest::addColumn<bool>("transform");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("written");
    QTest::addColumn<quint32>("word");
    QTest::addColumn<QString>("error");

    const QString notU = QStringLiteral("is not unsigned integer value");
    const QString notI = QStringLiteral("is not integer value");
    const QString notF = QStringLiteral("is not float value");
    QTest::newRow("uint hex") << "u" << false << "0x1F" << true << 31u << "";
    QTest::newRow("uint bin") << "u" << false << "0b 1010.1010" << true << 170u << "";
    QTest::newRow("uint oct") << "u" << false << "017" << true << 15u << "";
    QTest::newRow("uint blank") << "u" << false << "1 000" << true << 1000u << "";
    QTest::newRow("uint zero") << "u" << false << "0" << true << 0u << "";
    QTest::newRow("uint 0X") << "u" << false << "0X1F" << false << 0u << notU;
    QTest::newRow("uint 0x alone") << "u" << false << "0x" << false << 0u << notU;
    QTest::newRow("int hex refused") << "i" << false << "0x10" << false << 0u << notI;
    QTest::newRow("int negative") << "i" << false << "-5" << true << quint32(-5) << "";
    QTest::newRow("float") << "f" << false << "1.5" << true << ParamCore::fromFloatValueTypecast(1.5f) << "";
    QTest::newRow("float bad") << "f" << false << "x" << false << 0u << notF;
    // Either decimal separator, whatever the locale.
    QTest::newRow("float comma") << "f" << false << "7,5" << true << ParamCore::fromFloatValueTypecast(7.5f) << "";
    QTest::newRow("float two separators") << "f" << false << "7,5.1" << false << 0u << notF;
    QTest::newRow("clamp low") << "lim" << false << "5" << true << 10u << "";
    QTest::newRow("clamp high") << "lim" << false << "500" << true << 100u << "";
    QTest::newRow("int clamp low") << "ilim" << false << "-50" << true << quint32(-20) << "";
    QTest::newRow("value name beats limits") << "named" << false << "on" << true << 1u << "";
    QTest::newRow("value name case") << "named" << false << "On" << false << 0u << notU;
    // transform: scale 0.5, offset 10
    QTest::newRow("tr 20") << "u" << true << "20" << true << 20u << "";
    QTest::newRow("tr 20.3") << "u" << true << "20.3" << true << 21u << "";
    QTest::newRow("tr 20,3") << "u" << true << "20,3" << true << 21u << "";
    QTest::newRow("tr abc") << "u" << true << "abc" << false << 0u << notF;
    QTest::newRow("tr int") << "i" << true << "5" << true << quint32(-10) << "";
    // a transformed value the type cannot hold is refused, not wrapped
    QTest::newRow("tr uint negative") << "u" << true << "-1" << false << 0u << "out of range";
    QTest::newRow("tr uint too big") << "u" << true << "1e12" << false << 0u << "out of range";
    QTest::newRow("tr int too big") << "i" << true << "3e9" << false << 0u << "out of range";
    QTest::newRow("tr float too big") << "f" << true << "1e39" << false << 0u << "out of range";
}

void TstExRowData::numericWrite()
{
    QFETCH(QString, prm);
    QFETCH(bool, transform);
    QFETCH(QString, text);
    QFETCH(bool, written);
    QFETCH(quint32, word);
    QFETCH(QString, error);
    Device* d = (prm == "lim" || prm == "named" || prm == "ilim") ? m_m : m_l;
    ExRowData* r = m_env->row(d->getName(), prm);
    QVERIFY(r);
    r->m_passportData.scaled = transform;
    r->m_passportData.scale = 0.5f;
    r->m_passportData.offset = 10.0f;
    TableEnv::clearWrites(d);
    m_env->log->errors.clear();
    m_env->setCell(r, ExRowData::WriteValueCol, text);
    r->slotWriteQuery(m_env->index(r, ExRowData::WriteButtonCol));
    WriteItem* w = TableEnv::lastWrite(d);
    QCOMPARE(w != nullptr, written);
    if (written) {
        QCOMPARE(quint32(w->m_ulValue), word);
        QVERIFY2(m_env->log->errors.isEmpty(), qPrintable(m_env->log->errors.join('\n')));
    } else {
        QVERIFY2(m_env->log->hasError(error), qPrintable(m_env->log->errors.join('\n')));
    }
}

void TstExRowData::byteArrayWrite_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("withFile");

    QTest::newRow("dotted") << "0A.0B" << true << QByteArray("\x0a\x0b", 2) << false;
    QTest::newRow("plain") << "0a0B" << true << QByteArray("\x0a\x0b", 2) << false;
    QTest::newRow("odd digits") << "0A.B" << false << QByteArray() << false;
    QTest::newRow("not hex") << "0G" << false << QByteArray() << false;
    QTest::newRow("at alone") << "@" << true << QByteArray() << false;
    QTest::newRow("file only") << "@FILE" << true << QByteArray() << true;
    QTest::newRow("both") << "01@FILE" << true << QByteArray("\x01", 1) << true;
    QTest::newRow("missing file") << "01@/nonexistent/x.bin" << false << QByteArray() << false;
    QTest::newRow("empty file") << "01@EMPTY" << false << QByteArray() << false;
}

void TstExRowData::byteArrayWrite()
{
    QFETCH(QString, text);
    QFETCH(bool, written);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, withFile);
    QTemporaryDir dir;
    const QString full = dir.filePath("data.bin");
    const QString empty = dir.filePath("empty.bin");
    QFile f(full);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("xyz");
    f.close();
    QFile e(empty);
    QVERIFY(e.open(QIODevice::WriteOnly));
    e.close();
    text.replace("EMPTY", empty).replace("FILE", full);

    ExRowData* r = m_env->row(m_l->getName(), "b");
    TableEnv::clearWrites(m_l);
    m_env->setCell(r, ExRowData::WriteValueCol, text);
    r->slotWriteQuery(m_env->index(r, ExRowData::WriteValueCol));
    WriteItem* w = TableEnv::lastWrite(m_l);
    QCOMPARE(w != nullptr, written);
    if (written) {
        QCOMPARE(w->m_baBytes, bytes);
        QCOMPARE(w->m_sText, withFile ? full : QString());
    } else {
        QVERIFY(!m_env->log->errors.isEmpty());
    }
}

void TstExRowData::asciizAndFileWrites()
{
    ExRowData* s = m_env->row(m_l->getName(), "s");
    m_env->setCell(s, ExRowData::WriteValueCol, "  hello ");
    s->slotWriteQuery(m_env->index(s, 7));
    QCOMPARE(TableEnv::lastWrite(m_l)->m_baBytes, QByteArray("hello"));

    QTemporaryDir d1, d2;
    for (QTemporaryDir* d : {&d1, &d2}) {
        QFile f(d->filePath("fw.bin"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(d == &d1 ? 10 : 20, 'x'));
    }
    ExRowData* file = m_env->row(m_l->getName(), "file");
    m_env->setCell(file, ExRowData::WriteValueCol, d1.filePath("fw.bin"));
    file->slotWriteQuery(m_env->index(file, 7));
    m_env->setCell(file, ExRowData::WriteValueCol, d2.filePath("fw.bin"));
    file->slotWriteQuery(m_env->index(file, 7));
    // One entry per write, in queue order, though both files have one name.
    QCOMPARE(m_lFileTransferItems.size(), 2);
    QCOMPARE(m_lFileTransferItems.at(0).size, qint64(10));
    QCOMPARE(m_lFileTransferItems.at(1).size, qint64(20));
    QCOMPARE(m_lFileTransferItems.at(0).row, file);
    QCOMPARE(m_lFileTransferItems.at(0).fileName, QString("fw.bin"));

    // progress lands in the row of the oldest unfinished write; a finished one leaves the list
    m_env->table->slotNotifyFileTransfer("fw.bin", 5);
    QCOMPARE(m_env->cell(file, 4).toString(), QString("50 percent complited"));
    m_env->table->slotNotifyFileTransfer("fw.bin", 10);
    QCOMPARE(m_env->cell(file, 4).toString(), QString("File transfering complete: 10 bytes"));
    m_env->table->slotNotifyFileTransfer("fw.bin", 5);
    QCOMPARE(m_env->cell(file, 4).toString(), QString("25 percent complited"));
    m_env->table->slotNotifyFileTransfer("fw.bin", 20);
    QCOMPARE(m_env->cell(file, 4).toString(), QString("File transfering complete: 20 bytes"));
    QVERIFY(m_lFileTransferItems.isEmpty());
    m_env->table->slotNotifyFileTransfer("fw.bin", 20); // ignored
    m_lFileTransferItems.append(FileTransferItem{file, 10000, "t.bin", m_l->deviceDb()});
    m_env->table->slotNotifyFileTransfer("t.bin", 1234);
    QCOMPARE(m_env->cell(file, 4).toString(), QString("12.3 percent complited"));
    m_lFileTransferItems.clear();
}

void TstExRowData::emptyTextWritesNothing()
{
    for (const char* p : {"u", "s", "b", "file"}) {
        ExRowData* r = m_env->row(m_l->getName(), p);
        TableEnv::clearWrites(m_l);
        m_env->setCell(r, ExRowData::WriteValueCol, "   ");
        r->slotWriteQuery(m_env->index(r, 7));
        QVERIFY2(!TableEnv::lastWrite(m_l), p);
    }
}

void TstExRowData::presentationFollowsRadixAndTransform()
{
    Param* u = m_l->getParam(QStringLiteral("u"));
    u->setReadValue(31);
    ExRowData* r = m_env->row(m_l->getName(), "u");
    // value arrival goes through the table's slot by device and parameter index
    m_env->table->slotParamHasRead(u->inDeviceIndex(), m_l->deviceIndex(), 0, u);
    QCOMPARE(m_env->cell(r, 4).toString(), QString("31"));
    r->setRadix(16);
    QCOMPARE(m_env->cell(r, 4).toString(), QString("0x1f"));
    r->setRadix(10);
    r->m_passportData.scale = 2.0f;
    r->m_passportData.offset = 1.0f;
    r->setTransform(true);
    QVERIFY(m_env->cell(r, 4).toString().startsWith("63"));
    QCOMPARE(m_env->cell(r, 3).toTime(), u->autoReadTime);
}

void TstExRowData::convertWriteBlankRoundTrips()
{
    ExRowData* r = m_env->row(m_l->getName(), "u");
    r->m_passportData.scale = 2.0f;
    r->m_passportData.offset = 1.0f;
    m_env->setCell(r, 6, "20");
    r->setTransform(true);
    QCOMPARE(m_env->cell(r, 6).toString(), QString("41"));
    r->setTransform(false);
    QCOMPARE(m_env->cell(r, 6).toString(), QString("20"));
    m_env->setCell(r, 6, "zz");
    r->setTransform(true);
    QCOMPARE(m_env->cell(r, 6).toString(), QString("zz"));
}

void TstExRowData::rangeColouring()
{
    ExRowData* r = m_env->row(m_m->getName(), "lim");
    const QModelIndex i = m_env->index(r, 6);
    const QColor base = QApplication::palette().color(QPalette::Base);
    r->slotWriteTextChanged("5", i);
    QCOMPARE(m_env->cell(r, 6, Qt::BackgroundRole).value<QColor>(), QColor(255, 128, 10));
    r->slotWriteTextChanged("500", i);
    QCOMPARE(m_env->cell(r, 6, Qt::BackgroundRole).value<QColor>(), QColor(0, 196, 255));
    r->slotWriteTextChanged("50", i);
    QCOMPARE(m_env->cell(r, 6, Qt::BackgroundRole).value<QColor>(), base);
    QVERIFY(!r->m_bWritePaletteChanged);
    // INT colouring reads 0x10 as 16 although the write refuses it
    ExRowData* il = m_env->row(m_m->getName(), "ilim");
    il->slotWriteTextChanged("-0x20", m_env->index(il, 6));
    QVERIFY(il->m_bWritePaletteChanged);
}

// The entries of a menu as it shows them: separators as "-", checked entries marked with "*".
static QStringList entriesOf(QMenu* menu)
{
    QStringList out;
    for (QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : (a->isChecked() ? "*" : "") + a->text());
    return out;
}

static void choose(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions()) {
        if (a->text() == text) {
            a->trigger();
            return;
        }
    }
    QFAIL(qPrintable("no menu entry " + text));
}

void TstExRowData::contextMenus_data()
{
    QTest::addColumn<bool>("onM");
    QTest::addColumn<QString>("param");
    QTest::addColumn<bool>("write");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("written");
    QTest::newRow("limits") << true << "lim" << true << QStringList({"Min: 10", "Max: 100", "-", "Memorize"})
                            << "Max: 100"
                            << "100"
                            << "100";
    QTest::newRow("long default")
        << true << "sdef" << true
        << QStringList({"Def: 'abcdefghijkl ...' len=13", "-", "Dump editor", "Select file", "Memorize"})
        << "Def: 'abcdefghijkl ...' len=13"
        << "abcdefghijklm" << QString(QByteArray("abcdefghijklm").toHex());
    QTest::newRow("byte default") << true << "bdef" << true
                                  << QStringList({"Def: 0A.0B", "-", "Dump editor", "Select file", "Memorize"})
                                  << "Def: 0A.0B"
                                  << "0A.0B"
                                  << "0a0b";
    QTest::newRow("file") << false << "file" << true << QStringList({"Select file", "Memorize"}) << "Memorize"
                          << "x" << QString();
    QTest::newRow("uint radix") << false << "u" << false
                                << QStringList({"Clear value", "Clear all values", "-", "Linear transforming", "-",
                                                "*Radix 10", "Radix 16", "Radix 8", "Radix 2"})
                                << "Radix 16"
                                << "0x1f" << QString();
    QTest::newRow("float transform") << false << "f" << false
                                     << QStringList({"Clear value", "Clear all values", "-", "Linear transforming"})
                                     << "Clear value"
                                     << "UNDEF" << QString();
    QTest::newRow("text viewer") << false << "s" << false
                                 << QStringList({"Clear value", "Clear all values", "-", "View in viewer"})
                                 << "Clear all values"
                                 << "UNDEF" << QString();
}

void TstExRowData::contextMenus()
{
    QFETCH(bool, onM);
    QFETCH(QString, param);
    QFETCH(bool, write);
    QFETCH(QStringList, entries);
    QFETCH(QString, chosen);
    QFETCH(QString, shown);
    QFETCH(QString, written);
    Device* d = onM ? m_m : m_l;
    ExRowData* r = m_env->row(d->getName(), param);
    QVERIFY(r);
    TableEnv::clearWrites(d);
    const int column = write ? ExRowData::WriteValueCol : ExRowData::ReadValueCol;
    Param* p = d->getParam(param);
    if (p->isNumericType())
        p->setReadValue(31);
    m_env->setCell(r, ExRowData::ReadValueCol, "x");
    m_env->setCell(r, ExRowData::WriteValueCol, "x");
    std::unique_ptr<QMenu> menu(write ? r->createWriteMenu() : r->createReadMenu());
    QVERIFY(menu);
    QCOMPARE(entriesOf(menu.get()), entries);
    choose(menu.get(), chosen);
    QCOMPARE(m_env->cell(r, column).toString(), shown);
    WriteItem* item = TableEnv::lastWrite(d);
    if (written.isEmpty()) {
        QVERIFY(!item);
    } else {
        QVERIFY(item);
        QCOMPARE(p->isNumericType() ? QString::number(item->m_ulValue) : QString(item->m_baBytes.toHex()),
                 written);
    }
    // A device row has neither menu.
    QVERIFY(!m_env->row(d->getName())->createReadMenu());
    QVERIFY(!m_env->row(d->getName())->createWriteMenu());
}

void TstExRowData::memorizeIgnoresCase()
{
    ExRowData* r = m_env->row(m_l->getName(), "s");
    m_env->setCell(r, 6, "");
    r->memorize();
    QVERIFY(r->m_lMemorized.isEmpty());
    m_env->setCell(r, 6, "ABC");
    r->memorize();
    m_env->setCell(r, 6, "abc");
    r->memorize();
    QCOMPARE(r->m_lMemorized, QStringList("ABC"));
    m_env->setCell(r, 6, "0123456789abcdefg");
    r->memorize();
    std::unique_ptr<QMenu> menu(r->createWriteMenu());
    QCOMPARE(entriesOf(menu.get()).mid(3), QStringList({"-", "ABC", "'0123456789abcde ...' len=17"}));
    // a memorized entry writes the whole text
    m_env->setCell(r, 6, "");
    choose(menu.get(), "'0123456789abcde ...' len=17");
    QCOMPARE(m_env->cell(r, 6).toString(), QString("0123456789abcdefg"));
    QCOMPARE(TableEnv::lastWrite(m_l)->m_baBytes, QByteArray("0123456789abcdefg"));
}

void TstExRowData::clearAllValuesStaysInDevice()
{
    ExRowData* lu = m_env->row(m_l->getName(), "u");
    ExRowData* li = m_env->row(m_l->getName(), "i");
    ExRowData* mu = m_env->row(m_m->getName(), "lim");
    for (ExRowData* r : {lu, li, mu})
        m_env->setCell(r, 4, "7");
    lu->clearAllValues();
    QCOMPARE(m_env->cell(li, 4).toString(), QString("UNDEF"));
    QCOMPARE(m_env->cell(lu, 4).toString(), QString("UNDEF"));
    QCOMPARE(m_env->cell(mu, 4).toString(), QString("7"));
}

static int switchOf(TableEnv* env, ExRowData* r, int col = 2)
{
    return int(StateData::fromVariant(env->cell(r, col, Qt::UserRole)).state());
}

void TstExRowData::autoReadFollowsDeviceEnable()
{
    const int off = int(QStyle::State_Enabled | QStyle::State_Off);
    const int on = int(QStyle::State_Enabled | QStyle::State_On);
    const int susp = int(QStyle::State_Enabled | QStyle::State_NoChange);
    ExRowData* dr = m_env->row(m_l->getName());
    ExRowData* u = m_env->row(m_l->getName(), "u");
    Param* pu = m_l->getParam(QStringLiteral("u"));
    auto* model = m_env->table->model();
    QCOMPARE(switchOf(m_env, u), off);
    // the delegate has stored the new state before it signals
    model->setData(m_env->index(u, 2), StateData(QStyle::State(on)).toVariant(), Qt::UserRole);
    emit m_env->table->checkDelegate()->checkChanged(true, m_env->index(u, 2));
    QCOMPARE(switchOf(m_env, u), susp);
    QCOMPARE(pu->ticketCount(), 0);
    model->setData(m_env->index(dr, 0), StateData(QStyle::State(on)).toVariant(), Qt::UserRole);
    emit m_env->table->checkDelegate()->checkChanged(true, m_env->index(dr, 0));
    QCOMPARE(switchOf(m_env, u), on);
    QCOMPARE(pu->ticketCount(), 1);
    QCOMPARE(pu->shortestPeriod(), 5);
    model->setData(m_env->index(dr, 0), StateData(QStyle::State(off)).toVariant(), Qt::UserRole);
    emit m_env->table->checkDelegate()->checkChanged(false, m_env->index(dr, 0));
    QCOMPARE(switchOf(m_env, u), susp);
    QCOMPARE(pu->ticketCount(), 0);
}

void TstExRowData::allSwitchSkipsRowsWithoutSwitch()
{
    const int on = int(QStyle::State_Enabled | QStyle::State_On);
    ExRowData* dr = m_env->row(m_l->getName());
    auto* model = m_env->table->model();
    model->setData(m_env->index(dr, 0), StateData(QStyle::State(on)).toVariant(), Qt::UserRole);
    model->setData(m_env->index(dr, 2), StateData(QStyle::State(on)).toVariant(), Qt::UserRole);
    emit m_env->table->checkDelegate()->checkChanged(true, m_env->index(dr, 2));
    for (const char* p : {"u", "i", "f", "s", "b", "ro"}) {
        QCOMPARE(switchOf(m_env, m_env->row(m_l->getName(), p)), on);
        QCOMPARE(m_l->getParam(QString(p))->ticketCount(), 1);
    }
    // write-only and FILE rows keep empty switch cells and start nothing
    for (const char* p : {"wo", "file"}) {
        QCOMPARE(switchOf(m_env, m_env->row(m_l->getName(), p)), 0);
        QCOMPARE(m_l->getParam(QString(p))->ticketCount(), 0);
    }
    emit m_env->table->checkDelegate()->checkChanged(false, m_env->index(dr, 2));
    QCOMPARE(m_l->getParam(QStringLiteral("u"))->ticketCount(), 0);
}

void TstExRowData::otherRowsIgnoreSignals()
{
    ExRowData* u = m_env->row(m_l->getName(), "u");
    ExRowData* i = m_env->row(m_l->getName(), "i");
    m_env->setCell(u, 6, "7");
    m_env->setCell(i, 6, "8");
    TableEnv::clearWrites(m_l);
    emit m_env->table->writeButtonDelegate()->signalButtonClicked(m_env->index(i, 7));
    QCOMPARE(m_l->m_pWriteItems->size(), 1);
    QCOMPARE(quint32(TableEnv::lastWrite(m_l)->m_ulValue), 8u);
}

void TstExRowData::missingFileAndParamAreReported()
{
    ExRowData* file = m_env->row(m_l->getName(), "file");
    m_env->setCell(file, 6, "/nonexistent/firmware.bin");
    QString text;
    QTimer::singleShot(0, this, [&text]() {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
    TableEnv::clearWrites(m_l);
    file->slotWriteQuery(m_env->index(file, 7));
    QCOMPARE(text, QString("File not exists: /nonexistent/firmware.bin"));
    QVERIFY(!TableEnv::lastWrite(m_l));
    QCOMPARE(pendingFileTransfer(m_l->deviceDb(), "firmware.bin"), -1);

    ExRowData* u = m_env->row(m_l->getName(), "u");
    u->m_iAgentIndex = 999;
    u->slotLinkActivated(m_env->index(u, 1));
    QVERIFY(
        m_env->log->hasError("[ExRowData::slotLinkActivated()] Can't find param by the agent index: 999"));
}

QTEST_MAIN(TstExRowData)
#include "tst_exrowdata.moc"
