// The DSLAM pages without a node: records are filled by hand and the tab's fills, cell updates,
// tree and profile lists are driven directly.

#include "comboboxdelegate.h"
#include "share.h"
#include "ui_vmtform.h"
#include "vmt_plugin.h"
#include "vmtparamtab.h"

#include <QAbstractButton>
#include <QLabel>
#include <QImage>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMap>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace vmt;

namespace
{
const QString kSentinel = QStringLiteral("~");

QString undefRecord()
{
    return QCoreApplication::translate("QObject", "UNDEF");
}

// Every item of every table of the pages, by "table:row:column".
QMap<QString, QString> snapshot(Ui_VmtForm* ui)
{
    QMap<QString, QString> out;
    for (QTableWidget* t : ui->stackedWidget->findChildren<QTableWidget*>())
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c)
                if (QTableWidgetItem* item = t->item(r, c))
                    out.insert(QStringLiteral("%1:%2:%3").arg(t->objectName()).arg(r).arg(c), item->text());
    return out;
}

// Marks every value cell (the items that carry a parameter name) so that a change shows.
void markValueCells(Ui_VmtForm* ui)
{
    for (QTableWidget* t : ui->stackedWidget->findChildren<QTableWidget*>())
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c)
                if (QTableWidgetItem* item = t->item(r, c); item && item->data(Qt::UserRole).isValid())
                    item->setText(kSentinel);
}

// The cells whose text differs between two snapshots, as "key=text".
QStringList changes(const QMap<QString, QString>& before, const QMap<QString, QString>& after)
{
    QStringList out;
    for (auto it = after.begin(); it != after.end(); ++it)
        if (before.value(it.key()) != it.value() || !before.contains(it.key()))
            out << it.key() + QLatin1Char('=') + it.value();
    return out;
}

// The tab's words as the installed translation shows them.
QString tx(const QString& text)
{
    return QCoreApplication::translate("vmt::VmtParamTab", text.toUtf8().constData());
}

QString cell(QTableWidget* t, int r, int c)
{
    QTableWidgetItem* item = t->item(r, c);
    return item ? item->text() : QStringLiteral("<none>");
}

QTreeWidgetItem* aal5Group(Ui_VmtForm* ui)
{
    return ui->treeWidget->topLevelItem(ui->treeWidget->topLevelItemCount() - 1);
}

class Terminal
{
public:
    Terminal()
    {
        plugin.init();
        tab = plugin.paramTab();
        ui = tab->form();
    }
    VmtPlugin plugin;
    VmtParamTab* tab = nullptr;
    Ui_VmtForm* ui = nullptr;
};

} // namespace

class TestVmtPages : public QObject
{
    Q_OBJECT
private slots:
    // One read value while its page is on screen: exactly its own cell changes, and only to
    // the text of its kind; tags without a cell change nothing.
    void updatesSetOneCell_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text"); // non-null: the text overload
        QTest::addColumn<QString>("changed");

        auto number = [](const char* name, const char* page, int tag, int value, const char* changed) {
            QTest::newRow(name) << page << tag << value << QString() << QString::fromUtf8(changed);
        };
        auto text = [](const char* name, const char* page, int tag, const char* t, const char* changed) {
            QTest::newRow(name) << page << tag << 0 << QString::fromLatin1(t) << QString::fromUtf8(changed);
        };
        number("aging 300", "context", 5, 300, "context_dslam_setup_table_2:1:0=5 min");
        number("aging never", "context", 5, 172800, "context_dslam_setup_table_2:1:0=never");
        number("aging without text", "context", 5, 60, "");
        number("atm loop 2", "context", 28, 2, "context_dslam_table_atm:0:1=egress");
        number("atm loop 4", "context", 28, 4, "");
        number("lookup aal5 0", "context", 15, 0, "context_dslam_lookup_aal5_table:0:1=shutdown");
        number("atm shutdown 1", "context", 29, 1, "context_dslam_table_atm:1:1=no shutdown");
        number("on/off 2", "context", 3, 2, "context_dslam_setup_table:0:1=enabled");
        number("on/off -1", "context", 31, -1, "context_dslam_table_uplink_2:0:1=enabled");
        number("frame len", "context", 13, 1524, "context_dslam_table_reassembly:1:2=1524");
        number("all ones", "context", 14, -1, "context_dslam_table_reassembly:1:3=-1");
        number("uplink mode", "context", 30, 1, "");
        number("pppoe plus", "context", 7, 1, "");
        number("query ip as number", "context", 27, 1, "");
        number("context tag 38", "context", 38, 1, "");
        text("query ip", "context", 27, "10.0.0.1", "context_dslam_table_igmp:1:2=10.0.0.1");
        text("circuit id format", "context", 9, "x", "");

        number("promisc", "bridge", 0, 0, "bridge_promisc_config_table:0:1=disabled");
        number("stp state", "bridge", 3, 1, "bridge_stp_config_table:1:0=enabled");
        number("stp priority", "bridge", 7, 32768, "bridge_stp_config_table:1:4=32768");
        number("bridge descr as number", "bridge", 1, 5, "");
        text("bridge descr", "bridge", 1, "core", "dslam_bridge_table_discription:0:1=core");
        text("bridge comm", "bridge", 2, "com0", "");

        number("speed 1", "uplink", 3, 1, "uplink_table_speed:1:0=100 mbs");
        number("speed 2", "uplink", 3, 2, "");
        number("loop 2", "uplink", 6, 2, "uplink_table_loop:0:1=egress");
        number("loop 3", "uplink", 6, 3, "");
        number("bind 0", "uplink", 9, 0, "uplink_table_interface:0:1=com0");
        number("bind -1", "uplink", 9, -1, "uplink_table_interface:0:1=no bind");
        number("duplex 5", "uplink", 4, 5, "uplink_table_speed:1:1=full");
        number("duplex 0", "uplink", 4, 0, "uplink_table_speed:1:1=half");
        number("listen 0", "uplink", 7, 0, "uplink_table_interface:0:2=no listen");
        number("qos profile as number", "uplink", 0, 7, "");
        text("uplink descr", "uplink", 8, "to core", "uplink_table_discription:0:1=to core");
        text("uplink qos", "uplink", 0, "gold", "uplink_table_qos:0:1=gold");

        number("atm buffer", "atm", 2, 2400, "atm0_table_qos:1:1=2400");
        number("atm state", "atm", 3, 1, "atm0_state_config_table:0:1=no shutdown");
        number("atm descr as number", "atm", 1, 1, "");
        text("atm descr", "atm", 1, "port", "atm_table_discription:0:1=port");

        number("aal5 bind 0", "aal5", 4, 0, "aal5_bind_interface_bind_table:0:1=ATM0");
        number("aal5 bind -1", "aal5", 4, -1, "aal5_bind_interface_bind_table:0:1=no bind");
        number("mode 0", "aal5", 0, 0, "aal5_config_table:1:0=LCC");
        number("mode 5", "aal5", 0, 5, "aal5_config_table:1:0=VC_MUX");
        number("mode -1", "aal5", 0, -1, "aal5_config_table:1:0=VC_MUX");
        number("dhcp relay 2", "aal5", 18, 2, "dhcp_config_table:0:1=trusted");
        number("dhcp relay 3", "aal5", 18, 3, "");
        number("pppoe relay 1", "aal5", 20, 1, "pppoe_config_table:0:1=untrusted");
        number("listen", "aal5", 13, 1, "aal5_bind_interface_config_table:0:1=listen");
        number("eoa state -1", "aal5", 17, -1, "eoa_state_config_table:0:1=no shutdown");
        number("mtu", "aal5", 21, 1492, "pppoe_config_table:1:1=1492");
        number("text tag as number", "aal5", 1, 7, "");
        number("aal5 tag 22", "aal5", 22, 0, "");
        text("aal5 name", "aal5", 2, "AAL5_9", "");
        text("aal5 pvc", "aal5", 3, "p1", "aal5_pvc_config_table:0:1=p1");
        text("aal5 vmod", "aal5", 9, "v1", "aal5_vmod_config_table:0:1=v1");

        text("comm name", "comm", 0, "com0", "");
    }
    void updatesSetOneCell()
    {
        QFETCH(QString, page);
        QFETCH(int, tag);
        QFETCH(int, value);
        QFETCH(QString, text);
        QFETCH(QString, changed);
        Terminal t;
        markValueCells(t.ui);
        const QMap<QString, QString> before = snapshot(t.ui);
        const bool isText = !text.isNull();
        if (page == "context")
            isText ? t.tab->updateContextDslamData(tag, text) : t.tab->updateContextDslamData(tag, value);
        else if (page == "bridge")
            isText ? t.tab->updateDslamBridgeData(tag, text) : t.tab->updateDslamBridgeData(tag, value);
        else if (page == "uplink")
            isText ? t.tab->updateUplinkData(tag, text) : t.tab->updateUplinkData(tag, value);
        else if (page == "atm")
            isText ? t.tab->updateAtmData(tag, text) : t.tab->updateAtmData(tag, value);
        else if (page == "aal5")
            isText ? t.tab->updateAal5Data(tag, text) : t.tab->updateAal5Data(tag, value);
        else
            t.tab->updateCommData(tag, text);
        const QString expected = changed.section(QLatin1Char('='), 0, 0) + QLatin1Char('=') +
                                 tx(changed.section(QLatin1Char('='), 1));
        QCOMPARE(changes(before, snapshot(t.ui)), changed.isEmpty() ? QStringList() : QStringList{expected});
        QCOMPARE(t.ui->aal5_label_page->text(), QStringLiteral("AAL5_0_0"));
    }

    // Unread records fill every cell with "UNDEF"; read values by their kind, and a code
    // without a text keeps the cell's text.
    void contextAndBridgeFills()
    {
        Terminal t;
        t.tab->toggled_dslam_config_page();
        t.tab->toggled_bridge_config_page();
        const QMap<QString, QString> unread = snapshot(t.ui);
        for (const char* c : {"context_dslam_setup_table_2:1:0", "context_dslam_table_atm:0:1",
                              "context_dslam_table_reassembly:1:3", "bridge_stp_config_table:1:4",
                              "bridge_promisc_config_table:0:1"})
            QCOMPARE(unread.value(c), QStringLiteral("UNDEF"));
        QCOMPARE(unread.value("context_dslam_table_igmp:1:2"), undefRecord());
        QCOMPARE(unread.value("dslam_bridge_table_discription:0:1"), undefRecord());

        ContextDslamData& context = t.plugin.contextData();
        context.dslam_agingTime = 300;
        context.dslam_reassembly_frameLen = 1524;
        context.dslam_atm_loop = 2;
        context.dslam_lookup_aal5 = 0;
        context.dslam_uplink_hotStandBy = 2;
        context.dslam_igmp_query_ip = QStringLiteral("224.0.0.2");
        t.tab->toggled_dslam_config_page();
        QCOMPARE(cell(t.ui->context_dslam_setup_table_2, 1, 0), tx("5 min"));
        QCOMPARE(cell(t.ui->context_dslam_table_reassembly, 1, 2), QStringLiteral("1524"));
        QCOMPARE(cell(t.ui->context_dslam_table_atm, 0, 1), tx("egress"));
        QCOMPARE(cell(t.ui->context_dslam_lookup_aal5_table, 0, 1), tx("shutdown"));
        QCOMPARE(cell(t.ui->context_dslam_table_uplink_2, 2, 1), tx("enabled"));
        QCOMPARE(cell(t.ui->context_dslam_table_igmp, 1, 2), QStringLiteral("224.0.0.2"));
        QCOMPARE(cell(t.ui->context_dslam_table_reassembly, 1, 3), QStringLiteral("UNDEF"));

        context.dslam_agingTime = 60;
        context.dslam_atm_loop = 4;
        t.tab->toggled_dslam_config_page();
        QCOMPARE(cell(t.ui->context_dslam_setup_table_2, 1, 0), tx("5 min"));
        QCOMPARE(cell(t.ui->context_dslam_table_atm, 0, 1), tx("egress"));

        t.plugin.bridgeData().iface_dslambr_stp_maxAge = 20;
        t.plugin.bridgeData().iface_dslambr_descr = QStringLiteral("core");
        t.plugin.bridgeData().iface_dslambr_comm = QStringLiteral("com7");
        const QMap<QString, QString> before = snapshot(t.ui);
        t.tab->toggled_bridge_config_page();
        // The communication interface has no cell; only the two changed values show.
        QCOMPARE(changes(before, snapshot(t.ui)).size(), 2);
        QCOMPARE(cell(t.ui->bridge_stp_config_table, 1, 1), QStringLiteral("20"));
        QCOMPARE(cell(t.ui->dslam_bridge_table_discription, 0, 1), QStringLiteral("core"));
    }

    void uplinkFillShowsBindings_data()
    {
        QTest::addColumn<int>("bind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("unread") << -2 << "UNDEF";
        QTest::newRow("none") << -1 << "no bind";
        QTest::newRow("com0") << 0 << "com0";
    }
    void uplinkFillShowsBindings()
    {
        QFETCH(int, bind);
        QFETCH(QString, shown);
        Terminal t;
        PortUplinkData& uplink = t.plugin.uplinkMap()[1];
        uplink.port_uplink_bind = bind;
        uplink.port_uplink_speed = 2; // no text: the cell keeps its text
        t.ui->uplink_table_speed->item(1, 0)->setText(kSentinel);
        t.tab->toggled_uplink_config_page(1);
        QCOMPARE(t.ui->uplink_label_page->text(), tx("Uplink 1"));
        QCOMPARE(cell(t.ui->uplink_table_interface, 0, 1), tx(shown));
        QCOMPARE(cell(t.ui->uplink_table_interface, 0, 2), QStringLiteral("UNDEF"));
        QCOMPARE(cell(t.ui->uplink_table_speed, 1, 0), kSentinel);
    }

    void aal5FillShowsTheRecord_data()
    {
        QTest::addColumn<int>("bind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("relay");
        QTest::addColumn<QString>("bindText");
        QTest::addColumn<QString>("modeText");
        QTest::addColumn<QString>("relayText");
        QTest::newRow("unread") << -2 << -1 << -1 << "UNDEF"
                                << "UNDEF"
                                << "UNDEF";
        QTest::newRow("no bind, LCC") << -1 << 0 << 2 << "no bind"
                                      << "LCC"
                                      << "trusted";
        QTest::newRow("ATM3, VC_MUX") << 3 << 1 << 1 << "ATM3"
                                      << "VC_MUX"
                                      << "untrusted";
        QTest::newRow("mode 5, relay 3") << 3 << 5 << 3 << "ATM3"
                                         << "VC_MUX" << kSentinel;
    }
    void aal5FillShowsTheRecord()
    {
        QFETCH(int, bind);
        QFETCH(int, mode);
        QFETCH(int, relay);
        Terminal t;
        IfaceAal5Data& r = t.plugin.aal5Map()[5];
        r.iface_aal5_name = QStringLiteral("voice");
        r.iface_aal5_bind = bind;
        r.iface_aal5_mode = mode;
        r.iface_aal5_enc_eth_dhcpRelay = relay;
        markValueCells(t.ui);
        for (int row = 0; row < 3; ++row)
            t.ui->acl_config_table->item(row, 1)->setText(kSentinel);
        t.tab->toggled_aal5_config_page(5);
        QCOMPARE(t.ui->aal5_label_page->text(), QStringLiteral("voice"));
        QFETCH(QString, bindText);
        QFETCH(QString, modeText);
        QFETCH(QString, relayText);
        QCOMPARE(cell(t.ui->aal5_bind_interface_bind_table, 0, 1), tx(bindText));
        QCOMPARE(cell(t.ui->aal5_config_table, 1, 0), tx(modeText));
        QCOMPARE(cell(t.ui->dhcp_config_table, 0, 1), tx(relayText));
        // Cells of no read parameter: the communication binding, two EoA rows and the ACL group.
        QCOMPARE(cell(t.ui->aal5_bind_interface_config_table, 0, 2), QStringLiteral("UNDEF"));
        QCOMPARE(cell(t.ui->eoa_config_table, 3, 1), QStringLiteral("UNDEF"));
        QCOMPARE(cell(t.ui->eoa_config_table, 4, 1), QStringLiteral("UNDEF"));
        for (int row = 0; row < 3; ++row)
            QCOMPARE(cell(t.ui->acl_config_table, row, 1), QStringLiteral("UNDEF"));
        QCOMPARE(cell(t.ui->aal5_description_table, 0, 1), undefRecord());

        // A key without a record leaves the page, its title included, as it was.
        const QMap<QString, QString> shown = snapshot(t.ui);
        t.tab->toggled_aal5_config_page(6);
        QCOMPARE(snapshot(t.ui), shown);
        QCOMPARE(t.ui->aal5_label_page->text(), QStringLiteral("voice"));
    }

    // Children are found by the key they carry, not by a label the box may have chosen freely.
    void aal5TreeChildrenFollowTheirKeys()
    {
        Terminal t;
        QTreeWidgetItem* group = aal5Group(t.ui);
        QCOMPARE(group->childCount(), 0);
        t.plugin.aal5Map()[5].iface_aal5_name = QStringLiteral("AAL5_7");
        t.plugin.aal5Map()[7].iface_aal5_name = QStringLiteral("aal5 voice");
        t.plugin.aal5Map()[2].iface_aal5_name = QStringLiteral("Aal5 data");
        for (int key : {5, 7, 2})
            t.tab->createInterfaceAal5(key);
        t.tab->createInterfaceAal5(7);
        QCOMPARE(group->childCount(), 3);
        QCOMPARE(group->child(2)->text(0), QStringLiteral("Aal5 data")); // in order of arrival
        // Coloured as the form colours its other second-level items.
        QTreeWidgetItem* atm0 =
            t.ui->treeWidget->findItems("ATM0", Qt::MatchExactly | Qt::MatchRecursive).value(0);
        QVERIFY(atm0);
        QCOMPARE(group->child(0)->data(0, Qt::ForegroundRole), atm0->data(0, Qt::ForegroundRole));
        QCOMPARE(group->child(1)->data(0, Qt::UserRole).toInt(), 7);
        t.tab->createInterfaceAal5(9); // no record: the placeholder name
        QCOMPARE(group->child(3)->text(0), undefRecord());
        t.tab->deleteInterfaceAal5(9);

        // The interface on screen goes: the next child becomes current and its page is shown.
        t.ui->treeWidget->setCurrentItem(group->child(1));
        QCOMPARE(t.ui->aal5_label_page->text(), QStringLiteral("aal5 voice"));
        t.tab->deleteInterfaceAal5(7);
        QCOMPARE(group->childCount(), 2);
        QCOMPARE(group->child(0)->text(0), QStringLiteral("AAL5_7"));
        QCOMPARE(t.ui->treeWidget->currentItem(), group->child(1));
        QCOMPARE(t.ui->aal5_label_page->text(), QStringLiteral("Aal5 data"));
        QVERIFY(t.plugin.aal5Map().at(2).visible);
        t.tab->deleteInterfaceAal5(42);
        QCOMPARE(group->childCount(), 2);
    }

    // The go-to button of a port's list row opens that interface, whatever it is called, also
    // without the right to edit.
    void atmListGoesToTheInterface()
    {
        Terminal t;
        QCOMPARE(isVmtStatus, 0);
        IfaceAal5Data& a = t.plugin.aal5Map()[5];
        a.iface_aal5_name = QStringLiteral("aal5 internet");
        a.iface_aal5_pvcprofile = QStringLiteral("p1");
        a.iface_aal5_bind = 2;
        a.device_key = 5;
        IfaceAal5Data& b = t.plugin.aal5Map()[3];
        b.iface_aal5_name = QStringLiteral("aal5 voice");
        b.iface_aal5_bind = 2;
        b.device_key = 3;
        t.plugin.atmMap()[2].aal5_list << &a << &b;
        t.tab->createInterfaceAal5(5);
        t.tab->createInterfaceAal5(3);
        QTreeWidgetItem* atm2 =
            t.ui->treeWidget->findItems("ATM2", Qt::MatchExactly | Qt::MatchRecursive).value(0);
        QVERIFY(atm2);
        t.ui->treeWidget->setCurrentItem(atm2);
        QTableWidget* list = t.ui->create_interface_aal5_table;
        QCOMPARE(list->rowCount(), 3);
        QCOMPARE(cell(list, 2, 0), QStringLiteral("aal5 voice"));
        QCOMPARE(cell(list, 1, 1), QStringLiteral("p1"));
        auto* go = qobject_cast<QToolButton*>(list->cellWidget(2, 2));
        QVERIFY(go);
        QCOMPARE(go->property("row").toInt(), 2);
        go->click();
        QCOMPARE(t.ui->treeWidget->currentItem(), aal5Group(t.ui)->child(1));
        QCOMPARE(t.ui->stackedWidget->currentIndex(), 9);
        QCOMPARE(t.ui->aal5_label_page->text(), QStringLiteral("aal5 voice"));
    }

    // A profile's row: made once its name is known, with the look, tips and buttons of its kind.
    void profileRowsAreBuilt_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QStringList>("tips");
        QTest::addColumn<QList<int>>("buttonColumns");
        QTest::addColumn<QStringList>("buttonTips");
        QTest::newRow("pvc") << 0 << 4 << QStringList{"profile_pvc_vpi", "profile_pvc_vci"}
                             << QStringList{"virtual path identifier", "virtual circuit identifier"}
                             << QList<int>{3} << QStringList{"delete profile pvc"};
        QTest::newRow("mac") << 1 << 4 << QStringList{"profile_mac_addr"}
                             << QStringList{"media access control"} << QList<int>{2, 3}
                             << QStringList{"send reset command for profile mac", "delete profile mac"};
        QTest::newRow("port qos") << 2 << 5
                                  << QStringList{"profile_portqos_prio0", "profile_portqos_prio1",
                                                 "profile_portqos_prio2"}
                                  << QStringList{"", "", ""} << QList<int>{4}
                                  << QStringList{"delete profile port qos"};
        QTest::newRow("vlan") << 3 << 4 << QStringList{"profile_vlan_id", "profile_vlan_prio"}
                              << QStringList{"", ""} << QList<int>{3} << QStringList{"delete profile vlan"};
        QTest::newRow("multicast") << 4 << 5
                                   << QStringList{"profile_multicast_ip", "profile_multicast_vlanprofile",
                                                  "profile_multicast_shutdown"}
                                   << QStringList{"", "", ""} << QList<int>{4}
                                   << QStringList{"delete profile malticast"};
    }
    void profileRowsAreBuilt()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, params);
        QFETCH(QStringList, tips);
        QFETCH(QList<int>, buttonColumns);
        QFETCH(QStringList, buttonTips);
        Terminal t;
        t.ui->stackedWidget->setCurrentIndex(6);
        QTableWidget* list = listOf(t, kind);
        setName(t, kind, 1, QStringLiteral("p1"));
        create(t, kind, 1);
        create(t, kind, 1); // a second call for the same profile does nothing
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(list->height(), 26);
        QTableWidgetItem* name = list->item(0, 0);
        QVERIFY(name);
        QCOMPARE(name->flags(), Qt::ItemFlags());
        QVERIFY(name->font().bold());
        QCOMPARE(name->background().color(), QColor(170, 170, 170));
        QCOMPARE(name->background().style(), Qt::SolidPattern);
        // The look of the form's own "default" name cell.
        QTableWidgetItem* fixedName = fixedOf(t, kind)->item(1, 0);
        QCOMPARE(name->data(Qt::ForegroundRole), fixedName->data(Qt::ForegroundRole));
        QCOMPARE(name->data(Qt::BackgroundRole), fixedName->data(Qt::BackgroundRole));
        QCOMPARE(name->statusTip(), tx("profile name"));
        for (int c = 0; c < params.size(); ++c) {
            QTableWidgetItem* item = list->item(0, c + 1);
            QVERIFY(item);
            QCOMPARE(item->data(Qt::UserRole).toString(), params.at(c));
            QCOMPARE(item->statusTip(), tx(tips.at(c)));
            QVERIFY(item->flags() & Qt::ItemIsEditable);
        }
        for (int i = 0; i < buttonColumns.size(); ++i) {
            auto* button = qobject_cast<QToolButton*>(list->cellWidget(0, buttonColumns.at(i)));
            QVERIFY(button);
            QCOMPARE(button->property("row").toInt(), 0);
            QCOMPARE(button->statusTip(), tx(buttonTips.at(i)));
            QVERIFY(!button->icon().pixmap(16).isNull());
        }
        // The row shows the cached name; it arrived while another page was on screen, so the
        // record is not followed.
        QCOMPARE(name->text(), QStringLiteral("p1"));
        QVERIFY(!visible(t, kind, 1));
    }

    // The fixed profiles keep their rows of the fixed table; a name that merely contains
    // "default" is listed.
    void fixedProfilesGetNoListRow()
    {
        Terminal t;
        t.ui->stackedWidget->setCurrentIndex(2);
        t.plugin.portQosMap()[0].profile_portqos_name = QStringLiteral("default");
        t.plugin.portQosMap()[1].profile_portqos_name = QStringLiteral("default2");
        const QMap<QString, QString> before = snapshot(t.ui);
        t.tab->createProfileQos(0);
        QCOMPARE(snapshot(t.ui), before);
        QCOMPARE(t.plugin.portQosMap().at(0).table_row, 0);
        QVERIFY(t.plugin.portQosMap().at(0).visible);
        t.tab->createProfileQos(1);
        QCOMPARE(t.ui->create_profile_qos_table->rowCount(), 1);
        t.tab->updatePortQosData(0, 16, 40);
        QCOMPARE(cell(t.ui->profile_qos_table, 1, 1), QStringLiteral("40"));
        t.tab->updatePortQosData(1, 18, 30);
        QCOMPARE(cell(t.ui->create_profile_qos_table, 0, 3), QStringLiteral("30"));
        QCOMPARE(cell(t.ui->create_profile_qos_table, 0, 1), QStringLiteral("-1"));
        t.tab->updatePortQosData(1, 15, QStringLiteral("default2"));
        QCOMPARE(cell(t.ui->create_profile_qos_table, 0, 0), QStringLiteral("default2"));

        // The broadcast multicast profile: its state in row 2, nothing where that row has no cells.
        ProfileMulticast& b = t.plugin.multicastMap()[4];
        b.profile_multicast_name = QStringLiteral("brdcst");
        t.tab->createProfileMulticast(4);
        QCOMPARE(t.ui->create_profile_multicast_table->rowCount(), 0);
        t.tab->updateMulticastData(4, 14, 0);
        t.tab->updateMulticastData(4, 12, QStringLiteral("224.0.0.9"));
        t.tab->updateMulticastData(4, 10, QStringLiteral("brdcst"));
        QCOMPARE(cell(t.ui->profile_multicast_table, 2, 3), tx("shutdown"));
        QCOMPARE(cell(t.ui->profile_multicast_table, 2, 1), QStringLiteral("<none>"));
        QCOMPARE(cell(t.ui->profile_multicast_table, 2, 0), QStringLiteral("broadcast"));
    }

    void multicastStateKeepsItsMeaning_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("0") << 0 << "shutdown";
        QTest::newRow("1") << 1 << "no shutdown";
        QTest::newRow("other") << 5 << kSentinel;
    }
    void multicastStateKeepsItsMeaning()
    {
        QFETCH(int, value);
        QFETCH(QString, shown);
        Terminal t;
        t.plugin.multicastMap()[1].profile_multicast_name = QStringLiteral("tv");
        t.tab->createProfileMulticast(1);
        QTableWidget* list = t.ui->create_profile_multicast_table;
        list->item(0, 3)->setText(kSentinel);
        t.tab->updateMulticastData(1, 14, value);
        QCOMPARE(cell(list, 0, 3), tx(shown));
        t.tab->updateMulticastData(1, 11, 3); // the type has no cell
        QCOMPARE(cell(list, 0, 3), tx(shown));
        t.tab->updateMulticastData(7, 14, 0); // not in the cache
        QCOMPARE(cell(list, 0, 3), tx(shown));
    }

    void sixthProfileDisablesCreate()
    {
        Terminal t;
        for (int key = 1; key <= 6; ++key) {
            t.plugin.vlanMap()[key].profile_vlan_name = QStringLiteral("v%1").arg(key);
            t.tab->createProfileVlan(key);
            QCOMPARE(t.tab->createProfileVlanButton()->isEnabled(), key < 6);
        }
        QCOMPARE(t.ui->create_profile_vlan_table->height(), 6 * 22 + 4);
    }

    // The list is in key order, made anew on every change; a removal renumbers the buttons.
    void deletionRebuildsInKeyOrder()
    {
        Terminal t;
        t.ui->stackedWidget->setCurrentIndex(3);
        auto& vlans = t.plugin.vlanMap();
        vlans[0].profile_vlan_name = QStringLiteral("default");
        t.tab->createProfileVlan(0);
        const QList<std::pair<int, QString>> listed{{3, "A"}, {1, "B"}, {2, "C"}};
        for (const auto& [key, name] : listed) {
            vlans[key].profile_vlan_name = name;
            vlans[key].profile_vlan_id = key * 100;
            t.tab->createProfileVlan(key);
            t.tab->updateVlanData(key, name);
        }
        QTableWidget* list = t.ui->create_profile_vlan_table;
        QCOMPARE(cell(list, 0, 0), QStringLiteral("B"));
        QCOMPARE(cell(list, 2, 0), QStringLiteral("A"));
        QCOMPARE(t.tab->profileVlanDelegate()->valueList(), (QStringList{"default", "B", "C", "A"}));
        vlans.erase(1);
        t.tab->deleteProfileVlan();
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(cell(list, 0, 0), QStringLiteral("C"));
        QCOMPARE(cell(list, 1, 0), QStringLiteral("A"));
        QCOMPARE(cell(list, 1, 1), QStringLiteral("300"));
        QCOMPARE(cell(list, 0, 2), QStringLiteral("-1"));
        QCOMPARE(list->cellWidget(0, 3)->property("row").toInt(), 0);
        QCOMPARE(list->cellWidget(1, 3)->property("row").toInt(), 1);
        QCOMPARE(vlans.at(3).table_row, 1);
        QCOMPARE(list->height(), 2 * 22 + 4);
    }

    // A name update refreshes the kind's list of names; a multicast name update refreshes none.
    void nameUpdatesRefreshTheNameLists()
    {
        Terminal t;
        t.ui->stackedWidget->setCurrentIndex(0);
        t.plugin.pvcMap()[1].profile_pvc_name = QStringLiteral("p1");
        t.tab->createProfilePvc(1);
        t.tab->updatePvcData(1, QStringLiteral("p1"));
        QCOMPARE(t.tab->profilePvcDelegate()->valueList(), QStringList{"p1"});
        QCOMPARE(cell(t.ui->create_profile_pvc_table, 0, 0), QStringLiteral("p1"));
        t.tab->updatePvcData(1, 2, 8);
        QCOMPARE(cell(t.ui->create_profile_pvc_table, 0, 1), QStringLiteral("8"));
        t.tab->updatePvcData(1, 1, 9); // the name tag as a number
        QCOMPARE(cell(t.ui->create_profile_pvc_table, 0, 0), QStringLiteral("p1"));

        t.ui->stackedWidget->setCurrentIndex(1);
        t.plugin.macMap()[2].profile_mac_name = QStringLiteral("m1");
        t.tab->createProfileMac(2);
        t.tab->updateMacData(2, 5, QStringLiteral("00:11:22:33:44:55"));
        QVERIFY(!t.tab->profileMacDelegate() || t.tab->profileMacDelegate()->valueList().isEmpty());
        t.tab->updateMacData(2, 4, QStringLiteral("m1"));
        QCOMPARE(t.tab->profileMacDelegate()->valueList(), QStringList{"m1"});
        QCOMPARE(cell(t.ui->create_profile_mac_table, 0, 1), QStringLiteral("00:11:22:33:44:55"));

        const QStringList vlanNames = t.tab->profileVlanDelegate()->valueList();
        t.plugin.multicastMap()[3].profile_multicast_name = QStringLiteral("tv");
        t.tab->createProfileMulticast(3);
        t.tab->updateMulticastData(3, 10, QStringLiteral("tv"));
        QCOMPARE(cell(t.ui->create_profile_multicast_table, 0, 0), QStringLiteral("tv"));
        QCOMPARE(t.tab->profileVlanDelegate()->valueList(), vlanNames);
    }

    // Label texts are drawn white on their grey and the tree's interfaces blue, as painted.
    void labelsAndTreeChildrenShowTheirColours()
    {
        Terminal t;
        t.plugin.resize(1100, 800);
        t.plugin.show();
        t.ui->stackedWidget->setCurrentIndex(6);
        QCoreApplication::processEvents();
        auto has = [](const QImage& image, const std::function<bool(const QColor&)>& wanted) {
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (wanted(image.pixelColor(x, y)))
                        return true;
            return false;
        };
        QTableWidget* table = t.ui->context_dslam_setup_table;
        QTableWidgetItem* label = table->item(0, 0);
        QVERIFY(label && !label->text().isEmpty());
        QCOMPARE(label->background().color(), QColor(170, 170, 170));
        const QImage cell = table->viewport()->grab(table->visualItemRect(label)).toImage();
        QVERIFY(has(cell, [](const QColor& c) { return c.red() > 235 && c.green() > 235 && c.blue() > 235; }));

        QTreeWidget* tree = t.ui->treeWidget;
        QTreeWidgetItem* atm = tree->findItems(QStringLiteral("ATM3"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        QVERIFY(atm);
        const QImage row = tree->viewport()->grab(tree->visualItemRect(atm)).toImage();
        auto blue = [](const QColor& c) { return c.blue() > 180 && c.red() < 90 && c.green() < 150; };
        QVERIFY(has(row, blue));
        // An interface the box announces gets the same blue.
        t.plugin.aal5Map()[5].iface_aal5_name = QStringLiteral("vc5");
        t.tab->createInterfaceAal5(5);
        QTreeWidgetItem* vc = tree->findItems(QStringLiteral("vc5"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        QVERIFY(vc);
        tree->scrollToItem(vc);
        QCoreApplication::processEvents();
        QVERIFY(has(tree->viewport()->grab(tree->visualItemRect(vc)).toImage(), blue));
    }

    // Every label and every entry a cell's list offers fits its column in the shipped translation.
    void textsFitTheirColumns()
    {
        Terminal t;
        QStringList cut;
        for (QTableWidget* table : t.ui->stackedWidget->findChildren<QTableWidget*>()) {
            QHeaderView* header = table->horizontalHeader();
            for (int c = 0; c < table->columnCount(); ++c) {
                if (header->sectionResizeMode(c) == QHeaderView::Stretch || table->isColumnHidden(c))
                    continue;
                for (int r = 0; r < table->rowCount(); ++r) {
                    if (table->columnSpan(r, c) > 1)
                        continue;
                    QStringList texts;
                    QFont font = table->font();
                    if (QTableWidgetItem* item = table->item(r, c)) {
                        texts << item->text();
                        if (item->data(Qt::FontRole).isValid())
                            font = item->font().resolve(table->font());
                    }
                    if (auto* list = qobject_cast<kit::ComboBoxDelegate*>(
                            table->itemDelegateForIndex(table->model()->index(r, c))))
                        texts << list->valueList();
                    for (const QString& text : texts)
                        if (!text.isEmpty() && QFontMetrics(font).horizontalAdvance(text) + 8 > header->sectionSize(c))
                            cut << table->objectName() + QLatin1Char(':') + text;
                }
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }

private:
    static QTableWidget* listOf(Terminal& t, int kind)
    {
        switch (kind) {
        case 0:
            return t.ui->create_profile_pvc_table;
        case 1:
            return t.ui->create_profile_mac_table;
        case 2:
            return t.ui->create_profile_qos_table;
        case 3:
            return t.ui->create_profile_vlan_table;
        default:
            return t.ui->create_profile_multicast_table;
        }
    }
    static QTableWidget* fixedOf(Terminal& t, int kind)
    {
        switch (kind) {
        case 0:
            return t.ui->profile_pvc_table;
        case 1:
            return t.ui->profile_mac_table;
        case 2:
            return t.ui->profile_qos_table;
        case 3:
            return t.ui->profile_vlan_table;
        default:
            return t.ui->profile_multicast_table;
        }
    }
    static void setName(Terminal& t, int kind, int key, const QString& name)
    {
        switch (kind) {
        case 0:
            t.plugin.pvcMap()[key].profile_pvc_name = name;
            break;
        case 1:
            t.plugin.macMap()[key].profile_mac_name = name;
            break;
        case 2:
            t.plugin.portQosMap()[key].profile_portqos_name = name;
            break;
        case 3:
            t.plugin.vlanMap()[key].profile_vlan_name = name;
            break;
        default:
            t.plugin.multicastMap()[key].profile_multicast_name = name;
            break;
        }
    }
    static void create(Terminal& t, int kind, int key)
    {
        switch (kind) {
        case 0:
            t.tab->createProfilePvc(key);
            break;
        case 1:
            t.tab->createProfileMac(key);
            break;
        case 2:
            t.tab->createProfileQos(key);
            break;
        case 3:
            t.tab->createProfileVlan(key);
            break;
        default:
            t.tab->createProfileMulticast(key);
            break;
        }
    }
    static bool visible(Terminal& t, int kind, int key)
    {
        switch (kind) {
        case 0:
            return t.plugin.pvcMap().at(key).visible;
        case 1:
            return t.plugin.macMap().at(key).visible;
        case 2:
            return t.plugin.portQosMap().at(key).visible;
        case 3:
            return t.plugin.vlanMap().at(key).visible;
        default:
            return t.plugin.multicastMap().at(key).visible;
        }
    }
};

QTEST_MAIN(TestVmtPages)
#include "tst_vmtpages.moc"
