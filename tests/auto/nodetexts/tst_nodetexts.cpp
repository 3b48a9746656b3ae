// Texts a person types in Russian, through the real widgets of the terminals (the built plug-in
// modules), the parameter table and its dump editor, to the node simulator and back: what the
// node holds is CP1251, or the text is refused with a message and nothing goes out; the page
// then shows what the node answered. A free-text field added to a page gets a row here.

#include "simhost.h"

#include "../swvlan/boxcatcher.h"

#include "clienttranslators.h"
#include "device.h"
#include "devicedb.h"
#include "dumpwindow.h"
#include "exrowdata.h"
#include "iterminal.h"
#include "param.h"
#include "paramtable.h"
#include "qmevbuttondelegate.h"
#include "usercapabilities.h"
#include "writeitem.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPluginLoader>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace
{

// A field: where it lives, how a person reaches and commits it, where its text lands.
struct Field {
    QString plugin; // module folder under bin/plugins; empty: the parameter table
    QString devices;
    QString device;
    QString param;
    bool readable = true; // false: the node never answers the parameter (a password)
    std::function<void(QWidget* page, const QString& text)> type;
    std::function<QString(QWidget* page)> shown; // the page's text for it after the node's answer
};

void settle()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

// Key presses carrying the characters, one by one, as a keyboard with a Russian layout sends
// them (QTest's own key clicks take Latin-1 only).
void typeText(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, n);
        i += n - 1;
        const int key = ch == QLatin1String(" ") ? int(Qt::Key_Space) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, ch);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, ch);
        QApplication::sendEvent(widget, &release);
    }
}

// Types into the cell's editor key by key and commits with Return, as in the view.
void typeIntoCell(QTableWidget* table, int row, int column, const QString& text)
{
    QVERIFY(table);
    const QModelIndex index = table->model()->index(row, column);
    table->setCurrentIndex(index);
    table->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(index));
    QVERIFY2(editor, qPrintable(table->objectName()));
    editor->selectAll();
    typeText(editor, text);
    QCOMPARE(editor->text(), text);
    QTest::keyClick(editor, Qt::Key_Return);
    for (int i = 0; i < 50 && table->indexWidget(index); ++i)
        QCoreApplication::processEvents();
}

QString cellText(QWidget* page, const char* table, int row, int column)
{
    auto* t = page->findChild<QTableWidget*>(QLatin1String(table));
    QTableWidgetItem* item = t ? t->item(row, column) : nullptr;
    return item ? item->text() : QStringLiteral("<none>");
}

void selectTreeItem(QWidget* page, const QString& text)
{
    for (QTreeWidget* tree : page->findChildren<QTreeWidget*>()) {
        const QList<QTreeWidgetItem*> items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        if (!items.isEmpty())
            tree->setCurrentItem(items.first());
    }
}

// A DSLAM page's description cell: the tree item, then the cell.
Field vmtCell(const char* devices, const char* device, const char* param, const QString& item, const char* table)
{
    Field f;
    f.plugin = QStringLiteral("vexo_vmt_plugin");
    f.devices = QLatin1String(devices);
    f.device = QLatin1String(device);
    f.param = QLatin1String(param);
    f.type = [item, table](QWidget* page, const QString& text) {
        selectTreeItem(page, item);
        typeIntoCell(page->findChild<QTableWidget*>(QLatin1String(table)), 0, 1, text);
    };
    f.shown = [item, table](QWidget* page) {
        selectTreeItem(page, item);
        return cellText(page, table, 0, 1);
    };
    return f;
}

// A value cell of the network page (interface 0).
Field netCell(const char* table, int row, const char* param)
{
    Field f;
    f.plugin = QStringLiteral("vexo_network_plugin");
    f.devices = QStringLiteral("network@0-0;net_iface@0-0");
    f.device = QStringLiteral("net_iface_0000");
    f.param = QLatin1String(param);
    f.type = [table, row](QWidget* page, const QString& text) {
        typeIntoCell(page->findChild<QTableWidget*>(QLatin1String(table)), row, 1, text);
    };
    f.shown = [table, row](QWidget* page) { return cellText(page, table, row, 1); };
    return f;
}

// The board page's group of that title (the plug-in's own translation).
QGroupBox* boardGroup(QWidget* page, const char* title)
{
    const QString shown = QCoreApplication::translate("board::BoardPlugin", title);
    for (QGroupBox* box : page->findChildren<QGroupBox*>())
        if (box->title() == shown)
            return box;
    return nullptr;
}

Field boardLine(const char* title, const char* param)
{
    Field f;
    f.plugin = QStringLiteral("vexo_board_plugin");
    f.devices = QStringLiteral("board@0-0");
    f.device = QStringLiteral("board_0000");
    f.param = QLatin1String(param);
    f.type = [title](QWidget* page, const QString& text) {
        QGroupBox* box = boardGroup(page, title);
        QVERIFY(box);
        QLineEdit* edit = box->findChild<QLineEdit*>();
        edit->clear();
        typeText(edit, text);
        box->findChild<QPushButton*>()->click();
    };
    f.shown = [title](QWidget* page) {
        QGroupBox* box = boardGroup(page, title);
        return box ? box->findChild<QLineEdit*>()->text() : QStringLiteral("<none>");
    };
    return f;
}

Field boardPassword()
{
    Field f = boardLine("Specadmin password setup", "specadminpasswd");
    f.readable = false;
    f.type = [](QWidget* page, const QString& text) {
        QGroupBox* box = boardGroup(page, "Specadmin password setup");
        QVERIFY(box);
        const QList<QLineEdit*> edits = box->findChildren<QLineEdit*>();
        QCOMPARE(edits.size(), 2);
        for (QLineEdit* edit : edits) {
            edit->clear();
            typeText(edit, text);
        }
        box->findChild<QPushButton*>()->click();
    };
    f.shown = {};
    return f;
}

Field vlanName()
{
    Field f;
    f.plugin = QStringLiteral("vexo_bcm56x_plugin");
    f.devices = QStringLiteral("switch_VLAN_static_table@1-0;switch_VLAN_static_table@100-0;"
                               "switch_port_VLAN_table@1..28-0;switch_agent_system_group@0-0");
    DeviceDb::makeUpDeviceName(f.device, QStringLiteral("switch_VLAN_static_table"), 100, 0);
    f.param = QStringLiteral("static_name");
    f.type = [](QWidget* page, const QString& text) {
        auto* vlans = page->findChild<QComboBox*>(QStringLiteral("cmb_vlan_id"));
        QVERIFY(vlans);
        vlans->setCurrentIndex(vlans->findText(QStringLiteral("100")));
        typeIntoCell(page->findChild<QTableWidget*>(QStringLiteral("table_vlan_name")), 0, 1, text);
        auto* bar = page->findChild<QTableWidget*>(QStringLiteral("table_vlan_submit"));
        qobject_cast<QPushButton*>(bar->cellWidget(0, 1))->click();
    };
    // The status page: one row per VLAN, VLAN 100 the second.
    f.shown = [](QWidget* page) { return cellText(page, "table_vlan_status", 1, 1); };
    return f;
}

// The parameter table's write cell of the board's NTP server, and its "Write" button.
Field tableCell()
{
    Field f;
    f.devices = QStringLiteral("board@0-0");
    f.device = QStringLiteral("board_0000");
    f.param = QStringLiteral("ntpserver");
    return f;
}

// The same cell, its text typed in the dump editor, in its text view or its char cells.
Field dumpEditor(bool charCells)
{
    Field f = tableCell();
    f.param = charCells ? QStringLiteral("snmptrapservers") : QStringLiteral("ntpserver");
    f.plugin = charCells ? QStringLiteral("#char") : QStringLiteral("#text");
    return f;
}

const QHash<QString, Field>& fields()
{
    static const QHash<QString, Field> all{
        {QStringLiteral("DSLAM uplink description"),
         vmtCell("vmt@0-0;vmt_port_uplink@0-0", "vmt_port_uplink_0000", "port_uplink_descr", QStringLiteral("uplink 0"),
                 "uplink_table_discription")},
        {QStringLiteral("DSLAM ATM description"),
         vmtCell("vmt@0-0;vmt_iface_atm@3-0", "vmt_iface_atm_0003", "iface_atm_descr", QStringLiteral("ATM3"),
                 "atm_table_discription")},
        {QStringLiteral("switch VLAN name"), vlanName()},
        {QStringLiteral("network requires"), netCell("table_othe", 0, "op_requires")},
        {QStringLiteral("board trap servers"), boardLine("Snmp Trap Servers", "snmptrapservers")},
        {QStringLiteral("board password"), boardPassword()},
        {QStringLiteral("parameter table"), tableCell()},
        {QStringLiteral("dump editor text"), dumpEditor(false)},
        {QStringLiteral("dump editor char cells"), dumpEditor(true)},
    };
    return all;
}

} // namespace

class TstNodeTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void typedTexts_data();
    void typedTexts();

private:
    QWidget* openTerminal(const QString& plugin, Engine* engine);
    void typeInTable(ParamTable* table, const Field& f, const QString& text);

    std::unique_ptr<ClientTranslators> m_translators;
    UserCapabilities m_caps;
    std::vector<std::unique_ptr<QPluginLoader>> m_loaders;
};

void TstNodeTexts::initTestCase()
{
    if (!SimHost::available())
        QSKIP("the simulator or the native plug-in is not built");
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    m_translators.reset(new ClientTranslators(qApp));
    m_caps.setCurrentUser(UserCapabilities::administratorKey());
    share::isSQLightUsing = false;
}

QWidget* TstNodeTexts::openTerminal(const QString& plugin, Engine* engine)
{
    const QString path =
        QStringLiteral(VEXO_BIN_DIR "/plugins/%1/lib%1.so").arg(plugin);
    m_loaders.emplace_back(new QPluginLoader(path));
    ITerminal* prototype = qobject_cast<ITerminal*>(m_loaders.back()->instance());
    if (!prototype) {
        qWarning().noquote() << m_loaders.back()->errorString();
        return nullptr;
    }
    ITerminal* terminal = prototype->cloneTerminal(nullptr);
    terminal->assignEngine(engine);
    terminal->assignUserCapabilitiesList(&m_caps);
    terminal->init();
    terminal->asQWidget()->resize(1200, 900);
    terminal->asQWidget()->show();
    return terminal->asQWidget();
}

// The write cell typed (or the dump editor run from its menu), then the row's "Write" button.
void TstNodeTexts::typeInTable(ParamTable* table, const Field& f, const QString& text)
{
    ExRowData* row = nullptr;
    for (ExRowData* r : table->rows())
        if (r->m_sDevName == f.device && r->m_sParamName == f.param)
            row = r;
    QVERIFY(row);
    const QModelIndex cell = table->model()->index(row->m_iRow, ExRowData::WriteValueCol);
    bool cancelled = false;
    if (f.plugin.isEmpty()) {
        table->model()->setData(cell, text, Qt::EditRole);
    } else {
        const bool charCells = f.plugin == QLatin1String("#char");
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<DumpWindow*>(QApplication::activeModalWidget());
            if (!w)
                return;
            if (charCells) {
                for (QRadioButton* b : w->findChildren<QRadioButton*>())
                    if (b->text() == QLatin1String("char dump"))
                        b->click();
            }
            auto* box = qobject_cast<QTextEdit*>(w->findChild<QStackedWidget*>()->currentWidget());
            box->selectAll();
            box->textCursor().removeSelectedText();
            // Char cells: each character with its blank; the offset column before them.
            typeText(box, charCells ? QStringLiteral("0x0000: ") + text : text);
            w->slotOkClicked();
            if (w->isVisible()) {
                cancelled = true; // refused: the editor stays open until the person cancels
                w->reject();
            }
        });
        std::unique_ptr<QMenu> menu(row->createWriteMenu());
        for (QAction* a : menu->actions())
            if (a->text() == QCoreApplication::translate("ExRowData", "Dump editor"))
                a->trigger();
    }
    if (cancelled)
        return;
    emit table->writeButtonDelegate()->signalButtonClicked(
        table->model()->index(row->m_iRow, ExRowData::WriteButtonCol));
}

void TstNodeTexts::typedTexts_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("atNode"); // empty: refused with a message, nothing sent
    QTest::addColumn<QString>("shown");     // what the page shows after the node's answer

    const QByteArray refused;
    // "xвверх", "xвидео", "Ёлка-сервер" in CP1251.
    const QByteArray upward("x\xe2\xe2\xe5\xf0\xf5");
    const QString snow = QStringLiteral("x\u2603");
    QTest::newRow("DSLAM uplink description") << "DSLAM uplink description" << "xвверх" << upward << "xвверх";
    QTest::newRow("DSLAM uplink description, a snowman")
        << "DSLAM uplink description" << snow << refused << QString();
    QTest::newRow("DSLAM ATM description") << "DSLAM ATM description" << "линия №3" << QByteArray("\xeb\xe8\xed\xe8\xff \xb9\x33")
                                           << "линия №3";
    QTest::newRow("VLAN name") << "switch VLAN name" << "xвидео" << QByteArray("x\xe2\xe8\xe4\xe5\xee") << "xвидео";
    QTest::newRow("VLAN name of 32") << "switch VLAN name" << QString(32, QChar(0x0416))
                                     << QByteArray(32, '\xc6') << QString(32, QChar(0x0416));
    QTest::newRow("VLAN name of 40") << "switch VLAN name" << QString(40, QLatin1Char('v')) << refused << QString();
    QTest::newRow("VLAN name, a snowman") << "switch VLAN name" << snow << refused << QString();
    QTest::newRow("network requires") << "network requires" << "Мост №2" << QByteArray("\xcc\xee\xf1\xf2 \xb9\x32")
                                      << "Мост №2";
    QTest::newRow("network requires, a snowman") << "network requires" << snow << refused << QString();
    // Trap servers are addresses: a name of any code page is refused by the address rule.
    QTest::newRow("board trap servers") << "board trap servers" << "10.0.0.7:162,10.0.0.8"
                                        << QByteArray("10.0.0.7:162,10.0.0.8") << "10.0.0.7:162,10.0.0.8";
    QTest::newRow("board trap servers, a Cyrillic name") << "board trap servers" << "Ёлка-сервер:162" << refused
                                                         << QString();
    QTest::newRow("board trap servers, a snowman") << "board trap servers" << snow << refused << QString();
    QTest::newRow("board password in Cyrillic") << "board password" << "пароль" << refused << QString();
    QTest::newRow("board password of 2000") << "board password" << QString(2000, QLatin1Char('p')) << refused
                                            << QString();
    QTest::newRow("board password in ASCII") << "board password" << "pass-Word_1" << QByteArray("pass-Word_1")
                                             << QString();
    QTest::newRow("parameter table") << "parameter table" << "Ёлка-сервер"
                                     << QByteArray("\xa8\xeb\xea\xe0-\xf1\xe5\xf0\xe2\xe5\xf0") << "Ёлка-сервер";
    QTest::newRow("parameter table, a snowman") << "parameter table" << snow << refused << QString();
    QTest::newRow("dump editor text with @") << "dump editor text" << "ёлка@узел.рф"
                                             << QByteArray("\xb8\xeb\xea\xe0@\xf3\xe7\xe5\xeb.\xf0\xf4")
                                             << "ёлка@узел.рф";
    QTest::newRow("dump editor text, a snowman") << "dump editor text" << snow << refused << QString();
    QTest::newRow("dump editor char cells") << "dump editor char cells" << "Ж Ё A" << QByteArray("\xc6\xa8\x41")
                                            << "ЖЁA";
    QTest::newRow("dump editor char cells, a snowman") << "dump editor char cells" << "Ж \u2603 A" << refused
                                                       << QString();
}

void TstNodeTexts::typedTexts()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QByteArray, atNode);
    QFETCH(QString, shown);
    QVERIFY2(fields().contains(field), qPrintable(field));
    const Field f = fields().value(field);

    SimHost host;
    QVERIFY2(host.start(SimHost::sampleClassesPath(), f.devices), qPrintable(host.why()));
    QVERIFY(host.waitForDevices({f.device}));
    DeviceDb* db = host.engine->deviceDb();
    Param* param = db->getParam(f.device, f.param);
    QVERIFY(param);
    auto readFromNode = [&]() -> QByteArray {
        param->readValid = false;
        db->readQuery(f.device, f.param, 1, true);
        if (!host.tickUntil([&] { return param->readValid; }))
            return QByteArray("<no answer>");
        const int zero = int(param->readBytes.indexOf('\0'));
        return zero < 0 ? param->readBytes : param->readBytes.left(zero);
    };
    const QByteArray before = f.readable ? readFromNode() : QByteArray();

    std::unique_ptr<QWidget> page;
    std::unique_ptr<ParamTable> table;
    const bool inTable = f.plugin.isEmpty() || f.plugin.startsWith(QLatin1Char('#'));
    if (inTable) {
        page.reset(new QWidget);
        table.reset(new ParamTable(page.get()));
        // The engine was there before the window: the box tells it as it tells of a new one.
        emit host.box->signalEngineAppended(host.node->key());
        QVERIFY(host.tickUntil([&] {
            for (ExRowData* r : table->rows())
                if (r->m_sDevName == f.device && r->m_sParamName == f.param)
                    return true;
            return false;
        }));
    } else {
        page.reset(openTerminal(f.plugin, host.engine));
        QVERIFY(page);
        // The page's first readings come in.
        for (int i = 0; i < 100; ++i)
            host.engine->tick(), QTest::qWait(2);
    }

    BoxCatcher boxes;
    Device* device = db->findDevice(f.device);
    if (inTable)
        typeInTable(table.get(), f, typed);
    else
        f.type(page.get(), typed);
    settle();
    // Writes wait in the device's queue for the next tick.
    bool queued = false;
    if (device->m_pWriteItems)
        for (const WriteItem* w : *device->m_pWriteItems)
            queued = queued || w->m_pParam == param;

    if (atNode.isEmpty()) {
        // Refused: a message in the user's language that names the fault, and nothing queued.
        QVERIFY2(!queued, qPrintable(field));
        QVERIFY(!device->m_pWriteItems || device->m_pWriteItems->isEmpty());
        const QString said = boxes.texts.join(QLatin1Char('\n'));
        QVERIFY2(!said.isEmpty(), "no message");
        QVERIFY2(said.contains(QRegularExpression(QStringLiteral("[а-яА-Я]"))), qPrintable(said));
        if (f.readable)
            QCOMPARE(readFromNode(), before);
        return;
    }
    QVERIFY2(queued, qPrintable(boxes.texts.join(QLatin1Char('\n')) + host.log.all()));
    QVERIFY(host.tickUntil([&] { return !device->m_pWriteItems || device->m_pWriteItems->isEmpty(); }));
    for (int i = 0; i < 10; ++i)
        host.engine->tick(), QTest::qWait(2);
    if (!f.readable)
        return;
    QCOMPARE(readFromNode(), atNode);
    settle();
    if (inTable) {
        for (ExRowData* r : table->rows())
            if (r->m_sDevName == f.device && r->m_sParamName == f.param) {
                r->slotReadQuery(table->model()->index(r->m_iRow, ExRowData::ReadButtonCol));
                QVERIFY(host.tickUntil([&] {
                    return table->model()->index(r->m_iRow, ExRowData::ReadValueCol).data().toString() == shown;
                }));
            }
        return;
    }
    // The node's answer reaches the page without a wait on a timer of its own.
    QVERIFY2(host.tickUntil([&] { return f.shown(page.get()) == shown; }), qPrintable(f.shown(page.get())));
}

QTEST_MAIN(TstNodeTexts)
#include "tst_nodetexts.moc"
