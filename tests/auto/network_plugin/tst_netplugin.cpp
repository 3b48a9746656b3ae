// The network page against the simulated node: filling, type pages, cell writes, commands,
// rights, removal and disconnection, and values the node gets wrong.
#include "netfixture.h"
#include "../swvlan/boxcatcher.h"

#include "adapter.h"
#include "enginebroker.h"
#include "ui_netform.h"

#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSpinBox>
#include <QTextEdit>
#include <QLocale>
#include <QTimer>

namespace
{

const QString kDevices =
    QStringLiteral("network@0-0;net_iface@0-0;net_iface@1-0;net_iface@3-0;net_iface@4-0");

QString cell(QTableWidget* table, int row)
{
    QTableWidgetItem* item = table->item(row, 1);
    return item ? item->text() : QStringLiteral("<no item>");
}

QStringList listTexts(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

void choosePage(NetPlugin* page, int type)
{
    page->form()->treeWidget->setCurrentItem(page->form()->treeWidget->topLevelItem(type));
}

// Opens the editor of a value cell and returns it; null when none opens.
template <typename T> T* openEditor(QTableWidget* table, int row)
{
    // Editors closed before are deleted later; they must not be found here.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    table->setFocus();
    table->editItem(table->item(row, 1));
    QApplication::processEvents();
    return table->viewport()->findChild<T*>(QString(), Qt::FindDirectChildrenOnly);
}

// Return commits through a queued call of the item delegate.
void commitWithReturn(QWidget* editor)
{
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

// Answers the next question box with the button, keeping its text.
void answerNextQuestion(QMessageBox::StandardButton button, QString* seen = nullptr)
{
    QTimer::singleShot(0, [button, seen] {
        QMessageBox* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (seen)
            *seen = box->text();
        box->button(button)->click();
    });
}

} // namespace

class TstNetPlugin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void formAfterSetup();
    void conversions_data();
    void conversions();
    void pageFillsFromNode();
    void typePagesListTheirInterfaces();
    void devicesOutsideTheNodeAreIgnored_data();
    void devicesOutsideTheNodeAreIgnored();
    void renameKeepsOneListEntry();
    void interfaceEntersListOnceBothAreKnown();
    void sameNameEntriesStandForTheirOwnInterface_data();
    void sameNameEntriesStandForTheirOwnInterface();
    void twinEntriesFollowTheirInterface_data();
    void twinEntriesFollowTheirInterface();
    void nothingChosenShowsNothing();
    void cellEditsAreWritten();
    void comboCellsWriteTheirCode_data();
    void comboCellsWriteTheirCode();
    void incompleteMacIsNotWritten();
    void typedValuesAreChecked_data();
    void typedValuesAreChecked();
    void textsAreCp1251BothWays();
    void routeCellEditing();
    void rightsGateButtonsAndEditors();
    void commands();
    void newConnectionNames_data();
    void newConnectionNames();
    void malformedNodeValuesShowAsTheyAre();
    void deviceRemovalAndDisconnection();
    void classWithWrongTypesCrashesNothing();

private:
    bool startPage(const QString& devices = kDevices);
    // Two interfaces both named "eth0" (tags 0 and 10), the Ethernet page shown anew.
    bool startTwins();
    NetFixture* fx = nullptr;
    NetPlugin* page = nullptr;
    NetPlugin* m_translated = nullptr;
};

void TstNetPlugin::initTestCase()
{
    // Every page installs its Russian translation; one lives through the run so that expected
    // texts are taken in the language the pages show.
    m_translated = new NetPlugin;
    QCOMPARE(QObject::tr("UNDEF"), QStringLiteral("НЕОПРЕДЕЛЁН"));
}

void TstNetPlugin::cleanupTestCase()
{
    delete m_translated;
}

void TstNetPlugin::init()
{
    if (QByteArray(QTest::currentTestFunction()) != "formAfterSetup" &&
        QByteArray(QTest::currentTestFunction()) != "conversions" && !SimHost::available())
        QSKIP("the simulator or the native plug-in is not built");
    // Each value table has delegates of its own: a shared one makes every view commit and close
    // the other views' editors.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("editor that does not belong to this view")));
    fx = new NetFixture;
}

void TstNetPlugin::cleanup()
{
    delete fx;
    fx = nullptr;
    page = nullptr;
}

bool TstNetPlugin::startPage(const QString& devices)
{
    if (!fx->start(devices))
        return false;
    // Distinct interfaces: an Ethernet port, a bridge over it, a VLAN and a point-to-point link.
    const struct {
        const char* dev;
        const char* name;
        int type;
    } ifaces[] = {{"net_iface_0000", "eth0", 0},
                  {"net_iface_0001", "br0", 1},
                  {"net_iface_0003", "vlan10", 2},
                  {"net_iface_0004", "ppp0", 3}};
    for (const auto& i : ifaces) {
        if (!fx->db()->findDevice(QLatin1String(i.dev)))
            continue;
        if (!fx->setText(QLatin1String(i.dev), QStringLiteral("name"), i.name) ||
            !fx->setNumber(QLatin1String(i.dev), QStringLiteral("op_type"), i.type))
            return false;
    }
    if (fx->db()->findDevice(QStringLiteral("net_iface_0001")) &&
        (!fx->setText(QStringLiteral("net_iface_0001"), QStringLiteral("op_host"), "eth0") ||
         !fx->setNumber(QStringLiteral("net_iface_0001"), QStringLiteral("br_stp"), 100) ||
         !fx->setNumber(QStringLiteral("net_iface_0001"), QStringLiteral("br_setfd"), 15)))
        return false;
    if (fx->db()->findDevice(QStringLiteral("net_iface_0003")) &&
        !fx->setNumber(QStringLiteral("net_iface_0003"), QStringLiteral("op_vid"), 10))
        return false;
    page = fx->makePage();
    page->resize(700, 500);
    page->show();
    if (!QTest::qWaitForWindowExposed(page))
        return false;
    return fx->waitForRecords(int(fx->db()->findDevice(QStringLiteral("net_iface_0004")) != nullptr) +
                              int(fx->db()->findDevice(QStringLiteral("net_iface_0003")) != nullptr) +
                              int(fx->db()->findDevice(QStringLiteral("net_iface_0001")) != nullptr) +
                              int(fx->db()->findDevice(QStringLiteral("net_iface_0000")) != nullptr));
}

void TstNetPlugin::formAfterSetup()
{
    Ui_NetForm form;
    QWidget host;
    form.setupUi(&host);
    QCOMPARE(form.stackedWidget->currentIndex(), 0);
    QCOMPARE(form.listWidget->count(), 0);
    for (QTableWidget* t : {form.table_general, form.table_othe, form.table_eth, form.table_bridge,
                            form.table_vlan, form.table_o_eth, form.table_o_bridge, form.table_o_vlan})
        for (int r = 0; r < t->rowCount(); ++r)
            QVERIFY(cell(t, r).isEmpty());
    // The page's translation is installed: the type items read as the page compares them.
    QCOMPARE(form.treeWidget->topLevelItem(0)->text(0), QStringLiteral("Ethernet"));
    QCOMPARE(form.treeWidget->topLevelItem(1)->text(0), QStringLiteral("Мосты"));
    QCOMPARE(form.treeWidget->topLevelItem(2)->text(0), QStringLiteral("VLAN"));
    QCOMPARE(form.treeWidget->topLevelItem(3)->text(0), QStringLiteral("Другие"));
    QCOMPARE(form.pbRestore->text(), QString::fromUtf8("Во\x63становить"));
    QCOMPARE(m_translated->getName(), QStringLiteral("Сеть"));
    QCOMPARE(m_translated->getNumPage(), 6);
    QCOMPARE(m_translated->getDevClassesList(), QStringList({"network", "net_iface"}));
}

void TstNetPlugin::conversions_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("bootproto");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("disabled");
    const QString u = QObject::tr("UNDEF");
    QTest::newRow("0") << 0 << "0"
                       << "static"
                       << "eth" << QObject::tr("no");
    QTest::newRow("1") << 1 << "1"
                       << "dhcp"
                       << "bri" << QObject::tr("yes");
    QTest::newRow("2") << 2 << "2"
                       << "ipv4ll"
                       << "vlan" << u;
    QTest::newRow("3") << 3 << "3"
                       << "dhcp-static"
                       << "ppp" << u;
    QTest::newRow("4") << 4 << "4"
                       << "dhcp-ipv4ll"
                       << "tuntap" << u;
    QTest::newRow("5") << 5 << "5"
                       << "dhcp-ipv4ll-static"
                       << "iptuns" << u;
    QTest::newRow("no value") << -1 << ""
                              << ""
                              << ""
                              << "";
    QTest::newRow("not read") << -2 << u << u << u << u;
    QTest::newRow("out of range") << 4094 << "4094" << u << u << u;
    QTest::newRow("negative") << -7 << "-7" << u << u << u;
}

void TstNetPlugin::conversions()
{
    QFETCH(int, value);
    QFETCH(QString, plain);
    QFETCH(QString, bootproto);
    QFETCH(QString, type);
    QFETCH(QString, disabled);
    QCOMPARE(NetPlugin::convertIntToParamValue(value), plain);
    QCOMPARE(NetPlugin::convertIntToParamValueBootproto(value), bootproto);
    QCOMPARE(NetPlugin::convertIntToParamValueType(value), type);
    QCOMPARE(NetPlugin::convertIntToParamValueDisabled(value), disabled);
}

void TstNetPlugin::pageFillsFromNode()
{
    QVERIFY2(startPage(), qPrintable(fx->host.why()));
    Ui_NetForm* ui = page->form();
    // The Ethernet page is shown at start; its interface is made current and shown.
    QCOMPARE(ui->stackedWidget->currentIndex(), 0);
    QCOMPARE(listTexts(ui->listWidget), QStringList{"eth0"});
    QVERIFY(ui->listWidget->currentItem());
    QCOMPARE(cell(ui->table_general, 0), QStringLiteral("192.168.1.10/24"));
    QCOMPARE(cell(ui->table_general, 1), QStringLiteral("default via 192.168.1.1"));
    QCOMPARE(cell(ui->table_general, 2), QStringLiteral("static"));
    QCOMPARE(cell(ui->table_othe, 0), QString());
    QCOMPARE(cell(ui->table_othe, 1), QObject::tr("no"));
    QCOMPARE(cell(ui->table_eth, 0), QStringLiteral("00:1A:2B:3C:4D:5E"));
    QCOMPARE(cell(ui->table_eth, 1), QStringLiteral("1500"));
    QVERIFY(page->netDataAt(0)->is_viewed);

    // A later read of a shown setting refreshes its cell.
    QVERIFY(fx->setNumber("net_iface_0000", "il_mtu", 9000));
    QVERIFY(fx->host.tickUntil([&] { return cell(ui->table_eth, 1) == QLatin1String("9000"); }));
    // Row titles can neither be selected nor edited; value cells carry their parameter.
    QCOMPARE(ui->table_eth->item(0, 0)->flags(), Qt::NoItemFlags);
    QCOMPARE(ui->table_eth->item(1, 1)->data(Qt::UserRole).toString(), QStringLiteral("il_mtu"));
    QCOMPARE(ui->table_othe->item(0, 1)->data(Qt::StatusTipRole).toString(),
             QStringLiteral("Тип мосты \\ vlanы \\ и.т.д."));
    QCOMPARE(ui->table_bridge->item(0, 1)->data(Qt::StatusTipRole).toString().size(), 24);
}

void TstNetPlugin::typePagesListTheirInterfaces()
{
    QVERIFY2(startPage(), qPrintable(fx->host.why()));
    Ui_NetForm* ui = page->form();

    choosePage(page, 1);
    QCOMPARE(ui->stackedWidget->currentIndex(), 1);
    QCOMPARE(listTexts(ui->listWidget), QStringList{"br0"});
    QCOMPARE(cell(ui->table_bridge, 0), QStringLiteral("eth0"));
    QCOMPARE(cell(ui->table_bridge, 1), QStringLiteral("100"));
    QCOMPARE(cell(ui->table_bridge, 2), QStringLiteral("15"));
    QVERIFY(!page->netDataAt(0)->is_viewed);
    QVERIFY(page->netDataAt(1)->is_viewed);

    choosePage(page, 2);
    QCOMPARE(ui->stackedWidget->currentIndex(), 2);
    QCOMPARE(listTexts(ui->listWidget), QStringList{"vlan10"});
    QCOMPARE(cell(ui->table_vlan, 0), QStringLiteral("10"));
    // The bridge page's cells went when the page changed.
    QCOMPARE(cell(ui->table_bridge, 0), QString());

    choosePage(page, 3);
    QCOMPARE(ui->stackedWidget->currentIndex(), 3);
    QCOMPARE(listTexts(ui->listWidget), QStringList{"ppp0"});
    QCOMPARE(cell(ui->table_o_vlan, 1), QStringLiteral("ppp"));
    // Options without a value read -1 and show empty.
    QCOMPARE(cell(ui->table_o_vlan, 0), QString());
    QCOMPARE(cell(ui->table_o_bridge, 1), QString());

    // A type page with no interface leaves the list empty and the flag with the user's right.
    QVERIFY(fx->setNumber("net_iface_0001", "op_type", 2));
    QVERIFY(fx->host.tickUntil([&] { return page->netDataAt(1)->op_type == 2; }));
    choosePage(page, 1);
    QCOMPARE(ui->listWidget->count(), 0);
    QCOMPARE(page->isNetStatus, 1);
    choosePage(page, 2);
    QCOMPARE(listTexts(ui->listWidget), QStringList({"br0", "vlan10"}));
}

void TstNetPlugin::devicesOutsideTheNodeAreIgnored_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("baseTag");
    QTest::addColumn<bool>("recorded");
    QTest::newRow("tag 31") << 31 << 0 << true;
    QTest::newRow("tag 32") << 32 << 0 << false;
    QTest::newRow("base tag 1") << 1 << 1 << false;
}

void TstNetPlugin::devicesOutsideTheNodeAreIgnored()
{
    QFETCH(int, tag);
    QFETCH(int, baseTag);
    QFETCH(bool, recorded);
    QVERIFY2(startPage(QStringLiteral("network@0-0;net_iface@0-0")), qPrintable(fx->host.why()));
    // Tag 31 is not on the node: the record stays, unread, after the warning.
    if (recorded)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("net_iface_001F.*DeviceDb  "));
    page->slotDeviceAppended(QStringLiteral("net_iface"), tag, baseTag);
    QCOMPARE(page->netDataAt(tag) != nullptr && baseTag == 0, recorded);
    QCOMPARE(page->netData().size(), recorded ? 2 : 1);
}

void TstNetPlugin::renameKeepsOneListEntry()
{
    QVERIFY2(startPage(), qPrintable(fx->host.why()));
    QVERIFY(fx->setText("net_iface_0000", "name", "lan0"));
    QVERIFY(fx->host.tickUntil([&] { return page->netDataAt(0)->name == QLatin1String("lan0"); }));
    QCOMPARE(listTexts(page->form()->listWidget), QStringList{"lan0"});
    // The same device announced again replaces its record instead of leaving a stale one.
    page->slotDeviceAppended(QStringLiteral("net_iface"), 0, 0);
    QCOMPARE(page->netData().size(), 4);
}

void TstNetPlugin::interfaceEntersListOnceBothAreKnown()
{
    QVERIFY2(startPage(QStringLiteral("network@0-0;net_iface@0-0;net_iface@1-0")),
             qPrintable(fx->host.why()));
    QListWidget* list = page->form()->listWidget;
    QCOMPARE(listTexts(list), QStringList{"eth0"});
    // The device announced anew: a fresh record, and the old one's entry goes with it.
    page->slotDeviceAppended(QStringLiteral("net_iface"), 0, 0);
    page->slotDeviceAppended(QStringLiteral("net_iface"), 1, 0);
    QCOMPARE(list->count(), 0);
    Device* eth = fx->db()->findDevice(QStringLiteral("net_iface_0000"));
    Device* bri = fx->db()->findDevice(QStringLiteral("net_iface_0001"));
    auto deliver = [&](Device* d, const char* param) {
        d->sendParamHasReadSignal(d->getParam(QLatin1String(param)));
    };

    // Type first, then the name: listed when the name arrives, once.
    deliver(eth, "op_type");
    QCOMPARE(list->count(), 0);
    deliver(eth, "name");
    QCOMPARE(listTexts(list), QStringList{"eth0"});
    deliver(eth, "name");
    deliver(eth, "op_type");
    QCOMPARE(listTexts(list), QStringList{"eth0"});

    // Name first, then a type of another page: not listed here, listed on its own page.
    deliver(bri, "name");
    deliver(bri, "op_type");
    QCOMPARE(listTexts(list), QStringList{"eth0"});
    QVERIFY(fx->host.tickUntil([&] { return page->netDataAt(1)->br_setfd != -2; }));
    QCOMPARE(listTexts(list), QStringList{"eth0"});
    choosePage(page, 1);
    QCOMPARE(listTexts(list), QStringList{"br0"});
}

bool TstNetPlugin::startTwins()
{
    // Both interfaces keep the class's default name.
    if (!fx->start(QStringLiteral("network@0-0;net_iface@0-0;net_iface@10-0")))
        return false;
    page = fx->makePage();
    page->show();
    if (!QTest::qWaitForWindowExposed(page) || !fx->waitForRecords(2))
        return false;
    // Shown anew, the entries follow the records' order.
    choosePage(page, 1);
    choosePage(page, 0);
    return listTexts(page->form()->listWidget) == QStringList({"eth0", "eth0"});
}

void TstNetPlugin::sameNameEntriesStandForTheirOwnInterface_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("other");
    QTest::newRow("first entry") << 0 << "net_iface_0000"
                                 << "net_iface_000A";
    QTest::newRow("second entry") << 1 << "net_iface_000A"
                                  << "net_iface_0000";
}

void TstNetPlugin::sameNameEntriesStandForTheirOwnInterface()
{
    QFETCH(int, row);
    QFETCH(QString, device);
    QFETCH(QString, other);
    QVERIFY2(startTwins(), qPrintable(fx->host.why()));
    QListWidget* list = page->form()->listWidget;
    list->setCurrentRow(row);
    const int tag = device.right(4).toInt(nullptr, 16);
    QCOMPARE(list->currentItem()->data(NetPlugin::IfaceTagRole).toInt(), tag);
    QCOMPARE(page->netDataOfItem(list->currentItem()), page->netDataAt(tag));
    QVERIFY(page->netDataAt(tag)->is_viewed);
    QVERIFY(!page->netDataAt(other.right(4).toInt(nullptr, 16))->is_viewed);

    // An edit reaches the chosen entry's interface, never its namesake.
    QSpinBox* spin = openEditor<QSpinBox>(page->form()->table_eth, 1);
    QVERIFY(spin);
    spin->setValue(1400);
    commitWithReturn(spin);
    QVERIFY(!fx->pendingWrite(other, "il_mtu"));
    const WriteItem* w = fx->pendingWrite(device, "il_mtu");
    QVERIFY(w);
    QCOMPARE(quint32(w->m_ulValue), 1400u);
    // Return in an unchanged cell writes the same value again.
    QVERIFY(fx->flushWrites());
    spin = openEditor<QSpinBox>(page->form()->table_eth, 1);
    QVERIFY(spin);
    commitWithReturn(spin);
    w = fx->pendingWrite(device, "il_mtu");
    QVERIFY(w);
    QCOMPARE(quint32(w->m_ulValue), 1400u);
    QVERIFY(!fx->pendingWrite(other, "il_mtu"));
}

void TstNetPlugin::twinEntriesFollowTheirInterface_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("tags");
    QTest::newRow("renamed") << "rename" << QStringList({"lan0", "eth0"}) << QList<int>({0, 10});
    QTest::newRow("removed") << "remove" << QStringList{"eth0"} << QList<int>{10};
    QTest::newRow("announced anew") << "announce" << QStringList{"eth0"} << QList<int>{10};
    // A record whose type is read but not its name is not listed, nor when the page is shown anew.
    QTest::newRow("announced anew, type read") << "announce+type" << QStringList{"eth0"} << QList<int>{10};
}

void TstNetPlugin::twinEntriesFollowTheirInterface()
{
    QFETCH(QString, action);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, tags);
    QVERIFY2(startTwins(), qPrintable(fx->host.why()));
    QListWidget* list = page->form()->listWidget;
    Device* dev = fx->db()->findDevice(QStringLiteral("net_iface_0000"));
    if (action == QLatin1String("rename")) {
        Param* name = dev->getParam(QStringLiteral("name"));
        name->readBytes = QByteArray("lan0");
        dev->sendParamHasReadSignal(name);
    } else if (action == QLatin1String("remove")) {
        fx->db()->removeDevice(QStringLiteral("net_iface_0000"));
    } else {
        page->slotDeviceAppended(QStringLiteral("net_iface"), 0, 0);
        if (action.endsWith(QLatin1String("+type")))
            dev->sendParamHasReadSignal(dev->getParam(QStringLiteral("op_type")));
    }
    auto entryTags = [&] {
        QList<int> out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->data(NetPlugin::IfaceTagRole).toInt();
        return out;
    };
    for (int pass = 0; pass < 2; ++pass) {
        QCOMPARE(listTexts(list), texts);
        QCOMPARE(entryTags(), tags);
        // The chosen entry's record is the one shown, and only it.
        QVERIFY(list->currentItem());
        for (const NetIfaceData* d : page->netData())
            QCOMPARE(d->is_viewed, d == page->netDataOfItem(list->currentItem()));
        choosePage(page, 1);
        choosePage(page, 0);
    }
}

void TstNetPlugin::nothingChosenShowsNothing()
{
    QVERIFY2(startPage(), qPrintable(fx->host.why()));
    Ui_NetForm* ui = page->form();
    QVERIFY(page->netDataAt(0)->is_viewed);
    ui->listWidget->setCurrentRow(-1);
    QVERIFY(!page->netDataAt(0)->is_viewed);
    QCOMPARE(cell(ui->table_eth, 1), QString());
    // A later read of the interface no longer fills the page.
    Device* eth = fx->db()->findDevice(QStringLiteral("net_iface_0000"));
    Param* mtu = eth->getParam(QStringLiteral("il_mtu"));
    mtu->readValue = 9000;
    eth->sendParamHasReadSignal(mtu);
    QCOMPARE(page->netDataAt(0)->il_mtu, 9000);
    QCOMPARE(cell(ui->table_eth, 1), QString());
    ui->listWidget->setCurrentRow(0);
    QCOMPARE(cell(ui->table_eth, 1), QStringLiteral("9000"));
}

void TstNetPlugin::cellEditsAreWritten()
{
    QVERIFY2(startPage(), qPrintable(fx->host.why()));
    Ui_NetForm* ui = page->form();

    // The MTU of the Ethernet interface: typed, committed with Return, queued and then held by the node.
    QSpinBox* spin = openEditor<QSpinBox>(ui->table_eth, 1);
    QVERIFY(spin);
    QCOMPARE(spin->maximum(), 4500);
    spin->setValue(1400);
    commitWithReturn(spin);
    const WriteItem* w = fx->pendingWrite("net_iface_0000", "il_mtu");
    QVERIFY(w);
    QCOMPARE(quint32(w->m_ulValue), 1400u);
    QVERIFY(fx->flushWrites());
    QCOMPARE(fx->nodeNumber("net_iface_0000", "il_mtu"), 1400);

    // The addresses cell writes its text.
    QLineEdit* line = openEditor<QLineEdit>(ui->table_general, 0);
    QVERIFY(line);
    line->setText(QStringLiteral("10.0.0.2/8 10.0.0.3/8"));
    commitWithReturn(line);
    w = fx->pendingWrite("net_iface_0000", "ipv4address");
    QVERIFY(w);
    QCOMPARE(w->m_baBytes, QByteArray("10.0.0.2/8 10.0.0.3/8"));
    QVERIFY(fx->flushWrites());
    QCOMPARE(fx->nodeText("net_iface_0000", "ipv4address"), QByteArray("10.0.0.2/8 10.0.0.3/8"));

    // The VLAN id runs to 4049 on a VLAN and to 200 on another type.
    choosePage(page, 2);
    spin = openEditor<QSpinBox>(ui->table_vlan, 0);
    QVERIFY(spin);
    QCOMPARE(spin->maximum(), 4049);
    QTest::keyClick(spin, Qt::Key_Escape);
    choosePage(page, 3);
    spin = openEditor<QSpinBox>(ui->table_o_vlan, 0);
    QVERIFY(spin);
    QCOMPARE(spin->maximum(), 200);
    spin->setValue(42);
    commitWithReturn(spin);
    w = fx->pendingWrite("net_iface_0004", "op_vid");
    QVERIFY(w);
    QCOMPARE(quint32(w->m_ulValue), 42u);
}

void TstNetPlugin::comboCellsWriteTheirCode_data()
{
    QTest::addColumn<int>("typePage");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("param");
    QTest::addColumn<int>("expected");
    QTest::newRow("dhcp-static is 3, not its row") << 0 << "table_general" << 2 << "dhcp-static"
                                                   << "op_bootproto" << 3;
    QTest::newRow("dhcp-ipv4ll-static") << 0 << "table_general" << 2 << "dhcp-ipv4ll-static"
                                        << "op_bootproto" << 5;
    QTest::newRow("disabled yes") << 0 << "table_othe" << 1 << QObject::tr("yes") << "op_disabled" << 1;
    QTest::newRow("disabled no") << 0 << "table_othe" << 1 << QObject::tr("no") << "op_disabled" << 0;
    QTest::newRow("type vlan") << 3 << "table_o_vlan" << 1 << "vlan"
                               << "op_type" << 2;
    // Without a choice nothing is written (-1: no write).
    QTest::newRow("nothing chosen") << 3 << "table_o_vlan" << 1 << ""
                                    << "op_type" << -1;
}

void TstNetPlugin::comboCellsWriteTheirCode()
{
    QFETCH(int, typePage);
    QFETCH(QString, table);
    QFETCH(int, row);
    QFETCH(QString, choice);
    QFETCH(QString, param);
    QFETCH(int, expected);
    QVERIFY2(startPage(), qPrintable(fx->host.why()));
    choosePage(page, typePage);
    const QString dev = typePage == 3 ? QStringLiteral("net_iface_0004") : QStringLiteral("net_iface_0000");
    QTableWidget* t = page->findChild<QTableWidget*>(table);
    QVERIFY(t);
    QComboBox* combo = openEditor<QComboBox>(t, row);
    QVERIFY(combo);
    combo->setCurrentIndex(combo->findText(choice));
    commitWithReturn(combo);
    const WriteItem* w = fx->pendingWrite(dev, param);
    if (expected < 0) {
        QVERIFY(!w);
        return;
    }
    QVERIFY(w);
    QCOMPARE(qint32(w->m_ulValue), expected);
    QVERIFY(fx->flushWrites());
    QCOMPARE(fx->nodeNumber(dev, param), expected);
}

void TstNetPlugin::incompleteMacIsNotWritten()
{
    QVERIFY2(startPage(), qPrintable(fx->host.why()));
    Ui_NetForm* ui = page->form();
    QPointer<QLineEdit> line = openEditor<QLineEdit>(ui->table_eth, 0);
    QVERIFY(line);
    QCOMPARE(line->inputMask(), QStringLiteral("HH:HH:HH:HH:HH:HH;_"));
    line->setText(QStringLiteral("AA:BB:CC"));
    {
        BoxCatcher boxes;
        commitWithReturn(line);
        QTRY_COMPARE(boxes.texts.size(), 1);
    }
    QVERIFY(!fx->pendingWrite("net_iface_0000", "il_address"));
    // Also a value set into the cell directly, past the mask, is refused.
    ui->table_eth->item(0, 1)->setData(Qt::EditRole, QStringLiteral("AA:BB:CC:::"));
    page->createWriteQuery(ui->table_eth->model(), 0, 1);
    QVERIFY(!fx->pendingWrite("net_iface_0000", "il_address"));
    QVERIFY(fx->host.log.all().contains(QLatin1String("is no MAC address")));

    // The refusal took the focus, which closes the editor; one still open is left with Escape.
    if (line)
        QTest::keyClick(line, Qt::Key_Escape);
    line = openEditor<QLineEdit>(ui->table_eth, 0);
    QVERIFY(line);
    line->setText(QStringLiteral("02:00:5E:10:00:01"));
    commitWithReturn(line);
    const WriteItem* w = fx->pendingWrite("net_iface_0000", "il_address");
    QVERIFY(w);
    QCOMPARE(w->m_baBytes, QByteArray("02:00:5E:10:00:01"));
}

// The address cells typed with the keys: bad input gets the field's rule and reaches no node,
// good input arrives.
void TstNetPlugin::typedValuesAreChecked_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("rule"); // empty: accepted
    QTest::addColumn<QByteArray>("onNode");
    const QString ip = QStringLiteral(
        "IP адрес: введите IPv4-адреса через пробел, у каждого может быть длина префикса от 0 до 32 после косой черты.");
    const QString mac =
        QStringLiteral("MAC адрес: введите MAC-адрес — шесть пар шестнадцатеричных цифр через двоеточие.");
    QTest::newRow("ip octet 300") << 0 << "300.1.1.1/24" << ip << QByteArray();
    QTest::newRow("ip prefix 33") << 0 << "10.0.0.1/33" << ip << QByteArray();
    QTest::newRow("ip words") << 0 << "my address" << ip << QByteArray();
    QTest::newRow("ip two good") << 0 << "10.1.0.2/16 10.2.0.3" << QString() << QByteArray("10.1.0.2/16 10.2.0.3");
    QTest::newRow("mac half") << 100 << "AABBCC" << mac << QByteArray();
    QTest::newRow("mac good") << 100 << "02005E100002" << QString() << QByteArray("02:00:5E:10:00:02");
}

void TstNetPlugin::typedValuesAreChecked()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, rule);
    QFETCH(QByteArray, onNode);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QVERIFY2(startPage(), qPrintable(fx->host.why()));
    Ui_NetForm* ui = page->form();
    const bool isMac = row == 100;
    const char* param = isMac ? "il_address" : "ipv4address";
    const QByteArray before = fx->nodeText("net_iface_0000", QLatin1String(param));
    QLineEdit* line = openEditor<QLineEdit>(isMac ? ui->table_eth : ui->table_general, 0);
    QVERIFY(line);
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    line->home(false);
    QTest::keyClicks(line, typed);
    BoxCatcher boxes;
    commitWithReturn(line);
    if (!rule.isEmpty()) {
        QTRY_COMPARE(boxes.texts.size(), 1);
        QCOMPARE(boxes.texts.first(), rule);
        QVERIFY(!fx->pendingWrite("net_iface_0000", QLatin1String(param)));
        QVERIFY(fx->flushWrites());
        QCOMPARE(fx->nodeText("net_iface_0000", QLatin1String(param)), before);
    } else {
        QVERIFY(fx->flushWrites());
        QCOMPARE(fx->nodeText("net_iface_0000", QLatin1String(param)), onNode);
        QVERIFY(boxes.texts.isEmpty());
    }
    QLocale::setDefault(QLocale::c());
}

void TstNetPlugin::textsAreCp1251BothWays()
{
    QVERIFY2(startPage(), qPrintable(fx->host.why()));
    Ui_NetForm* ui = page->form();
    // "Узел" from the node, in CP1251.
    QVERIFY(fx->setText("net_iface_0000", "op_requires", "\xd3\xe7\xe5\xeb"));
    QVERIFY(fx->host.tickUntil([&] { return cell(ui->table_othe, 0) == QStringLiteral("Узел"); }));
    // "Мост" typed on the page reaches the node in CP1251.
    QLineEdit* line = openEditor<QLineEdit>(ui->table_othe, 0);
    QVERIFY(line);
    line->setText(QStringLiteral("Мост"));
    commitWithReturn(line);
    QVERIFY(fx->flushWrites());
    QCOMPARE(fx->nodeText("net_iface_0000", "op_requires"), QByteArray("\xcc\xee\xf1\xf2"));
}

void TstNetPlugin::routeCellEditing()
{
    QVERIFY2(startPage(), qPrintable(fx->host.why()));
    Ui_NetForm* ui = page->form();
    // A route text that looks like markup is edited as it is.
    ui->table_general->item(1, 1)->setText(QStringLiteral("<b>10.1.0.0/16</b> via 10.0.0.1"));
    QTextEdit* edit = openEditor<QTextEdit>(ui->table_general, 1);
    QVERIFY(edit);
    QCOMPARE(edit->toPlainText(), QStringLiteral("<b>10.1.0.0/16</b> via 10.0.0.1"));
    // Tab closes without a write.
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(!fx->pendingWrite("net_iface_0000", "ipv4route"));

    edit = openEditor<QTextEdit>(ui->table_general, 1);
    QVERIFY(edit);
    edit->setPlainText(QStringLiteral("default via 10.0.0.1"));
    edit->moveCursor(QTextCursor::End);
    QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(edit, QStringLiteral("10.2.0.0/16 via 10.0.0.9"));
    QVERIFY(!fx->pendingWrite("net_iface_0000", "ipv4route"));
    QTest::keyClick(edit, Qt::Key_Return);
    const WriteItem* w = fx->pendingWrite("net_iface_0000", "ipv4route");
    QVERIFY(w);
    QCOMPARE(w->m_baBytes, QByteArray("default via 10.0.0.1\n10.2.0.0/16 via 10.0.0.9"));
    QVERIFY(fx->flushWrites());
    QCOMPARE(fx->nodeText("net_iface_0000", "ipv4route"),
             QByteArray("default via 10.0.0.1\n10.2.0.0/16 via 10.0.0.9"));
}

void TstNetPlugin::rightsGateButtonsAndEditors()
{
    fx->caps.addUser(QStringLiteral("operator"));
    fx->caps.addUser(QStringLiteral("netadmin"));
    fx->caps.append(QStringLiteral("netadmin"),
                    {QStringLiteral("etcnet_management"), QStringLiteral("Network")});
    QVERIFY(fx->caps.setCurrentUser(QStringLiteral("operator")));
    QVERIFY2(startPage(), qPrintable(fx->host.why()));
    Ui_NetForm* ui = page->form();
    for (QPushButton* b :
         {ui->pbNewConnection, ui->pbDeleteConnection, ui->pbRestore, ui->pbApply, ui->pbWrite})
        QVERIFY(!b->isEnabled());
    QCOMPARE(page->isNetStatus, 0);
    QVERIFY(!openEditor<QSpinBox>(ui->table_eth, 1));
    QVERIFY(!openEditor<QTextEdit>(ui->table_general, 1));
    QVERIFY(!openEditor<QComboBox>(ui->table_general, 2));
    QVERIFY(!openEditor<QLineEdit>(ui->table_general, 0));

    QVERIFY(fx->caps.setCurrentUser(QStringLiteral("netadmin")));
    for (QPushButton* b :
         {ui->pbNewConnection, ui->pbDeleteConnection, ui->pbRestore, ui->pbApply, ui->pbWrite})
        QVERIFY(b->isEnabled());
    QCOMPARE(page->isNetStatus, 1);
    QVERIFY(openEditor<QSpinBox>(ui->table_eth, 1));
}

void TstNetPlugin::commands()
{
    QVERIFY2(startPage(), qPrintable(fx->host.why()));
    Ui_NetForm* ui = page->form();
    const struct {
        QPushButton* button;
        const char* text;
    } fixed[] = {{ui->pbWrite, "write"}, {ui->pbApply, "apply"}, {ui->pbRestore, "reset"}};
    for (const auto& f : fixed) {
        answerNextQuestion(QMessageBox::Yes);
        QTest::mouseClick(f.button, Qt::LeftButton);
        const WriteItem* w = fx->pendingWrite("network_0000", "cmd");
        QVERIFY(w);
        QCOMPARE(w->m_baBytes, QByteArray(f.text));
        QVERIFY(fx->flushWrites());
        QCOMPARE(fx->nodeText("network_0000", "cmd"), QByteArray(f.text));
    }
    // Restore and removal ask first; No sends nothing.
    QString asked;
    answerNextQuestion(QMessageBox::No, &asked);
    QTest::mouseClick(ui->pbRestore, Qt::LeftButton);
    QVERIFY(!asked.isEmpty());
    QCOMPARE(fx->pendingWriteCount(), 0);
    asked.clear();
    answerNextQuestion(QMessageBox::No, &asked);
    QTest::mouseClick(ui->pbDeleteConnection, Qt::LeftButton);
    QVERIFY(asked.contains(QStringLiteral("eth0")));
    QCOMPARE(fx->pendingWriteCount(), 0);
    answerNextQuestion(QMessageBox::Yes);
    QTest::mouseClick(ui->pbDeleteConnection, Qt::LeftButton);
    QCOMPARE(fx->pendingWrite("network_0000", "cmd")->m_baBytes, QByteArray("-eth0"));
    QVERIFY(fx->flushWrites());
    // A name from the node that is no command word is not sent, and not asked about.
    QVERIFY(fx->setText("net_iface_0000", "name", "e0 reset"));
    QVERIFY(fx->host.tickUntil([&] { return page->netDataAt(0)->name == QLatin1String("e0 reset"); }));
    ui->listWidget->setCurrentRow(0);
    QCOMPARE(ui->listWidget->currentItem()->text(), QStringLiteral("e0 reset"));
    fx->host.log.lines.clear();
    asked.clear();
    answerNextQuestion(QMessageBox::Yes, &asked);
    QTest::mouseClick(ui->pbDeleteConnection, Qt::LeftButton);
    QApplication::processEvents();
    QVERIFY(asked.isEmpty());
    QCOMPARE(fx->pendingWriteCount(), 0);
    QCOMPARE(fx->host.log.texts('w').size(), 1);

    // "Other" has no type word: no dialog, no command.
    choosePage(page, 3);
    bool dialogSeen = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            dialogSeen = true;
            w->close();
        }
    });
    QTest::mouseClick(ui->pbNewConnection, Qt::LeftButton);
    QApplication::processEvents();
    QVERIFY(!dialogSeen);
    QCOMPARE(fx->pendingWriteCount(), 0);
}

void TstNetPlugin::newConnectionNames_data()
{
    QTest::addColumn<int>("typePage");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QByteArray>("command"); // empty: nothing is sent
    QTest::newRow("vlan") << 2 << "v10" << true << QByteArray("+v10 vlan");
    QTest::newRow("bridge") << 1 << "br1" << true << QByteArray("+br1 bri");
    QTest::newRow("ethernet, word characters") << 0 << "e1.2_x-3" << true << QByteArray("+e1.2_x-3 eth");
    QTest::newRow("fifteen characters") << 0 << "abcdefghijklmno" << true << QByteArray("+abcdefghijklmno eth");
    // What is not one command word is refused with a message.
    QTest::newRow("blanks refused") << 0 << " e1 " << true << QByteArray();
    QTest::newRow("two words refused") << 0 << "a reset" << true << QByteArray();
    QTest::newRow("sixteen characters refused") << 0 << "abcdefghijklmnop" << true << QByteArray();
    QTest::newRow("semicolon refused") << 0 << "e1;reboot" << true << QByteArray();
    QTest::newRow("beyond ASCII refused") << 0 << QString::fromUtf8("сеть") << true << QByteArray();
    QTest::newRow("cancelled") << 0 << "e2" << false << QByteArray();
    QTest::newRow("empty") << 0 << "" << true << QByteArray();
    QTest::newRow("line break refused") << 0 << "e3\nreset" << true << QByteArray();
}

void TstNetPlugin::newConnectionNames()
{
    QFETCH(int, typePage);
    QFETCH(QString, name);
    QFETCH(bool, accept);
    QFETCH(QByteArray, command);
    QVERIFY2(startPage(QStringLiteral("network@0-0;net_iface@0-0")), qPrintable(fx->host.why()));
    choosePage(page, typePage);
    bool dialogSeen = false;
    QString warning;
    QTimer::singleShot(0, [&] {
        QInputDialog* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialogSeen = true;
        dialog->setTextValue(name);
        // A refused name is answered with a message box after the dialog.
        QTimer::singleShot(0, [&] {
            if (QMessageBox* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                warning = box->text();
                box->accept();
            }
        });
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
    page->newConnection();
    QVERIFY(dialogSeen);
    const WriteItem* w = fx->pendingWrite("network_0000", "cmd");
    const bool refused = accept && !name.isEmpty() && command.isEmpty();
    QCOMPARE(!warning.isEmpty(), refused);
    if (command.isEmpty()) {
        QVERIFY(!w);
        return;
    }
    QVERIFY(w);
    QCOMPARE(w->m_baBytes, command);
    QVERIFY(fx->flushWrites());
    QCOMPARE(fx->nodeText("network_0000", "cmd"), command);
}

void TstNetPlugin::malformedNodeValuesShowAsTheyAre()
{
    QVERIFY2(startPage(QStringLiteral("network@0-0;net_iface@0-0")), qPrintable(fx->host.why()));
    Ui_NetForm* ui = page->form();
    QVERIFY(fx->setText("net_iface_0000", "ipv4address", "300.1.1.1/99 <b>x</b>"));
    QVERIFY(fx->setText("net_iface_0000", "il_address", "zz:1"));
    QVERIFY(fx->setNumber("net_iface_0000", "op_bootproto", 42));
    QVERIFY(fx->setNumber("net_iface_0000", "op_disabled", -9));
    QVERIFY(fx->setNumber("net_iface_0000", "il_mtu", -7));
    QVERIFY(fx->host.tickUntil([&] { return page->netDataAt(0)->il_mtu == -7; }));
    QCOMPARE(cell(ui->table_general, 0), QStringLiteral("300.1.1.1/99 <b>x</b>"));
    QCOMPARE(cell(ui->table_eth, 0), QStringLiteral("zz:1"));
    QCOMPARE(cell(ui->table_general, 2), QObject::tr("UNDEF"));
    QCOMPARE(cell(ui->table_othe, 1), QObject::tr("UNDEF"));
    QCOMPARE(cell(ui->table_eth, 1), QStringLiteral("-7"));

    // A name with bytes beyond ASCII is read as CP1251 ("Узел"); a type beyond the known ones is "Other".
    QVERIFY(fx->setText("net_iface_0000", "name", "\xd3\xe7\xe5\xeb"));
    QVERIFY(fx->setNumber("net_iface_0000", "op_type", 77));
    QVERIFY(fx->host.tickUntil([&] { return page->netDataAt(0)->op_type == 77; }));
    QCOMPARE(page->netDataAt(0)->name, QStringLiteral("Узел"));
    choosePage(page, 3);
    QCOMPARE(listTexts(ui->listWidget), QStringList{QStringLiteral("Узел")});
    QCOMPARE(cell(ui->table_o_vlan, 1), QObject::tr("UNDEF"));
}

void TstNetPlugin::deviceRemovalAndDisconnection()
{
    QVERIFY2(startPage(), qPrintable(fx->host.why()));
    Ui_NetForm* ui = page->form();
    // The last interface of the shown list goes: the list and the value tables empty.
    fx->db()->removeDevice(QStringLiteral("net_iface_0000"));
    QVERIFY(!page->netDataAt(0));
    QCOMPARE(ui->listWidget->count(), 0);
    QCOMPARE(cell(ui->table_general, 0), QString());
    QCOMPARE(cell(ui->table_eth, 1), QString());
    QCOMPARE(page->netData().size(), 3);
    // The network device is no interface.
    fx->db()->removeDevice(QStringLiteral("network_0000"));
    QCOMPARE(page->netData().size(), 3);

    choosePage(page, 1);
    QCOMPARE(listTexts(ui->listWidget), QStringList{"br0"});
    fx->host.engine->disconnectFromHost();
    QVERIFY(fx->host.tickUntil([&] { return page->netData().isEmpty(); }, 50));
    QCOMPARE(ui->listWidget->count(), 0);
    QCOMPARE(cell(ui->table_bridge, 1), QString());
    QVERIFY(page->broker()->m_mapAdapters.isEmpty());
    QVERIFY(page->broker()->m_listAdapters.isEmpty());
    QVERIFY(page->broker()->findChildren<Adapter*>().isEmpty());
}

void TstNetPlugin::classWithWrongTypesCrashesNothing()
{
    // A class file that declares the name a number and the MTU a text: nothing is stored into a
    // field of the other kind.
    QVERIFY2(
        fx->start(QStringLiteral("network@0-0;net_iface@0-0"), QStringLiteral(FIXTURE_DIR "/wrongtypes")),
        qPrintable(fx->host.why()));
    page = fx->makePage();
    QVERIFY(fx->host.tickUntil([&] { return page->netDataAt(0) && page->netDataAt(0)->op_type == 0; }));
    QVERIFY(fx->host.tickUntil(
        [&] { return fx->host.log.all().contains(QLatin1String("'il_mtu' of net_iface_0000 is a text")); }));
    QVERIFY(fx->host.log.all().contains(QLatin1String("'name' of net_iface_0000 is a number")));
    QVERIFY(!page->netDataAt(0)->isNameKnown());
    QCOMPARE(page->netDataAt(0)->il_mtu, -2);
}

QTEST_MAIN(TstNetPlugin)
#include "tst_netplugin.moc"
