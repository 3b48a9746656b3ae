#include "bitbox64.h"
#include "engine.h"
#include "devicedb.h"
#include "iterminal.h"
#include "russiantexts.h"
#include "simhost.h"
#include "usercapabilities.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFont>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPluginLoader>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <map>
#include <memory>
#include <utility>

// Every write control of every terminal page, with its host disconnected: the real plug-ins as
// the client loads them, bound to an engine on the run command's node (the TDM-over-IP pages on
// the node that carries that board). A control passes when it is disabled, or when using it
// gives a line in the message window (or the page's box) and leaves no typed value on show.
//
// Buttons, menu entries whose dialogs send, and line edits typed in before the link went and used
// after, are listed below. Cells are found on the page itself: every cell of every table on every
// page of a terminal whose editor opens while the host is connected is opened, given a new value,
// and committed once the host is gone; so is every cell whose editor still opens then. Bit boxes
// that write are known by the write a click queues while connected. Whatever is used, nothing may
// wait in the kernel's queue afterwards: it would be dropped unseen when the host comes back.

namespace
{
enum Kind {
    Click,      // the user clicks the button
    TypeClick,  // types into the field while connected, clicks the button once the host is gone
    TypeReturn, // types into the field while connected, presses Return once the host is gone
    MenuDialog, // picks the entry from a cell's menu while connected; the host goes while its
                // dialog is open, and the user confirms what is typed there
};

struct Control {
    const char* node;
    const char* plugin;
    const char* context; // translation context of the texts below
    const char* button;  // the button's text, or its object name; for a menu, the entry's text
    int occurrence;      // which of the buttons of that text, in page order; for a menu, the column
    Kind kind;
    int field; // for typing: which line edit of the page, in page order, or -1
    const char* typed;
    // What the user does first to bring the control into view.
    std::function<void(QWidget*)> prepare;
};

std::function<void(QWidget*)> boardCombo(int index, int boards)
{
    return [index, boards](QWidget* page) {
        for (QComboBox* combo : page->findChildren<QComboBox*>())
            if (combo->count() == boards)
                combo->setCurrentIndex(index);
    };
}

std::function<void(QWidget*)> treeItem(const char* context, const char* text)
{
    return [context, text](QWidget* page) {
        const QString shown = QCoreApplication::translate(context, text);
        for (QTreeWidget* tree : page->findChildren<QTreeWidget*>())
            for (const QString& t : {shown, QString::fromUtf8(text)}) {
                const auto items = tree->findItems(t, Qt::MatchExactly | Qt::MatchRecursive);
                if (!items.isEmpty())
                    tree->setCurrentItem(items.first());
            }
    };
}

// The listed write controls. Line edits are counted in the order findChildren gives them.
const QList<Control>& controls()
{
    static const QList<Control> list{
        // Power switch page: the constants with their fields, reset and saving, the flash layer.
        {"brix7", "vexo_dolk_plugin", "dolk::DolkPlugin", "Write I", 0, TypeReturn, 0, "50", {}},
        {"brix7", "vexo_dolk_plugin", "dolk::DolkPlugin", "Write Idle", 0, TypeReturn, 1, "50", {}},
        {"brix7", "vexo_dolk_plugin", "dolk::DolkPlugin", "Write U", 0, TypeReturn, 2, "50", {}},
        {"brix7", "vexo_dolk_plugin", "dolk::DolkPlugin", "Write E", 0, TypeReturn, 3, "50", {}},
        {"brix7", "vexo_dolk_plugin", "dolk::DolkPlugin", "Write I", 0, TypeClick, 0, "50", {}},
        {"brix7", "vexo_dolk_plugin", "dolk::DolkPlugin", "Reset", 0, Click, -1, nullptr, {}},
        {"brix7", "vexo_dolk_plugin", "dolk::DolkPlugin", "Save Config", 0, Click, -1, nullptr, {}},
        {"brix7", "vexo_dolk_plugin", "dolk::DolkPlugin", "Write", 0, Click, -1, nullptr, {}},
        {"brix7", "vexo_dolk_plugin", "dolk::DolkPlugin", "Write", 1, Click, -1, nullptr, {}},
        {"brix7", "vexo_dolk_plugin", "dolk::DolkPlugin", "Clear", 0, Click, -1, nullptr, {}},
        // System board page: service password, MAC addresses, date and time, time zone, NTP and
        // trap servers, reboot, reset, firmware update.
        {"brix7", "vexo_board_plugin", "board::BoardPlugin", "Change", 0, Click, -1, nullptr, {}},
        {"brix7", "vexo_board_plugin", "board::BoardPlugin", "Change", 1, Click, -1, nullptr, {}},
        {"brix7", "vexo_board_plugin", "board::BoardPlugin", "Change", 2, Click, -1, nullptr, {}},
        {"brix7", "vexo_board_plugin", "board::BoardPlugin", "Change", 3, Click, -1, nullptr, {}},
        {"brix7", "vexo_board_plugin", "board::BoardPlugin", "Set", 0, Click, -1, nullptr, {}},
        {"brix7", "vexo_board_plugin", "board::BoardPlugin", "Set", 1, Click, -1, nullptr, {}},
        {"brix7", "vexo_board_plugin", "board::BoardPlugin", "Set", 2, Click, -1, nullptr, {}},
        {"brix7", "vexo_board_plugin", "board::BoardPlugin", "Reboot Board", 0, Click, -1, nullptr, {}},
        {"brix7",
         "vexo_board_plugin",
         "board::BoardPlugin",
         "Reset configuration",
         0,
         Click,
         -1,
         nullptr,
         {}},
        {"brix7", "vexo_board_plugin", "board::BoardPlugin", "Update", 0, Click, -1, nullptr, {}},
        // Network settings page: its commands.
        {"brix7", "vexo_network_plugin", "NetForm", "pbNewConnection", 0, Click, -1, nullptr,
         treeItem("NetForm", "Ethernet")},
        {"brix7", "vexo_network_plugin", "NetForm", "pbDeleteConnection", 0, Click, -1, nullptr, {}},
        {"brix7", "vexo_network_plugin", "NetForm", "pbRestore", 0, Click, -1, nullptr, {}},
        {"brix7", "vexo_network_plugin", "NetForm", "pbApply", 0, Click, -1, nullptr, {}},
        {"brix7", "vexo_network_plugin", "NetForm", "pbWrite", 0, Click, -1, nullptr, {}},
        // AU board page, board 3 (the node's AU board) on show.
        {"brix7", "vexo_zorau_plugin", "zorau::ZorAuPlugin", "On/off DP. Indicator DP.", 0, Click, -1,
         nullptr, boardCombo(3, 16)},
        {"brix7", "vexo_zorau_plugin", "zorau::ZorAuPlugin", "Reset config", 0, Click, -1, nullptr,
         boardCombo(3, 16)},
        {"brix7", "vexo_zorau_plugin", "zorau::ZorAuPlugin", "Reboot Board", 0, Click, -1, nullptr,
         boardCombo(3, 16)},
        {"brix7", "vexo_zorau_plugin", "zorau::ZorAuPlugin", "Disable/Enable", 0, Click, -1, nullptr,
         boardCombo(3, 16)},
        {"brix7", "vexo_zorau_plugin", "zorau::ZorAuPlugin", "Disable/Enable", 1, Click, -1, nullptr,
         boardCombo(3, 16)},
        {"brix7", "vexo_zorau_plugin", "zorau::ZorAuPlugin", "Disable/Enable", 2, Click, -1, nullptr,
         boardCombo(3, 16)},
        {"brix7", "vexo_zorau_plugin", "zorau::ZorAuPlugin", "Measure", 0, Click, -1, nullptr,
         boardCombo(3, 16)},
        {"brix7", "vexo_zorau_plugin", "zorau::ZorAuPlugin", "Measure", 1, Click, -1, nullptr,
         boardCombo(3, 16)},
        {"brix7", "vexo_zorau_plugin", "zorau::ZorAuPlugin", "Update", 0, Click, -1, nullptr,
         boardCombo(3, 16)},
        // DSLAM page: saving, and the create buttons of the profile lists and of the AAL5 list.
        {"brix7", "vexo_vmt_plugin", "VmtForm", "pbSaveConfig", 0, Click, -1, nullptr, {}},
        {"brix7", "vexo_vmt_plugin", "vmt::VmtParamTab", "Create", 0, Click, -1, nullptr, {}},
        {"brix7", "vexo_vmt_plugin", "vmt::VmtParamTab", "Create", 1, Click, -1, nullptr, {}},
        {"brix7", "vexo_vmt_plugin", "vmt::VmtParamTab", "Create", 2, Click, -1, nullptr, {}},
        {"brix7", "vexo_vmt_plugin", "vmt::VmtParamTab", "Create", 3, Click, -1, nullptr, {}},
        {"brix7", "vexo_vmt_plugin", "vmt::VmtParamTab", "Create", 4, Click, -1, nullptr, {}},
        {"brix7", "vexo_vmt_plugin", "vmt::VmtParamTab", "Create", 5, Click, -1, nullptr,
         treeItem("VmtForm", "ATM0")},
        // The buttons on the rows of the profile lists (of the node's profiles, named as a user's;
        // its PVC and MAC profiles get no row of the list).
        {"brix7", "vexo_vmt_plugin", "vmt::VmtParamTab", "delete profile port qos", 0, Click, -1, nullptr,
         treeItem("VmtForm", "Profile Port QoS")},
        {"brix7", "vexo_vmt_plugin", "vmt::VmtParamTab", "delete profile vlan", 0, Click, -1, nullptr,
         treeItem("VmtForm", "Profile VLAN")},
        {"brix7", "vexo_vmt_plugin", "vmt::VmtParamTab", "delete profile malticast", 0, Click, -1, nullptr,
         treeItem("VmtForm", "Profile Multicast")},
        // Switch page.
        {"brix7", "vexo_bcm56x_plugin", "Bcm56xForm", "button_save_config", 0, Click, -1, nullptr, {}},
        {"brix7", "vexo_bcm56x_plugin", "bcm56x::Bcm56xParamTab", "Create", 0, Click, -1, nullptr, {}},
        {"brix7", "vexo_bcm56x_plugin", "bcm56x::Bcm56xParamTab", "Delete", 0, Click, -1, nullptr, {}},
        {"brix7", "vexo_bcm56x_plugin", "bcm56x::Bcm56xParamTab", "Submit", 0, Click, -1, nullptr, {}},
        {"brix7", "vexo_bcm56x_plugin", "bcm56x::Bcm56xParamTab", "Submit", 1, Click, -1, nullptr, {}},
        {"brix7", "vexo_bcm56x_plugin", "bcm56x::Bcm56xParamTab", "Reset", 0, Click, -1, nullptr, {}},
        // Ethernet interfaces page: the two save buttons of its settings rows.
        {"brix7",
         "vexo_bcm56x_ifaces_plugin",
         "bcm56x_ifaces::Bcm56xIfacesPlugin",
         "0",
         0,
         Click,
         -1,
         nullptr,
         {}},
        {"brix7",
         "vexo_bcm56x_ifaces_plugin",
         "bcm56x_ifaces::Bcm56xIfacesPlugin",
         "1",
         0,
         Click,
         -1,
         nullptr,
         {}},
        // Ethernet interfaces page: an interface's alias, from the menu of its cells.
        {"brix7",
         "vexo_bcm56x_ifaces_plugin",
         "bcm56x_ifaces::Bcm56xIfacesPlugin",
         "Change alias",
         0,
         MenuDialog,
         -1,
         "eth9",
         {}},
        // TDM-over-IP pages.
        {"tdmip", "vexo_tdmip_plugin", "TdmIpForm", "pbSaveConfig", 0, Click, -1, nullptr, {}},
        {"tdmip",
         "vexo_tdmip_tests_plugin",
         "TdmIpTestsForm",
         "start_tests_step1_pushButton",
         0,
         Click,
         -1,
         nullptr,
         {}},
        {"tdmip",
         "vexo_tdmip_tests_plugin",
         "TdmIpTestsForm",
         "start_test_step2_pushButton",
         0,
         Click,
         -1,
         nullptr,
         {}},
    };
    return list;
}

const char* const kPlugins[] = {"vexo_dolk_plugin",          "vexo_board_plugin", "vexo_network_plugin",
                                "vexo_zorau_plugin",         "vexo_vmt_plugin",   "vexo_bcm56x_plugin",
                                "vexo_bcm56x_ifaces_plugin", "vexo_tdmip_plugin", "vexo_tdmip_tests_plugin"};

// The run node's profiles are the fixed "default" ones; named otherwise, as a user's own profiles
// are, their rows can be edited and carry their buttons.
bool nameProfiles(SimHost* h)
{
    for (const char* kind : {"pvc", "mac", "portqos", "vlan", "multicast"})
        if (!h->engine->deviceDb()->writeQuery(QStringLiteral("vmt_profile_%1_0000").arg(QLatin1String(kind)),
                                               QStringLiteral("profile_%1_name").arg(QLatin1String(kind)),
                                               QByteArray("own_") + kind, QString(), false))
            return false;
    h->tickUntil([] { return false; }, 40);
    return true;
}

QString nodeFile(const QString& node)
{
    return QStringLiteral(FIXTURE_DIR "/../../support/nodesim/nodes/%1.txt").arg(node);
}

QString nodeOf(const QString& plugin)
{
    return plugin.startsWith(QLatin1String("vexo_tdmip")) ? QStringLiteral("tdmip") : QStringLiteral("brix7");
}

// Answers the boxes and dialogs a control opens as a user going on would, and keeps their texts.
// beforeInput runs once, when the first input dialog is up and before it is answered.
class ModalAnswerer : public QObject
{
public:
    explicit ModalAnswerer(QString typed = QStringLiteral("eth9"), std::function<void()> beforeInput = {})
        : m_typed(std::move(typed)), m_beforeInput(std::move(beforeInput))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { answer(); });
        m_timer.start(10);
    }
    QStringList texts;

private:
    void answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || m_busy)
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            texts << box->text();
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            if (yes)
                yes->click();
            else if (ok)
                ok->click();
            else
                box->reject();
        } else if (QPointer<QInputDialog> input = qobject_cast<QInputDialog*>(modal)) {
            if (m_beforeInput) {
                const QScopedValueRollback<bool> busy(m_busy, true);
                std::exchange(m_beforeInput, {})();
            }
            if (!input)
                return;
            input->setTextValue(m_typed);
            input->accept();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
                if (edit->text().isEmpty())
                    edit->setText(QStringLiteral("t1"));
            texts << dialog->windowTitle();
            dialog->accept();
        }
    }
    QTimer m_timer;
    QString m_typed;
    std::function<void()> m_beforeInput;
    bool m_busy = false;
};

// Right-clicks the cell as the user does and picks the entry of that text from the menu that
// comes up; false when no menu comes up or it has no such entry.
bool pickFromMenu(QAbstractItemView* view, const QModelIndex& index, const QString& text)
{
    bool picked = false;
    QTimer popup;
    QObject::connect(&popup, &QTimer::timeout, &popup, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        popup.stop();
        for (QAction* action : menu->actions())
            if (action->text() == text && action->isEnabled()) {
                picked = true;
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        menu->close();
    });
    popup.start(10);
    const QPoint at = view->visualRect(index).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
    QCoreApplication::processEvents();
    return picked;
}

QAbstractButton* findButton(QWidget* page, const Control& c)
{
    const QString translated = QCoreApplication::translate(c.context, c.button);
    int seen = 0;
    for (QAbstractButton* b : page->findChildren<QAbstractButton*>()) {
        const bool match = b->objectName() == QLatin1String(c.button) || b->text() == translated ||
                           b->text() == QLatin1String(c.button) || b->statusTip() == translated;
        if (match && seen++ == c.occurrence)
            return b;
    }
    return nullptr;
}

// The cell's editor as the user leaves it: another value than the cell shows.
// The item chosen as the user does (current, then activated), and the first entry of a list of
// entries that the page then shows (the network page's interfaces).
void choose(QTreeWidget* tree, QTreeWidgetItem* item)
{
    tree->setCurrentItem(item);
    emit tree->itemActivated(item, 0);
    QWidget* page = tree->window();
    for (QListWidget* list : page->findChildren<QListWidget*>())
        if (list->isVisibleTo(page) && list->count() > 0 && !list->currentItem())
            list->setCurrentRow(0);
}

// The mark of a value not read (yet).
bool isUnknown(const QString& text)
{
    return text.compare(QLatin1String("UNDEF"), Qt::CaseInsensitive) == 0 || text == QLatin1String("-.-") ||
           text.startsWith(QStringLiteral("НЕОПРЕДЕЛ"), Qt::CaseInsensitive) ||
           text.compare(QLatin1String("Undef"), Qt::CaseInsensitive) == 0 ||
           text == QCoreApplication::translate("bcm56x::Bcm56xParamTab", "Undef");
}

// A cell the user can reach and open an editor on (by a double click, a key or a selection).
bool userEdits(QAbstractItemView* view, const QModelIndex& index)
{
    // A cell under a widget of its own (a button in the table) is that widget's.
    if (!(index.flags() & Qt::ItemIsEditable) || view->editTriggers() == QAbstractItemView::NoEditTriggers ||
        view->indexWidget(index))
        return false;
    // The arguments of the switch page's Create and Delete buttons, which are in the list of
    // controls: what is typed there is the command's, not a value shown as the switch's.
    if (view->objectName() == QLatin1String("table_vlan_create") ||
        view->objectName() == QLatin1String("table_vlan_delete"))
        return false;
    auto* table = qobject_cast<QTableView*>(view);
    return !table || (!table->isRowHidden(index.row()) && !table->isColumnHidden(index.column()));
}

// The item views of the page that the user sees, named.
QString viewsShown(QWidget* page)
{
    QStringList names;
    for (QAbstractItemView* view : page->findChildren<QAbstractItemView*>())
        if (view->isVisibleTo(page) && !qobject_cast<QTreeWidget*>(view) && !qobject_cast<QListWidget*>(view))
            names << view->objectName() + QLatin1Char('@') + QString::number(quintptr(view), 16);
    return names.join(QLatin1Char(' '));
}

QString typeInto(QWidget* editor, const QString& shown)
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->count() == 0)
            return QString();
        int i = 0;
        while (i < combo->count() - 1 && combo->itemText(i) == shown)
            ++i;
        combo->setCurrentIndex(i);
        return combo->currentText();
    }
    if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
        spin->setValue(spin->value() == spin->maximum() ? spin->minimum() : spin->value() + 1);
        return spin->text();
    }
    if (auto* text = qobject_cast<QTextEdit*>(editor)) {
        text->setPlainText(QStringLiteral("10.9.9.0/24 via 10.9.9.1"));
        return text->toPlainText();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->selectAll();
        edit->insert(edit->inputMask().startsWith(QLatin1String("HH")) ? QStringLiteral("02:00:00:00:00:09")
                     : edit->inputMask().startsWith(QLatin1String("000")) ? QStringLiteral("10.9.9.9")
                                                                          : QStringLiteral("9"));
        return edit->text();
    }
    return QString();
}

// Every cell the user can edit in the page's visible tables; the navigation trees and lists are
// no tables of values.
QList<QPair<QAbstractItemView*, QPersistentModelIndex>> editableCells(QWidget* page)
{
    QList<QPair<QAbstractItemView*, QPersistentModelIndex>> cells;
    for (QAbstractItemView* view : page->findChildren<QAbstractItemView*>()) {
        if (!view->isVisibleTo(page) || !view->model() || qobject_cast<QTreeWidget*>(view) ||
            qobject_cast<QListWidget*>(view))
            continue;
        QAbstractItemModel* model = view->model();
        for (int r = 0; r < model->rowCount(); ++r)
            for (int col = 0; col < model->columnCount(); ++col) {
                const QModelIndex index = model->index(r, col);
                if (userEdits(view, index))
                    cells.append({view, QPersistentModelIndex(index)});
            }
    }
    return cells;
}
} // namespace

class tst_WriteControls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void control_data();
    void control();
    void cells_data();
    void cells();
    void bitBoxes_data();
    void bitBoxes();

private:
    SimHost* host(const QString& node);
    // A new page of the plug-in on the node's connected host, with its values in.
    QWidget* openPage(const QString& plugin, SimHost* h);
    bool reconnect(SimHost* h);
    void menuDialog(SimHost* h, QWidget* page, const Control& c);
    void dropLink(SimHost* h);
    int refusalCount(SimHost* h) const;

    std::unique_ptr<RussianTexts> m_russian;
    UserCapabilities m_caps;
    std::map<QString, std::unique_ptr<QPluginLoader>> m_loaders;
    std::unique_ptr<SimHost> m_host;
    QString m_hostNode;
    QPointer<QWidget> m_page;
};

void tst_WriteControls::initTestCase()
{
    if (!SimHost::available())
        QSKIP("the node simulator or the native protocol plug-in is not built");
    // The plug-ins install their own Russian catalogues, as in the client.
    m_russian = std::make_unique<RussianTexts>(std::initializer_list<const char*>{});
    m_caps.addUser(QStringLiteral("admin"));
    for (const char* key :
         {"dolk_line_management", "dslam_management", "board_management", "etcnet_management",
          "zorau_dolk_line_switch", "zorau_eth_management", "zorau_ak_measure", "zroau_board_management"})
        m_caps.append(QStringLiteral("admin"), {QLatin1String(key), QLatin1String(key)});
    QVERIFY(m_caps.setCurrentUser(QStringLiteral("admin")));
}

void tst_WriteControls::cleanupTestCase()
{
    delete m_page.data();
    m_host.reset();
    m_loaders.clear();
    m_russian.reset();
}

SimHost* tst_WriteControls::host(const QString& node)
{
    if (m_host && m_hostNode == node && reconnect(m_host.get()))
        return m_host.get();
    m_host.reset();
    auto h = std::make_unique<SimHost>(30000);
    if (!h->start(SimHost::sampleClassesPath(), QString(), {QStringLiteral("--devices=") + nodeFile(node)}))
        return nullptr;
    if (!h->tickUntil([&] { return h->engine->deviceDb()->deviceList().size() > 10; }, 1000))
        return nullptr;
    m_host = std::move(h);
    m_hostNode = node;
    return m_host.get();
}

bool tst_WriteControls::reconnect(SimHost* h)
{
    if (!h->engine->isConnected()) {
        h->engine->connectToHost();
        if (!QTest::qWaitFor([&] { return h->engine->isConnected(); }, 10000))
            return false;
    }
    return h->tickUntil([&] { return h->engine->deviceDb()->deviceList().size() > 10; }, 1000);
}

void tst_WriteControls::dropLink(SimHost* h)
{
    h->engine->disconnectFromHost();
    QTest::qWaitFor([&] { return !h->engine->isConnected(); }, 10000);
    QTest::qWait(20);
}

int tst_WriteControls::refusalCount(SimHost* h) const
{
    return int(h->log.texts('w').size() + h->log.texts('e').size());
}

QWidget* tst_WriteControls::openPage(const QString& plugin, SimHost* h)
{
    delete m_page.data();
    auto& loader = m_loaders[plugin];
    if (!loader)
        loader =
            std::make_unique<QPluginLoader>(QStringLiteral(VEXO_BIN_DIR "/plugins/%1/lib%1.so").arg(plugin));
    auto* prototype = qobject_cast<ITerminal*>(loader->instance());
    if (!prototype)
        return nullptr;
    ITerminal* clone = prototype->cloneTerminal(nullptr);
    clone->assignEngine(h->engine);
    clone->assignUserCapabilitiesList(&m_caps);
    clone->init();
    m_page = clone->asQWidget();
    m_page->resize(1200, 900);
    m_page->show();
    // The page's reads and their answers, a few auto-read rounds.
    for (int i = 0; i < 120; ++i) {
        h->engine->tick();
        QTest::qWait(2);
    }
    return m_page;
}

void tst_WriteControls::control_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < controls().size(); ++i) {
        const Control& c = controls().at(i);
        QTest::addRow("%s %s #%d%s", c.plugin, c.button, c.occurrence,
                      c.kind == TypeReturn   ? " Return"
                      : c.kind == TypeClick  ? " typed"
                      : c.kind == MenuDialog ? " menu"
                                             : "")
            << i;
    }
}

void tst_WriteControls::control()
{
    QFETCH(int, row);
    const Control& c = controls().at(row);
    SimHost* h = host(QLatin1String(c.node));
    QVERIFY2(h, "the node does not start or connect");
    if (QLatin1String(c.plugin) == QLatin1String("vexo_vmt_plugin"))
        QVERIFY(nameProfiles(h));
    QWidget* page = openPage(QLatin1String(c.plugin), h);
    QVERIFY2(page, "the plug-in does not load");
    if (c.prepare)
        c.prepare(page);
    QTest::qWait(10);
    if (c.kind == MenuDialog) {
        menuDialog(h, page, c);
        return;
    }
    QAbstractButton* button = findButton(page, c);
    QVERIFY2(button, "no such control on the page");

    QPointer<QLineEdit> field;
    const QString typed = QString::fromLatin1(c.typed ? c.typed : "");
    if (c.kind != Click && c.field >= 0) {
        const QList<QLineEdit*> edits = page->findChildren<QLineEdit*>();
        QVERIFY(c.field < edits.size());
        field = edits.at(c.field);
        QVERIFY2(field->parentWidget() == button->parentWidget(), "the field is not the button's");
        QVERIFY2(field->isEnabled(), "the field takes no typing while the host is connected");
        field->selectAll();
        QTest::keyClicks(field, typed);
        QCOMPARE(field->text(), typed);
    }

    dropLink(h);
    const int before = refusalCount(h);
    const QStringList queued = h->engine->deviceDb()->queuedWriteNames();
    ModalAnswerer answers;
    const bool disabled = !button->isEnabled() || (field && !field->isEnabled());
    if (!disabled) {
        if (c.kind == TypeReturn && field)
            QTest::keyClick(field, Qt::Key_Return);
        else
            button->click();
        QTest::qWait(30);
    }
    const bool refused = refusalCount(h) > before || !answers.texts.isEmpty();
    QVERIFY2(
        disabled || refused,
        qPrintable(
            QStringLiteral("'%1' takes the click with the host gone and says nothing").arg(button->text())));
    if (field)
        QVERIFY2(field->text() != typed, "the typed value stays on show as if written");
    // Nothing waits in the kernel to be dropped unseen when the host comes back.
    QCOMPARE(h->engine->deviceDb()->queuedWriteNames(), queued);
}

// A dialog from a cell's menu, opened while connected and confirmed once the host is gone, says
// that nothing was sent; with the host gone the menu offers the entry no more, or it says so too.
void tst_WriteControls::menuDialog(SimHost* h, QWidget* page, const Control& c)
{
    const QString entry = QCoreApplication::translate(c.context, c.button);
    const QString typed = QString::fromUtf8(c.typed);
    int before = 0;
    QStringList queued;
    bool asked = false;
    ModalAnswerer answers(typed, [&] {
        asked = true;
        dropLink(h);
        before = refusalCount(h);
        queued = h->engine->deviceDb()->queuedWriteNames();
    });
    QAbstractItemView* from = nullptr;
    QModelIndex cell;
    for (QAbstractItemView* view : page->findChildren<QAbstractItemView*>()) {
        if (!view->isVisibleTo(page) || view->contextMenuPolicy() != Qt::CustomContextMenu ||
            !view->model() || view->model()->rowCount() == 0 || view->model()->columnCount() <= c.occurrence)
            continue;
        cell = view->model()->index(0, c.occurrence);
        if (pickFromMenu(view, cell, entry)) {
            from = view;
            break;
        }
    }
    QVERIFY2(from, "no cell's menu offers the entry while the host is connected");
    QVERIFY2(asked, "the entry opens no dialog");
    QVERIFY2(refusalCount(h) > before || !answers.texts.isEmpty(),
             qPrintable(QStringLiteral("'%1' confirmed with the host gone says nothing").arg(entry)));
    QCOMPARE(h->engine->deviceDb()->queuedWriteNames(), queued);

    before = refusalCount(h);
    const qsizetype boxes = answers.texts.size();
    const bool offered = pickFromMenu(from, cell, entry);
    QVERIFY2(!offered || refusalCount(h) > before || answers.texts.size() > boxes,
             qPrintable(QStringLiteral("'%1' is taken with the host gone and says nothing").arg(entry)));
    QCOMPARE(h->engine->deviceDb()->queuedWriteNames(), queued);

    // The typed text is nowhere on show as the interface's.
    for (QAbstractItemView* view : page->findChildren<QAbstractItemView*>()) {
        QAbstractItemModel* model = view->model();
        for (int r = 0; model && r < model->rowCount(); ++r)
            for (int col = 0; col < model->columnCount(); ++col) {
                const QModelIndex index = model->index(r, col);
                QVERIFY2(index.data().toString() != typed && index.data(Qt::ToolTipRole).toString() != typed,
                         qPrintable(QStringLiteral("%1 (%2,%3) shows '%4' as if written")
                                        .arg(view->objectName())
                                        .arg(r)
                                        .arg(col)
                                        .arg(typed)));
            }
    }
}

void tst_WriteControls::bitBoxes_data()
{
    cells_data();
}

// The bit boxes a click writes from (the power page's queried switches, DSL and line selectors,
// known by the write a click queues while the host is connected): with the host gone each is
// disabled, or its click says why it sends nothing.
void tst_WriteControls::bitBoxes()
{
    QFETCH(QString, plugin);
    SimHost* h = host(nodeOf(plugin));
    QVERIFY2(h, "the node does not start or connect");
    QWidget* page = openPage(plugin, h);
    QVERIFY2(page, "the plug-in does not load");
    const auto click = [](QWidget* box) {
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier,
                          QPoint(box->width() / 2, box->height() * 3 / 4));
        QCoreApplication::processEvents();
    };
    QList<QPointer<QWidget>> writing;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        // The class is the kit's: its flag is read as the page's own copy laid it out.
        if (qstrcmp(w->metaObject()->className(), "kit::BitBox64") != 0 || !w->isEnabled() ||
            !static_cast<kit::BitBox64*>(w)->isActived())
            continue;
        const QStringList queued = h->engine->deviceDb()->queuedWriteNames();
        click(w);
        if (h->engine->deviceDb()->queuedWriteNames() != queued)
            writing << w;
    }
    h->tickUntil([] { return false; }, 20);
    dropLink(h);
    for (const QPointer<QWidget>& box : std::as_const(writing)) {
        QVERIFY(box);
        const int before = refusalCount(h);
        const QStringList queued = h->engine->deviceDb()->queuedWriteNames();
        if (box->isEnabled() && static_cast<kit::BitBox64*>(box.data())->isActived())
            click(box);
        QCOMPARE(h->engine->deviceDb()->queuedWriteNames(), queued);
        QVERIFY2(
            !box->isEnabled() || !static_cast<kit::BitBox64*>(box.data())->isActived() ||
                refusalCount(h) > before,
            qPrintable(QStringLiteral("a bit box of %1 takes the click with the host gone and says nothing")
                           .arg(plugin)));
    }
    if (plugin == QLatin1String("vexo_dolk_plugin"))
        QVERIFY2(!writing.isEmpty(), "the power page's switch and selector boxes write nothing");
}

void tst_WriteControls::cells_data()
{
    QTest::addColumn<QString>("plugin");
    for (const char* plugin : kPlugins)
        QTest::newRow(plugin) << QString::fromLatin1(plugin);
}

// Each page of the terminal (each tree item that shows another page) in turn: every cell whose
// editor opens is given a new value, the host goes, and the editors commit.
void tst_WriteControls::cells()
{
    QFETCH(QString, plugin);
    SimHost* h = host(nodeOf(plugin));
    QVERIFY2(h, "the node does not start or connect");
    if (plugin == QLatin1String("vexo_vmt_plugin"))
        QVERIFY(nameProfiles(h));
    QWidget* page = openPage(plugin, h);
    QVERIFY2(page, "the plug-in does not load");

    // The pages the trees bring up: one item for each set of tables it shows.
    QList<QPair<QTreeWidget*, QTreeWidgetItem*>> items;
    QSet<QString> seen;
    for (QTreeWidget* t : page->findChildren<QTreeWidget*>()) {
        QTreeWidgetItem* initial = t->currentItem();
        const QString initialViews = viewsShown(page);
        for (QTreeWidgetItemIterator it(t); *it; ++it) {
            // A parent item leaves the page that was on show: it is not that page's item.
            const QString before = viewsShown(page);
            choose(t, *it);
            if (viewsShown(page) != before && !seen.contains(viewsShown(page))) {
                seen.insert(viewsShown(page));
                items.append({t, *it});
            }
        }
        // The page on show at the start, when no other item brings it up again.
        if (initial && !seen.contains(initialViews)) {
            seen.insert(initialViews);
            items.prepend({t, initial});
        }
    }
    if (items.isEmpty())
        items.append({nullptr, nullptr});

    QStringList covered;
    for (const auto& [tree, item] : std::as_const(items)) {
        QVERIFY(reconnect(h));
        if (tree)
            choose(tree, item);
        for (int i = 0; i < 40; ++i) {
            h->engine->tick();
            QTest::qWait(2);
        }
        struct Open {
            QPointer<QAbstractItemView> view;
            QPersistentModelIndex index;
            QPointer<QWidget> editor;
            QString typed;
            QString read; // what the cell showed before the edit
            QString where;
        };
        QList<Open> open;
        for (const auto& [view, index] : editableCells(page)) {
            if (!index.isValid())
                continue;
            const int r = index.row();
            const int col = index.column();
            view->openPersistentEditor(index);
            QWidget* editor = view->indexWidget(index);
            if (!editor)
                continue;
            const QString read = index.data().toString();
            const QString typed = typeInto(editor, read);
            if (typed.isEmpty() || typed == index.data().toString()) {
                view->closePersistentEditor(index);
                continue;
            }
            open.append({view, index, editor, typed, read,
                         QStringLiteral("%1 %2 (%3,%4)")
                             .arg(item ? item->text(0) : QString(), view->objectName())
                             .arg(r)
                             .arg(col)});
        }
        dropLink(h);
        ModalAnswerer answers;
        for (const Open& o : std::as_const(open)) {
            if (!o.view || !o.editor || !o.index.isValid()) {
                // The page took the editor (or the row) away with the connection.
                covered << o.where + QStringLiteral(" (closed by the page)");
                continue;
            }
            const int before = refusalCount(h);
            const QStringList queued = h->engine->deviceDb()->queuedWriteNames();
            QAbstractItemDelegate* delegate = o.view->itemDelegateForIndex(o.index);
            emit delegate->commitData(o.editor);
            QCoreApplication::processEvents();
            QCOMPARE(h->engine->deviceDb()->queuedWriteNames(), queued);
            const QString shown = o.index.data().toString();
            // A page that gathers edits for a send button of its own marks them as not sent yet;
            // that button is in the list of controls.
            if (o.index.data(Qt::FontRole).value<QFont>().bold()) {
                covered << o.where + QStringLiteral(" (marked, sent by its button)");
                continue;
            }
            QVERIFY2(shown != o.typed,
                     qPrintable(QStringLiteral("%1 keeps '%2' as if written").arg(o.where, o.typed)));
            // What was read before comes back, unless the page no longer knows it.
            QVERIFY2(
                shown == o.read || shown.isEmpty() || isUnknown(shown),
                qPrintable(QStringLiteral("%1 shows '%2', not '%3' as read").arg(o.where, shown, o.read)));
            QVERIFY2(refusalCount(h) > before || !answers.texts.isEmpty() || shown.isEmpty(),
                     qPrintable(QStringLiteral("%1: the commit says nothing").arg(o.where)));
            covered << o.where;
        }
        for (const Open& o : std::as_const(open))
            if (o.view && o.index.isValid())
                o.view->closePersistentEditor(o.index);
        QTest::qWait(10);
        // With the host gone an editor that still opens writes nothing and keeps nothing: its
        // commit is refused with a line, or marked for a send button that refuses.
        for (const auto& [view, index] : editableCells(page)) {
            if (!index.isValid())
                continue;
            const int r = index.row();
            const int col = index.column();
            view->openPersistentEditor(index);
            QWidget* editor = view->indexWidget(index);
            const QString typed = editor ? typeInto(editor, index.data().toString()) : QString();
            if (editor && !typed.isEmpty() && typed != index.data().toString()) {
                const int before = refusalCount(h);
                emit view->itemDelegateForIndex(index)->commitData(editor);
                QCoreApplication::processEvents();
                const bool marked = index.data(Qt::FontRole).value<QFont>().bold();
                QVERIFY2(marked || (index.data().toString() != typed &&
                                    (refusalCount(h) > before || !answers.texts.isEmpty())),
                         qPrintable(QStringLiteral("%1 (%2,%3) takes '%4' with the host gone")
                                        .arg(view->objectName())
                                        .arg(r)
                                        .arg(col)
                                        .arg(typed)));
                if (!covered.contains(QStringLiteral("%1 %2 (%3,%4)")
                                          .arg(item ? item->text(0) : QString(), view->objectName())
                                          .arg(r)
                                          .arg(col)))
                    covered << QStringLiteral("%1 %2 (%3,%4) (opened with the host gone%5)")
                                   .arg(item ? item->text(0) : QString(), view->objectName())
                                   .arg(r)
                                   .arg(col)
                                   .arg(marked ? QStringLiteral(", marked") : QString());
            }
            view->closePersistentEditor(index);
        }
    }
    qInfo().noquote() << plugin << "cells covered:" << covered.join(QLatin1String("; "));
}

QTEST_MAIN(tst_WriteControls)
#include "tst_writecontrols.moc"
