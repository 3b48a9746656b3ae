#include "vmtfixture.h"

#include "comboboxdelegate.h"
#include "action.h"
#include "paramcore.h"
#include "saveconfig.h"
#include "paramclass.h"
#include "deviceclass.h"
#include "classdb.h"
#include "terminalmessager.h"
#include "pvcdialog.h"
#include "multicastdialog.h"
#include "aal5dialog.h"
#include "engine.h"
#include "vlandialog.h"
#include "macdialog.h"
#include "portqosdialog.h"

#include <QComboBox>

#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <QRegularExpression>
#include <QMessageBox>
#include <QTimer>

#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

using namespace vmt;

namespace
{
const char* const kBox = "vmt@0-0;vmt_iface_dslambr@0-0;vmt_port_uplink@0-0;vmt_iface_atm@3-0;"
                         "vmt_iface_aal5@0-0;vmt_profile_portqos@0-1";

QString undefRecord()
{
    return QCoreApplication::translate("QObject", "UNDEF");
}

class DebugMode
{
public:
    explicit DebugMode(bool on) : m_old(share::isDebugMode) { share::isDebugMode = on; }
    ~DebugMode() { share::isDebugMode = m_old; }

private:
    bool m_old;
};
} // namespace

class TestVmtPlugin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // As the client runs; the terminal installs its own catalogue.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }
    void init()
    {
        if (!SimHost::available())
            QSKIP("simulator or native plug-in not built");
    }

    void recordsStartUnread()
    {
        VmtPlugin translations; // installs the shipped translation, as every terminal does
        IfaceAal5Data aal5;
        QCOMPARE(aal5.iface_aal5_name, undefRecord());
        QCOMPARE(aal5.iface_aal5_bind, -2);
        QCOMPARE(aal5.iface_aal5_enc_eth_bridge, -2);
        QCOMPARE(aal5.iface_aal5_mode, -1);
        QCOMPARE(aal5.device_key, -1);
        QVERIFY(!aal5.visible);
        ProfileMac mac;
        QCOMPARE(mac.profile_mac_name, undefRecord());
        QCOMPARE(mac.profile_mac_addr, QString(QChar(0xFFFF)));
        PortUplinkData uplink;
        QCOMPARE(uplink.port_uplink_bind, -2);
        QCOMPARE(uplink.port_uplink_speed, -1);
        IfaceAtmData atm;
        QCOMPARE(atm.atm_name, QCoreApplication::translate("QObject", "ATM"));
        atm.aal5_list << &aal5 << &aal5;
        IfaceAtmData copy = atm;
        QCOMPARE(copy.aal5_list.size(), 2);
        QCOMPARE(copy.aal5_list.first(), &aal5);
        ContextDslamData context;
        QCOMPARE(context.dslam_agingTime, -1);
        QCOMPARE(context.dslam_igmp_query_ip, undefRecord());
        QCOMPARE(context.dslam_pvc_add, undefRecord());
    }

    void followsDevices_data()
    {
        QTest::addColumn<bool>("debug");
        QTest::addColumn<QList<int>>("aal5Keys");
        QTest::addColumn<QList<int>>("uplinkKeys");
        QTest::addColumn<int>("commCount");
        QTest::addColumn<int>("pvcCount");
        QTest::addColumn<int>("macCount");
        QTest::addColumn<bool>("bridge1Followed");
        QTest::newRow("normal") << false << QList<int>{0, 1, 2, 4, 5, 6, 8} << QList<int>{0} << 0 << 0 << 0
                                << false;
        QTest::newRow("debug") << true << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 259} << QList<int>{0, 1} << 1
                               << 1 << 1 << true;
    }
    void followsDevices()
    {
        QFETCH(bool, debug);
        DebugMode mode(debug);
        VmtFixture f;
        QVERIFY2(f.start("vmt@0-0;vmt_iface_dslambr@0-0;vmt_iface_dslambr@1-0;vmt_port_uplink@0-0;"
                         "vmt_port_uplink@1-0;vmt_iface_comm@0-0;vmt_iface_atm@0-0;vmt_iface_aal5@0..8-0;"
                         "vmt_iface_aal5@3-1;vmt_profile_pvc@0-1;vmt_profile_mac@0-1;vmt_profile_vlan@0-1;"
                         "vmt_profile_portqos@0-1;vmt_profile_multicast@0-1"),
                 qPrintable(f.host.why()));
        VmtPlugin* t = f.makeTerminal();
        QList<int> aal5;
        for (const auto& [k, r] : t->aal5Map())
            aal5 << k;
        QTEST(aal5, "aal5Keys");
        QList<int> uplinks;
        for (const auto& [k, r] : t->uplinkMap())
            uplinks << k;
        QTEST(uplinks, "uplinkKeys");
        QTEST(int(t->commMap().size()), "commCount");
        QTEST(int(t->pvcMap().size()), "pvcCount");
        QTEST(int(t->macMap().size()), "macCount");
        QCOMPARE(int(t->vlanMap().size()), 1);
        QCOMPARE(int(t->portQosMap().size()), 1);
        QCOMPARE(int(t->multicastMap().size()), 1);
        if (debug) // base tag 1, tag 3: the name ends in 0103
            QCOMPARE(t->aal5Map().at(259).device_key, 259);
        QVERIFY(t->broker()->findAdapterByDeviceName("vmt_iface_dslambr_0000"));
        QTEST(t->broker()->findAdapterByDeviceName("vmt_iface_dslambr_0001") != nullptr, "bridge1Followed");
        // Outside debug mode the first page is the port QoS profiles and the debug items are hidden.
        QCOMPARE(f.ui()->stackedWidget->currentIndex(), debug ? 6 : 2);
        QCOMPARE(f.treeItem(tabText("Profile PVC"))->isHidden(), !debug);
        QCOMPARE(f.treeItem("uplink 1")->isHidden(), !debug);
        QCOMPARE(f.treeItem("uplink 0")->isHidden(), false);
    }

    void readRoadShowsValues()
    {
        VmtFixture f;
        QVERIFY2(f.start(kBox), qPrintable(f.host.why()));
        VmtPlugin* t = f.makeTerminal();
        Ui_VmtForm* ui = f.ui();
        QCOMPARE(isVmtStatus, 1);

        // Values reach the caches; the AAL5 interface appears in the tree under its name.
        QVERIFY(f.until([&] {
            return t->contextData().dslam_agingTime == 300 && t->aal5Map().at(0).iface_aal5_bind == 3 &&
                   t->atmMap().at(3).iface_atm_descr == QLatin1String("subscriber line") &&
                   t->uplinkMap().at(0).port_uplink_speed == 1 &&
                   t->bridgeData().iface_dslambr_stp_maxAge == 20;
        }));
        QTreeWidgetItem* aal5Item = f.treeItem("AAL5_0");
        QVERIFY(aal5Item);
        QCOMPARE(aal5Item->parent(), ui->treeWidget->topLevelItem(5));
        QCOMPARE(aal5Item->data(0, Qt::UserRole).toInt(), 0);
        QCOMPARE(t->atmMap().at(3).aal5_list.size(), 1);

        // Selecting an item fills its page from the cache.
        f.select("Context DSLAM");
        QCOMPARE(ui->stackedWidget->currentIndex(), 6);
        QCOMPARE(f.cell(ui->context_dslam_setup_table_2, 1, 0), tabText("5 min"));
        QCOMPARE(f.cell(ui->context_dslam_setup_table_2, 1, 1), QStringLiteral("100"));
        QCOMPARE(f.cell(ui->context_dslam_table_igmp, 1, 2), QStringLiteral("192.168.100.1"));
        QCOMPARE(f.cell(ui->context_dslam_setup_table, 0, 1), tabText("enabled"));
        QVERIFY(t->contextData().visible);

        f.select("ATM3");
        QCOMPARE(ui->stackedWidget->currentIndex(), 8);
        QCOMPARE(ui->atm0_label_page->text(), QStringLiteral("ATM3"));
        QCOMPARE(f.cell(ui->atm_table_discription, 0, 1), QStringLiteral("subscriber line"));
        QCOMPARE(f.cell(ui->atm0_state_config_table, 0, 1), tabText("no shutdown"));
        QCOMPARE(ui->create_interface_aal5_table->rowCount(), 2);
        QCOMPARE(ui->create_interface_aal5_table->height(), 48);
        QCOMPARE(f.cell(ui->create_interface_aal5_table, 1, 0), QStringLiteral("AAL5_0"));
        QCOMPARE(ui->create_interface_aal5_table->cellWidget(1, 2)->property("row").toInt(), 1);
        QVERIFY(!t->contextData().visible);
        QVERIFY(ui->previousAtmToolButton->isEnabled() && ui->nextAtmToolButton->isEnabled());

        f.select("uplink 0");
        QCOMPARE(ui->uplink_label_page->text(), tabText("Uplink 0"));
        QCOMPARE(f.cell(ui->uplink_table_speed, 1, 0), tabText("100 mbs"));
        QCOMPARE(f.cell(ui->uplink_table_speed, 1, 1), tabText("full"));
        QCOMPARE(f.cell(ui->uplink_table_interface, 0, 1), tabText("com%1").arg(0));
        QCOMPARE(f.cell(ui->uplink_table_qos, 1, 1), QStringLiteral("256"));

        f.select("AAL5_0");
        QCOMPARE(ui->stackedWidget->currentIndex(), 9);
        QCOMPARE(ui->aal5_label_page->text(), QStringLiteral("AAL5_0"));
        QCOMPARE(f.cell(ui->aal5_bind_interface_bind_table, 0, 1), tabText("ATM%1").arg(3));
        QCOMPARE(f.cell(ui->dhcp_config_table, 1, 1), QStringLiteral("1500"));
        QCOMPARE(f.cell(ui->aal5_config_table, 1, 0), tabText("LCC"));

        // A value read while its page is on screen shows at once; one of a hidden page waits.
        f.select("Context DSLAM");
        QVERIFY(f.setNumber("vmt_0000", "dslam_agingTime", 3600));
        QCOMPARE(f.cell(ui->context_dslam_setup_table_2, 1, 0), tabText("1 hour"));
        QVERIFY(f.setText("vmt_iface_atm_0003", "iface_atm_descr", "trunk"));
        QCOMPARE(t->atmMap().at(3).iface_atm_descr, QStringLiteral("trunk"));
        QCOMPARE(f.cell(ui->atm_table_discription, 0, 1), QStringLiteral("subscriber line"));
        f.select("ATM3");
        QCOMPARE(f.cell(ui->atm_table_discription, 0, 1), QStringLiteral("trunk"));
    }

    void committedEditsReachTheNode_data()
    {
        QTest::addColumn<QString>("treeText");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("context"); // the value is a text of this translation context
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("param");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("aging list") << "Context DSLAM"
                                    << "context_dslam_setup_table_2" << 1 << 0 << QVariant("never")
                                    << "vmt::VmtParamTab"
                                    << "vmt_0000"
                                    << "dslam_agingTime" << QVariant(172800);
        QTest::newRow("on/off list") << "Context DSLAM"
                                     << "context_dslam_lookup_eoa_table" << 2 << 2 << QVariant("enabled")
                                     << "kit::ComboBoxDelegate"
                                     << "vmt_0000"
                                     << "dslam_lookup_eoa_ds_vlan" << QVariant(1);
        QTest::newRow("speed list") << "uplink 0"
                                    << "uplink_table_speed" << 1 << 0 << QVariant("10 mbs") << "vmt::VmtParamTab"
                                    << "vmt_port_uplink_0000"
                                    << "port_uplink_speed" << QVariant(0);
        QTest::newRow("com bind, INT") << "uplink 0"
                                       << "uplink_table_interface" << 0 << 1 << QVariant(5) << ""
                                       << "vmt_port_uplink_0000"
                                       << "port_uplink_bind" << QVariant(5);
        QTest::newRow("no bind, INT") << "uplink 0"
                                      << "uplink_table_interface" << 0 << 1 << QVariant(-1) << ""
                                      << "vmt_port_uplink_0000"
                                      << "port_uplink_bind" << QVariant(-1);
        QTest::newRow("ATM text") << "ATM3"
                                  << "atm_table_discription" << 0 << 1 << QVariant("line 3") << ""
                                  << "vmt_iface_atm_0003"
                                  << "iface_atm_descr" << QVariant(QByteArray("line 3"));
        QTest::newRow("ATM state") << "ATM3"
                                   << "atm0_state_config_table" << 0 << 1 << QVariant("shutdown")
                                   << "vmt::VmtParamTab"
                                   << "vmt_iface_atm_0003"
                                   << "iface_atm_shutdown" << QVariant(0);
        QTest::newRow("AAL5 bind, INT") << "AAL5_0"
                                        << "aal5_bind_interface_bind_table" << 0 << 1 << QVariant(7) << ""
                                        << "vmt_iface_aal5_0000"
                                        << "iface_aal5_bind" << QVariant(7);
        QTest::newRow("AAL5 relay") << "AAL5_0"
                                    << "pppoe_config_table" << 0 << 1 << QVariant("trusted") << "vmt::VmtParamTab"
                                    << "vmt_iface_aal5_0000"
                                    << "iface_aal5_enc_eth_pppoeRelay" << QVariant(2);
        QTest::newRow("bridge spin") << "DSLAM Bridge"
                                     << "bridge_stp_config_table" << 1 << 1 << QVariant(30) << ""
                                     << "vmt_iface_dslambr_0000"
                                     << "iface_dslambr_stp_maxAge" << QVariant(30);
    }
    void committedEditsReachTheNode()
    {
        QFETCH(QString, treeText);
        QFETCH(QString, table);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(QString, context);
        QFETCH(QString, device);
        QFETCH(QString, param);
        QFETCH(QVariant, expected);
        VmtFixture f;
        QVERIFY2(f.start(kBox), qPrintable(f.host.why()));
        VmtPlugin* t = f.makeTerminal();
        QVERIFY(f.until([&] { return f.treeItem("AAL5_0") != nullptr; }));
        f.select(treeText);
        auto* widget = t->findChild<QTableWidget*>(table);
        QVERIFY(widget);
        if (!context.isEmpty())
            value =
                QCoreApplication::translate(context.toLatin1().constData(), value.toByteArray().constData());
        QVERIFY(f.commit(widget, row, column, value));
        QVERIFY(f.hasPendingWrite(device, param));
        QVERIFY(f.flushWrites());
        if (expected.typeId() == QMetaType::QByteArray)
            QCOMPARE(f.nodeText(device, param), expected.toByteArray());
        else
            QCOMPARE(f.nodeNumber(device, param), qint32(expected.toInt()));
    }

    // A list cell committed in its table on Return. A cell whose text is no entry (an unread
    // value, a profile gone) opens without a choice: committing that writes nothing and leaves
    // the cell as it was. No commit makes any table complain.
    void listCommitInTheView_data()
    {
        QTest::addColumn<QString>("treeText");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("param");
        QTest::newRow("state list, no choice") << "ATM3"
                                               << "atm0_state_config_table" << 0 << 1 << -1
                                               << "vmt_iface_atm_0003"
                                               << "iface_atm_shutdown";
        QTest::newRow("state list, chosen") << "ATM3"
                                            << "atm0_state_config_table" << 0 << 1 << 1 << "vmt_iface_atm_0003"
                                            << "iface_atm_shutdown";
        QTest::newRow("profile names, no choice") << "AAL5_0"
                                                  << "aal5_vmod_config_table" << 0 << 1 << -1
                                                  << "vmt_iface_aal5_0000"
                                                  << "iface_aal5_enc_eth_vmodprofile";
        QTest::newRow("on/off list, chosen") << "AAL5_0"
                                             << "aal5_config_table" << 1 << 1 << 0 << "vmt_iface_aal5_0000"
                                             << "";
    }
    void listCommitInTheView()
    {
        QFETCH(QString, treeText);
        QFETCH(QString, table);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, choice);
        QFETCH(QString, device);
        QFETCH(QString, param);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QAbstractItemView")));
        VmtFixture f;
        QVERIFY2(f.start(kBox), qPrintable(f.host.why()));
        VmtPlugin* t = f.makeTerminal();
        t->resize(1200, 900);
        t->show();
        QApplication::setActiveWindow(t);
        QVERIFY(f.until([&] { return f.treeItem("AAL5_0") != nullptr; }));
        f.select(treeText);
        auto* widget = t->findChild<QTableWidget*>(table);
        QVERIFY(widget);
        if (param.isEmpty())
            param = widget->item(row, column)->data(Qt::UserRole).toString();
        QCOMPARE(widget->item(row, column)->data(Qt::UserRole).toString(), param);
        widget->item(row, column)->setText(QStringLiteral("UNDEF"));
        const QModelIndex index = widget->model()->index(row, column);
        widget->setCurrentIndex(index);
        widget->edit(index);
        auto* combo = qobject_cast<QComboBox*>(widget->indexWidget(index));
        QVERIFY(combo);
        QCOMPARE(combo->currentIndex(), -1);
        combo->setFocus();
        if (choice >= 0)
            combo->setCurrentIndex(choice);
        QTest::keyClick(combo, Qt::Key_Return);
        QCoreApplication::processEvents(); // the commit on Return is queued
        QVERIFY(!widget->indexWidget(index));
        QCOMPARE(f.hasPendingWrite(device, param), choice >= 0);
        if (choice < 0) {
            QCOMPARE(f.cell(widget, row, column), QStringLiteral("UNDEF"));
            QCOMPARE(f.pendingWriteCount(), 0);
        }
    }

    // Address cells typed with the keys: a cleared cell writes nothing, a bad address is refused
    // with its rule and reaches no node, a good one arrives.
    void typedAddressesAreChecked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QByteArray>("onNode");
        QTest::newRow("cleared") << "" << false << QByteArray("224.0.0.1");
        QTest::newRow("all nines") << "999999999999" << true << QByteArray("224.0.0.1");
        QTest::newRow("octet 256") << "10.0.0.256" << true << QByteArray("224.0.0.1");
        QTest::newRow("three octets") << "10.0.0" << true << QByteArray("224.0.0.1");
        QTest::newRow("good") << "10.0.0.9" << false << QByteArray("10.0.0.9");
    }
    void typedAddressesAreChecked()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        QFETCH(QByteArray, onNode);
        VmtFixture f;
        f.host.start(SimHost::sampleClassesPath(), kBox, {QStringLiteral("--verbose")});
        QStringList names;
        for (const QString& item : QString::fromLatin1(kBox).split(QLatin1Char(';')))
            names << VmtFixture::deviceName(item);
        QVERIFY2(f.host.waitForDevices(names), qPrintable(f.host.why()));
        QVERIFY(f.setText("vmt_0000", "dslam_igmp_query_ip", "224.0.0.1"));
        VmtPlugin* t = f.makeTerminal();
        t->resize(1200, 900);
        t->show();
        QApplication::setActiveWindow(t);
        QVERIFY(f.until([&] { return f.treeItem("AAL5_0") != nullptr; }));
        f.select(QStringLiteral("Context DSLAM"));
        QTableWidget* table = f.ui()->context_dslam_table_igmp;
        QVERIFY(f.until([&] { return f.cell(table, 1, 2) == QLatin1String("224.0.0.1"); }));
        f.host.takeWrites();
        MessageCatcher boxes;
        const QModelIndex index = table->model()->index(1, 2);
        table->setCurrentIndex(index);
        table->edit(index);
        auto* edit = qobject_cast<QLineEdit*>(table->indexWidget(index));
        QVERIFY(edit);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        edit->home(false);
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY(!table->indexWidget(index));
        if (refused) {
            QTRY_COMPARE(boxes.texts.size(), 1);
            QCOMPARE(boxes.texts.first(),
                     QStringLiteral("IP-адрес запроса: введите IPv4-адрес — четыре числа от 0 до 255 через точку."));
            QCOMPARE(boxes.titles.first(), QStringLiteral("Неверное значение"));
        }
        QCOMPARE(f.hasPendingWrite("vmt_0000", "dslam_igmp_query_ip"), !refused && typed != QString());
        QVERIFY(f.flushWrites());
        QCOMPARE(f.host.takeWrites().contains("vmt_0000.dslam_igmp_query_ip"), !refused && !typed.isEmpty());
        QCOMPARE(f.nodeText("vmt_0000", "dslam_igmp_query_ip"), onNode);
        if (onNode == "224.0.0.1")
            QCOMPARE(f.cell(table, 1, 2), QStringLiteral("224.0.0.1"));
        QVERIFY(boxes.texts.size() == (refused ? 1 : 0));
    }

    // Edits and commands need this terminal's connection and the user's right together, whatever
    // order the connection events and the user changes come in.
    void editingFollowsConnectionAndRights_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("editing");
        QTest::newRow("administrator") << QStringList() << true;
        QTest::newRow("operator") << QStringList{"operator"} << false;
        QTest::newRow("operator, then a connection") << QStringList{"operator", "connected"} << false;
        QTest::newRow("engineer while disconnected") << QStringList{"disconnected", "engineer"} << false;
        QTest::newRow("engineer, then a connection")
            << QStringList{"disconnected", "engineer", "connected"} << true;
        QTest::newRow("operator, then engineer") << QStringList{"operator", "engineer"} << true;
        QTest::newRow("nobody") << QStringList{"nobody"} << false;
    }
    void editingFollowsConnectionAndRights()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, editing);
        VmtFixture f;
        f.caps.addUser(QStringLiteral("engineer"));
        f.caps.append(QStringLiteral("engineer"), {QStringLiteral("dslam_management"), QStringLiteral("DSLAM")});
        f.caps.addUser(QStringLiteral("operator"));
        f.caps.append(QStringLiteral("operator"), {QStringLiteral("shdsl_link_management"), QStringLiteral("SHDSL")});
        QVERIFY2(f.start(kBox), qPrintable(f.host.why()));
        VmtPlugin* t = f.makeTerminal();
        Ui_VmtForm* ui = f.ui();
        for (const QString& step : steps) {
            if (step == QLatin1String("connected"))
                t->slotSocketConnected(0);
            else if (step == QLatin1String("disconnected"))
                t->slotSocketDisconnected(0);
            else if (step == QLatin1String("nobody"))
                f.caps.setCurrentUser(UserCapabilities::undefinedUserKey());
            else
                QVERIFY(f.caps.setCurrentUser(step));
        }
        QCOMPARE(t->paramTab()->isEditingAllowed(), editing);
        f.select("ATM3");
        QCOMPARE(f.commit(ui->atm_table_discription, 0, 1, QStringLiteral("x")), editing);
        // A profile create from its button: the dialog opens only for an editing user.
        bool seen = false;
        bool refused = false;
        QTimer::singleShot(0, [&] {
            // Taken while the link is down, the button says so instead of doing nothing.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                refused = true;
                box->accept();
                return;
            }
            auto* dialog = qobject_cast<PortQosDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = true;
            dialog->findChild<QLineEdit*>()->setText(QStringLiteral("gold"));
            dialog->okPushButton()->click();
        });
        t->paramTab()->createProfileQosButton()->click();
        QCoreApplication::processEvents();
        QCOMPARE(seen, editing);
        const bool down =
            steps.lastIndexOf(QStringLiteral("disconnected")) > steps.lastIndexOf(QStringLiteral("connected"));
        QCOMPARE(refused, down);
        QCOMPARE(f.hasPendingWrite("vmt_0000", "dslam_portqos_add"), editing);
        QCOMPARE(f.hasPendingWrite("vmt_iface_atm_0003", "iface_atm_descr"), editing);
    }

    void disconnectionDropsAdapters()
    {
        VmtFixture f;
        QVERIFY2(f.start(kBox), qPrintable(f.host.why()));
        VmtPlugin* t = f.makeTerminal();
        Ui_VmtForm* ui = f.ui();
        // Losing the connection drops the adapters and keeps what is shown.
        QVERIFY(f.until([&] { return t->atmMap().at(3).iface_atm_descr != undefRecord(); }));
        f.select("ATM3");
        t->slotSocketDisconnected(0);
        QCOMPARE(isVmtStatus, 0);
        QVERIFY(t->broker()->m_listAdapters.isEmpty() && t->broker()->m_mapAdapters.isEmpty());
        QVERIFY(t->broker()->findChildren<Adapter*>().isEmpty());
        QCOMPARE(f.cell(ui->atm_table_discription, 0, 1), QStringLiteral("subscriber line"));
    }

    // The kernel may hold queries back (a read another terminal waits for): the command is then
    // not queued, and the message window says so.
    void saveConfigWritesTheCommand_data()
    {
        QTest::addColumn<bool>("held");
        QTest::newRow("taken") << false;
        QTest::newRow("held back") << true;
    }
    void saveConfigWritesTheCommand()
    {
        QFETCH(bool, held);
        VmtFixture f;
        QVERIFY2(f.start(kBox), qPrintable(f.host.why()));
        f.makeTerminal();
        f.caps.setCurrentUser(UserCapabilities::undefinedUserKey()); // any user may save
        if (held) {
            QVERIFY(f.db()->readQuery(QStringLiteral("vmt_0000"), QStringLiteral("saveconf"), 1, true));
            f.db()->blockByLastReadQuery(99, 60);
        }
        f.host.log.lines.clear();
        f.ui()->pbSaveConfig->click();
        QCOMPARE(f.hasPendingWrite("vmt_0000", "saveconf"), !held);
        const QStringList warnings = f.host.log.texts('w');
        QCOMPARE(warnings.size(), held ? 1 : 0);
        if (held) {
            QVERIFY2(warnings.first().startsWith(QStringLiteral("Запись vmt_0000.saveconf не отправлена")),
                     qPrintable(warnings.first()));
            f.db()->resetScheduleBlock(99);
            return;
        }
        QCOMPARE(f.pendingWriteCount(), 1);
        QVERIFY(f.flushWrites());
        QCOMPARE(f.nodeNumber("vmt_0000", "saveconf"), 1);
    }

    // Moves of an interface between the ports' lists, and its removal, never leave a port
    // pointing to a record that has gone (the sanitizer build checks the pointers).
    void aal5ListsFollowBindsAndRemoval()
    {
        VmtFixture f;
        QVERIFY2(f.start(kBox + QStringLiteral(";vmt_iface_atm@5-0;vmt_iface_atm@7-0")),
                 qPrintable(f.host.why()));
        VmtPlugin* t = f.makeTerminal();
        Ui_VmtForm* ui = f.ui();
        QVERIFY(f.until([&] { return t->atmMap().at(3).aal5_list.size() == 1; }));
        f.select("ATM5");
        QVERIFY(f.setNumber("vmt_iface_aal5_0000", "iface_aal5_bind", 5));
        QVERIFY(t->atmMap().at(3).aal5_list.isEmpty());
        QCOMPARE(t->atmMap().at(5).aal5_list.size(), 1);
        QCOMPARE(ui->create_interface_aal5_table->rowCount(), 2); // the page on screen was redrawn

        // A second subscription of the same interface lists it once.
        t->slotDeviceAppended("vmt_iface_aal5", 0, 0);
        QVERIFY(f.readBack("vmt_iface_aal5_0000", "iface_aal5_bind"));
        QCOMPARE(t->atmMap().at(5).aal5_list.size(), 1);
        QCOMPARE(ui->create_interface_aal5_table->rowCount(), 2);

        // A bind that comes as an unsigned number is stored without a move ...
        ParamCore core;
        core.name = QStringLiteral("iface_aal5_bind");
        core.type = Vexo::UINT;
        core.readValue = 7;
        t->slotReadAal5Param(f.paramIndex("vmt_iface_aal5_0000", "iface_aal5_bind"),
                             f.deviceIndex("vmt_iface_aal5_0000"), 0, &core);
        QCOMPARE(t->aal5Map().at(0).iface_aal5_bind, 7);
        QCOMPARE(t->atmMap().at(5).aal5_list.size(), 1);
        QVERIFY(t->atmMap().at(7).aal5_list.isEmpty());

        // ... and the removal still takes it out of the port it is listed with.
        f.db()->removeDevice("vmt_iface_aal5_0000");
        QVERIFY(t->aal5Map().empty());
        QVERIFY(t->atmMap().at(5).aal5_list.isEmpty());
        QCOMPARE(ui->create_interface_aal5_table->rowCount(), 1);
        QCOMPARE(ui->create_interface_aal5_table->height(), 26);
        QVERIFY(!f.treeItem("AAL5_0"));
        f.select("ATM3");
        f.select("ATM5");
        QCOMPARE(ui->create_interface_aal5_table->rowCount(), 1);
    }

    void profileRowsShowAndWrite()
    {
        VmtFixture f;
        QVERIFY2(f.start(kBox + QStringLiteral(";vmt_profile_portqos@1-1;vmt_profile_vlan@0-1")),
                 qPrintable(f.host.why()));
        // The default answer names every profile "default"; the second one is renamed first.
        QVERIFY(f.setText("vmt_profile_portqos_0101", "profile_portqos_name", "gold"));
        VmtPlugin* t = f.makeTerminal();
        Ui_VmtForm* ui = f.ui();
        QVERIFY(f.until([&] {
            return t->portQosMap().at(257).table_row == 0 && t->portQosMap().at(256).table_row == 0 &&
                   t->portQosMap().at(257).profile_portqos_prio2 == 25;
        }));
        QTableWidget* list = ui->create_profile_qos_table;
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(list->height(), 26);
        QCOMPARE(f.cell(list, 0, 0), QStringLiteral("gold"));
        QCOMPARE(list->item(0, 1)->data(Qt::UserRole).toString(), QStringLiteral("profile_portqos_prio0"));
        QCOMPARE(list->cellWidget(0, 4)->property("row").toInt(), 0);
        // The port QoS names feed the profile editors of the uplink and ATM pages.
        QVERIFY(t->paramTab()->profileQosDelegate());
        QCOMPARE(t->paramTab()->profileQosDelegate()->valueList(), (QStringList{"default", "gold"}));
        QCOMPARE(ui->atm0_table_qos->itemDelegateForColumn(1), t->paramTab()->profileQosDelegate());
        auto* uplinkNames = qobject_cast<kit::ComboBoxDelegate*>(ui->uplink_table_qos->itemDelegateForColumn(1));
        QVERIFY(uplinkNames && uplinkNames != t->paramTab()->profileQosDelegate());
        QCOMPARE(uplinkNames->valueList(), (QStringList{"default", "gold"}));
        QVERIFY(t->paramTab()->profileVlanDelegate()->valueList().contains("default"));

        f.select(tabText("Profile Port QoS"));
        QCOMPARE(f.cell(list, 0, 3), QStringLiteral("25"));
        QCOMPARE(f.cell(ui->profile_qos_table, 1, 0), QStringLiteral("default"));
        QVERIFY(f.commit(list, 0, 1, 40));
        QVERIFY(f.hasPendingWrite("vmt_profile_portqos_0101", "profile_portqos_prio0"));
        QVERIFY(f.flushWrites());
        QCOMPARE(f.nodeNumber("vmt_profile_portqos_0101", "profile_portqos_prio0"), 40);

        // The row's delete button sends the command text; the box's removal drops the row.
        qobject_cast<QAbstractButton*>(list->cellWidget(0, 4))->click();
        QVERIFY(f.hasPendingWrite("vmt_0000", "dslam_portqos_add"));
        QVERIFY(f.flushWrites());
        QCOMPARE(f.nodeText("vmt_0000", "dslam_portqos_add"), QByteArray("- gold"));
        f.db()->removeDevice("vmt_profile_portqos_0101");
        QCOMPARE(list->rowCount(), 0);
        QCOMPARE(list->height(), 0);
        QCOMPARE(t->paramTab()->profileQosDelegate()->valueList(), QStringList{"default"});
    }

    void writeDeviceFollowsTheTree_data()
    {
        QTest::addColumn<QString>("treeText");
        QTest::addColumn<bool>("written");
        QTest::newRow("ATM port") << "ATM3" << true;
        QTest::newRow("group item") << "Uplink" << false;
    }
    void writeDeviceFollowsTheTree()
    {
        QFETCH(QString, treeText);
        VmtFixture f;
        QVERIFY2(f.start(kBox), qPrintable(f.host.why()));
        f.makeTerminal();
        Ui_VmtForm* ui = f.ui();
        f.select("ATM3");
        f.select(treeText); // a group item leaves the ATM page on screen
        QCOMPARE(ui->stackedWidget->currentIndex(), 8);
        QVERIFY(f.commit(ui->atm0_state_config_table, 0, 1, tabText("no shutdown")));
        QTEST(f.hasPendingWrite("vmt_iface_atm_0003", "iface_atm_shutdown"), "written");
    }
    // The create commands run their dialog modally and send "+ " and the fields as one text;
    // a field that is not a single word is refused, so a typed name cannot add words.
    void createCommandsSendTheirText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QString>("told"); // the refusal's text where the word rule refuses
        const QString rule = QStringLiteral("Имя: «%1» — не одно слово: пробелы и управляющие символы недопустимы.");
        QTest::newRow("accepted") << "voip" << true << QByteArray("+ voip 8 40") << QString();
        QTest::newRow("cancelled") << "voip" << false << QByteArray() << QString();
        QTest::newRow("blank inside") << "a b" << true << QByteArray() << rule.arg("a b");
        QTest::newRow("blanks only") << "  " << true << QByteArray() << rule.arg("  ");
        // Names travel in the node's code page, as the box gives them back.
        QTest::newRow("cyrillic") << QString::fromUtf8("\xd0\xb3\xd0\xbe\xd0\xbb\xd0\xbe\xd1\x81") << true
                                  << QByteArray("+ \xe3\xee\xeb\xee\xf1 8 40") << QString();
        QTest::newRow("outside the code page") << QStringLiteral("caf\u00e9") << true << QByteArray() << QString();
    }
    void createCommandsSendTheirText()
    {
        QFETCH(QString, name);
        QFETCH(bool, accept);
        QFETCH(QByteArray, sent);
        VmtFixture f;
        QVERIFY2(f.start(kBox), qPrintable(f.host.why()));
        f.makeTerminal();
        MessageCatcher boxes;
        QString kept;
        DialogDriver<PvcDialog> driver([&](PvcDialog* dialog, int n) {
            if (n > 0) {
                // Shown again after the refusal, with what was typed.
                kept = dialog->findChild<QLineEdit*>()->text();
                dialog->reject();
                return;
            }
            const QList<QSpinBox*> spins = dialog->findChildren<QSpinBox*>();
            QCOMPARE(spins.size(), 2);
            QCOMPARE(spins.at(1)->value(), 33);
            QVERIFY(!dialog->okPushButton()->isEnabled());
            dialog->findChild<QLineEdit*>()->setText(name);
            QVERIFY(dialog->okPushButton()->isEnabled());
            spins.at(0)->setValue(8);
            spins.at(1)->setValue(40);
            if (accept)
                dialog->okPushButton()->click();
            else
                dialog->reject();
        });
        f.terminal->paramTab()->createProfilePvcButton()->click();
        const bool refused = accept && sent.isEmpty();
        QCOMPARE(driver.shown, refused ? 2 : 1);
        QCOMPARE(kept, refused ? name : QString());
        QCOMPARE(f.hasPendingWrite("vmt_0000", "dslam_pvc_add"), !sent.isEmpty());
        // The refusal is told to the user in the dialog's words, and logged.
        QCOMPARE(boxes.texts.size(), refused ? 1 : 0);
        if (!boxes.texts.isEmpty()) {
            QCOMPARE(boxes.titles.first(), tabText("Command not sent"));
            QVERIFY(boxes.texts.first().startsWith(QStringLiteral("Имя: ")));
            QVERIFY(!boxes.texts.first().contains(QStringLiteral("dslam_")));
            QVERIFY(f.host.log.all().contains(boxes.texts.first()));
            QFETCH(QString, told);
            if (!told.isEmpty())
                QCOMPARE(boxes.texts.first(), told);
        }
        if (sent.isEmpty())
            return;
        QVERIFY(f.flushWrites());
        QCOMPARE(f.nodeText("vmt_0000", "dslam_pvc_add"), sent);
    }

    // The link goes down while the dialog is open: OK is refused aloud and the dialog comes back
    // with what was typed; nothing reaches the box, then or after the reconnect.
    void createWhileTheLinkIsDownIsRefused()
    {
        VmtFixture f;
        QVERIFY2(f.start(kBox), qPrintable(f.host.why()));
        f.makeTerminal();
        MessageCatcher boxes;
        QString kept;
        DialogDriver<PortQosDialog> driver([&](PortQosDialog* dialog, int n) {
            if (n > 0) {
                kept = dialog->findChild<QLineEdit*>()->text();
                dialog->reject();
                return;
            }
            dialog->findChild<QLineEdit*>()->setText(QStringLiteral("gold"));
            f.host.engine->disconnectFromHost();
            QVERIFY(QTest::qWaitFor([&] { return !f.terminal->paramTab()->isEditingAllowed(); }, 10000));
            dialog->okPushButton()->click();
        });
        f.terminal->paramTab()->createProfileQosButton()->click();
        QCOMPARE(driver.shown, 2);
        QCOMPARE(kept, QStringLiteral("gold"));
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Нет соединения: команда не отправлена")});
        QVERIFY(!f.hasPendingWrite("vmt_0000", "dslam_portqos_add"));
        f.host.engine->connectToHost();
        QVERIFY(QTest::qWaitFor([&] { return f.host.engine->isConnected(); }, 10000));
        QVERIFY(f.flushWrites());
        QByteArray text;
        QVERIFY(f.until([&] {
            text = f.nodeText("vmt_0000", "dslam_portqos_add");
            return text != "<none>";
        }));
        QCOMPARE(text, QByteArray());
    }

    // A profile of the box whose name is several words: its delete would name other profiles,
    // so it is refused with a message and nothing is sent.
    void deleteOfANameOfSeveralWordsIsRefused()
    {
        VmtFixture f;
        QVERIFY2(f.start(kBox + QStringLiteral(";vmt_profile_portqos@1-1")), qPrintable(f.host.why()));
        QVERIFY(f.setText("vmt_profile_portqos_0101", "profile_portqos_name", "gold 1 2 3"));
        f.makeTerminal();
        QTableWidget* list = f.ui()->create_profile_qos_table;
        QVERIFY(f.until(
            [&] { return list->rowCount() == 1 && f.cell(list, 0, 0) == QStringLiteral("gold 1 2 3"); }));
        MessageCatcher boxes;
        qobject_cast<QAbstractButton*>(list->cellWidget(0, 4))->click();
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts.first().contains(QStringLiteral("\"gold 1 2 3\"")),
                 qPrintable(boxes.texts.first()));
        QVERIFY(!f.hasPendingWrite("vmt_0000", "dslam_portqos_add"));
    }

    void multicastDialogChecksTheAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("apply");
        QTest::newRow("group") << "224.0.0.1" << true;
        QTest::newRow("leading zeros") << "01.02.03.04" << true;
        QTest::newRow("three groups") << "1.2.3" << false;
    }
    void multicastDialogChecksTheAddress()
    {
        QFETCH(QString, address);
        MulticastDialog dialog({"default", "video"});
        QCOMPARE(dialog.vlanComboBox->currentText(), QStringLiteral("default"));
        dialog.ipLineEdit->setText(address);
        QVERIFY(!dialog.applyButton->isEnabled());
        dialog.nameLineEdit->setText("tv");
        QTEST(dialog.applyButton->isEnabled(), "apply");
        dialog.nameLineEdit->clear();
        QVERIFY(!dialog.applyButton->isEnabled());
    }
    // The prototype, never initialised, answers the host's request with the action list that
    // replays the box's configuration.
    void exportSendsTheActionList()
    {
        VmtFixture f;
        QVERIFY2(f.start("vmt@0-0;vmt_iface_dslambr@0-0;vmt_port_uplink@0-0;vmt_iface_atm@0..15-0;"
                         "vmt_iface_aal5@0..63-0;vmt_profile_portqos@0..1-0;vmt_profile_vlan@0-0"),
                 qPrintable(f.host.why()));
        QVERIFY(f.setText("vmt_profile_portqos_0001", "profile_portqos_name", "gold"));
        QVERIFY(f.setNumber("vmt_profile_portqos_0001", "profile_portqos_prio2", 3));
        QVERIFY(f.setNumber("vmt_port_uplink_0000", "port_uplink_bind", -1));
        VmtPlugin prototype;
        QList<Action*> actions;
        bool sent = false;
        QObject::connect(prototype.m_pMessager, &TerminalMessager::signalConfigReady,
                         [&](QList<Action*> list) {
                             actions = list;
                             sent = true;
                         });
        prototype.querySaveConfig(f.host.engine);
        QVERIFY(f.host.tickUntil([&] { return sent; }, 3000));
        QCOMPARE(actions.size(), 2 + 1 + 37 + 7 + 11 + 16 * 4 + 48 * 21 + 1);
        auto at = [&](int i) { return actions.at(i); };
        // Both lists are saved whole: each is cleared by a plain write, then made again.
        const QStringList clears = {"vmt_profile_portqos", "vmt_profile_vlan"};
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(at(i)->device->className, clears.at(i));
            QCOMPARE(at(i)->condition->type, int(ConditionHelper::DeviceTag));
            QCOMPARE(at(i)->condition->tag, QStringLiteral("0"));
            QCOMPARE(at(i)->condition->btag, QStringLiteral("0"));
            QCOMPARE(at(i)->param->name, QStringLiteral("destroy_all_") + clears.at(i).mid(4));
            QCOMPARE(at(i)->param->type, int(Vexo::ASCIIZ));
            QCOMPARE(at(i)->param->value, QStringLiteral("clear"));
        }
        // The profile is made again by the box's own list command, as its page sends it.
        QCOMPARE(at(2)->device->className, QStringLiteral("vmt"));
        QCOMPARE(at(2)->param->name, QStringLiteral("dslam_portqos_add"));
        QCOMPARE(at(2)->param->value, QStringLiteral("+ gold 25 25 3"));
        QCOMPARE(at(3)->param->name,
                 QStringLiteral("dslam_aal5Security")); // the default VLAN is not re-created
        QCOMPARE(at(3)->condition->type, int(ConditionHelper::DeviceTag));
        bool bindSeen = false;
        for (const Action* a : actions) {
            QVERIFY(a->condition);
            // Nothing the profile run would have to wait for the node to announce.
            QCOMPARE(a->param->execute, int(ParamHelper::Plain));
            if (a->device->className == QLatin1String("vmt_iface_aal5"))
                QVERIFY((a->condition->tag.toInt() + 1) % 4 != 0);
            if (a->param->name == QLatin1String("port_uplink_bind")) {
                QCOMPARE(a->param->value, QStringLiteral("4294967295"));
                bindSeen = true;
            }
        }
        QVERIFY(bindSeen);
        QCOMPARE(actions.last()->param->name, QStringLiteral("saveconf"));
        QCOMPARE(actions.last()->param->value, QStringLiteral("1"));
        qDeleteAll(actions);
        // The export object has gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(prototype.findChildren<SaveConfig*>().isEmpty());
    }
    // The export waits only for what the node has: against the run command's node it is complete;
    // devices the node lacks are named once in the log and left out, and the export still answers.
    void exportWaitsForWhatTheNodeHas_data()
    {
        QTest::addColumn<QString>("devices");
        QTest::addColumn<int>("aal5");
        QTest::addColumn<QString>("missing"); // a name the log line of what is left out holds
        QTest::addColumn<int>("clears");
        QTest::newRow("run command's node")
            << QStringLiteral(FIXTURE_DIR "/../../support/nodesim/nodes/brix7.txt") << 48 << "" << 2;
        QTest::newRow("three AAL5 interfaces") << "vmt@0-0;vmt_iface_dslambr@0-0;vmt_port_uplink@0-0;vmt_"
                                                  "iface_atm@0..15-0;vmt_iface_aal5@0..2-0;"
                                                  "vmt_profile_portqos@0-0;vmt_profile_vlan@0-0"
                                               << 3 << "vmt_iface_aal5_003E" << 2;
        QTest::newRow("no profiles")
            << "vmt@0-0;vmt_iface_dslambr@0-0;vmt_port_uplink@0-0;vmt_iface_atm@0..15-0;"
               "vmt_iface_aal5@0..63-0"
            << 48 << "" << 0;
    }
    void exportWaitsForWhatTheNodeHas()
    {
        QFETCH(QString, devices);
        QFETCH(int, aal5);
        QFETCH(QString, missing);
        QFETCH(int, clears);
        VmtFixture f;
        QVERIFY2(f.host.start(SimHost::sampleClassesPath(), devices), qPrintable(f.host.why()));
        QVERIFY(f.host.waitForDevices({QStringLiteral("vmt_0000"), QStringLiteral("vmt_iface_aal5_0002")}));
        VmtPlugin prototype;
        QList<Action*> actions;
        bool sent = false;
        QObject::connect(prototype.m_pMessager, &TerminalMessager::signalConfigReady,
                         [&](QList<Action*> list) {
                             actions = list;
                             sent = true;
                         });
        prototype.querySaveConfig(f.host.engine);
        QVERIFY(f.host.tickUntil([&] { return sent; }, 3000));
        QCOMPARE(actions.size(), clears + 37 + 7 + 11 + 16 * 4 + aal5 * 21 + 1);
        QCOMPARE(actions.last()->param->name, QStringLiteral("saveconf"));
        // The list commands too name parameters of the classes the node serves.
        for (const Action* a : actions) {
            const DeviceClass* cls = share::classDb->deviceClassMap.value(a->device->className);
            QVERIFY2(cls, qPrintable(a->device->className));
            bool known = false;
            for (const ParamClass* pc : cls->paramClasses)
                known = known || (pc && pc->name == a->param->name);
            QVERIFY2(known, qPrintable(a->device->className + QLatin1Char('.') + a->param->name));
        }
        qDeleteAll(actions);
        const QString log = f.host.log.all();
        // Every device and parameter that is exported is one the node has.
        QVERIFY2(!log.contains(QStringLiteral("[wrapParm()]")), qPrintable(log.right(2000)));
        if (missing.isEmpty()) {
            QVERIFY(!log.contains(QStringLiteral("vmt_")));
        } else {
            QCOMPARE(log.count(missing), 1);
            QCOMPARE(log.count(QStringLiteral("vmt_iface_aal5_0004")), 1);
            QVERIFY(!log.contains(QStringLiteral("vmt_iface_aal5_0002")));
        }
    }

    // A fresh connection whose profiles the client has never read: the list waits for every
    // profile's own values, so none is made again without its name; two exports pending at once
    // each finish on their own reads.
    void exportWaitsForEveryProfile()
    {
        VmtFixture f;
        QVERIFY2(f.start("vmt@0-0;vmt_iface_dslambr@0-0;vmt_port_uplink@0-0;vmt_iface_atm@0..15-0;"
                         "vmt_iface_aal5@0..63-0;vmt_profile_vlan@0..5-0;vmt_profile_portqos@0..2-0"),
                 qPrintable(f.host.why()));
        const QList<QByteArray> vlans = {"Z", "A", "B", "default", "D", "E"};
        for (int i = 0; i < vlans.size(); ++i) {
            const QString dev = QStringLiteral("vmt_profile_vlan_000%1").arg(i);
            QVERIFY(f.db()->writeQuery(dev, QStringLiteral("profile_vlan_name"), vlans.at(i), QString(), true));
            QVERIFY(f.db()->writeQuery(dev, QStringLiteral("profile_vlan_id"), quint32(101 + i), true));
        }
        const QList<QByteArray> qos = {"P", "Q", "R"};
        for (int i = 0; i < qos.size(); ++i) {
            const QString dev = QStringLiteral("vmt_profile_portqos_000%1").arg(i);
            QVERIFY(f.db()->writeQuery(dev, QStringLiteral("profile_portqos_name"), qos.at(i), QString(), true));
            QVERIFY(f.db()->writeQuery(dev, QStringLiteral("profile_portqos_prio1"), quint32(10 + i), true));
        }
        QVERIFY(f.flushWrites());

        VmtPlugin prototype;
        QList<QList<Action*>> lists;
        QObject::connect(prototype.m_pMessager, &TerminalMessager::signalConfigReady,
                         [&](QList<Action*> list) { lists << list; });
        prototype.querySaveConfig(f.host.engine);
        prototype.querySaveConfig(f.host.engine);
        QVERIFY(f.host.tickUntil([&] { return lists.size() == 2; }, 3000));
        const QStringList expected = {
            "dslam_portqos_add=+ P 25 10 25", "dslam_portqos_add=+ Q 25 11 25", "dslam_portqos_add=+ R 25 12 25",
            "dslam_vlan_add=+ Z 101 0",       "dslam_vlan_add=+ A 102 0",       "dslam_vlan_add=+ B 103 0",
            "dslam_vlan_add=+ D 105 0",       "dslam_vlan_add=+ E 106 0"};
        for (const QList<Action*>& list : std::as_const(lists)) {
            QStringList commands;
            for (const Action* a : list)
                if (a->param->name.endsWith(QLatin1String("_add")))
                    commands << a->param->name + QLatin1Char('=') + a->param->value;
            QCOMPARE(commands, expected);
            QCOMPARE(list.size(), 2 + expected.size() + 37 + 7 + 11 + 16 * 4 + 48 * 21 + 1);
            qDeleteAll(list);
        }
        QVERIFY2(f.host.log.texts('w').isEmpty(), qPrintable(f.host.log.all()));
    }

    // A profile name that is not one word would make another profile when sent back: it is left
    // out and named, and its list is not cleared, so applying the save keeps it on the box.
    void exportLeavesOutNamesThatAreNotOneWord()
    {
        VmtFixture f;
        QVERIFY2(f.start("vmt@0-0;vmt_iface_dslambr@0-0;vmt_port_uplink@0-0;vmt_iface_atm@0..15-0;"
                         "vmt_iface_aal5@0..63-0;vmt_profile_portqos@0..2-0;vmt_profile_vlan@0..1-0"),
                 qPrintable(f.host.why()));
        QVERIFY(f.setText("vmt_profile_portqos_0001", "profile_portqos_name", "gold 1 2 3"));
        QVERIFY(f.setText("vmt_profile_portqos_0002", "profile_portqos_name", "silver"));
        QVERIFY(f.setText("vmt_profile_vlan_0001", "profile_vlan_name", "video"));
        VmtPlugin prototype;
        QList<Action*> actions;
        QObject::connect(prototype.m_pMessager, &TerminalMessager::signalConfigReady,
                         [&](QList<Action*> list) { actions = list; });
        prototype.querySaveConfig(f.host.engine);
        QVERIFY(f.host.tickUntil([&] { return !actions.isEmpty(); }, 3000));
        QStringList head;
        for (const Action* a : std::as_const(actions))
            if (a->device->className.startsWith(QLatin1String("vmt_profile")) ||
                a->param->name.endsWith("_add"))
                head << a->param->name + QLatin1Char('=') + a->param->value;
        QCOMPARE(head, (QStringList{"destroy_all_profile_vlan=clear", "dslam_portqos_add=+ silver 25 25 25",
                                    "dslam_vlan_add=+ video 4095 0"}));
        qDeleteAll(actions);
        const QStringList warnings = f.host.log.texts('w');
        QCOMPARE(warnings.size(), 2);
        QVERIFY2(warnings.at(0).contains(QStringLiteral("\"gold 1 2 3\" (vmt_profile_portqos_0001)")),
                 qPrintable(warnings.at(0)));
        QVERIFY2(warnings.at(1).contains(QStringLiteral("vmt_profile_portqos ")), qPrintable(warnings.at(1)));
    }

    // Reads that never come back: the time-out goes on with what the devices hold and says what
    // had not come; a profile list it did not read whole is not cleared.
    void exportTimesOut()
    {
        VmtFixture f;
        QVERIFY2(f.start(kBox + QStringLiteral(";vmt_profile_vlan@0..1-0")), qPrintable(f.host.why()));
        VmtPlugin prototype;
        bool sent = false;
        QObject::connect(prototype.m_pMessager, &TerminalMessager::signalConfigReady, [&](QList<Action*> list) {
            sent = true;
            for (const Action* a : std::as_const(list))
                QVERIFY(!a->param->name.startsWith(QLatin1String("destroy_all")));
            qDeleteAll(list);
        });
        prototype.querySaveConfig(f.host.engine);
        auto* save = prototype.findChild<SaveConfig*>();
        QVERIFY(save);
        QVERIFY(save->timeout() > 0);
        save->slotTimeout(); // before any answer has come
        QVERIFY(sent);
        QCOMPARE(f.host.log.all().count(QStringLiteral("vmt_0000.dslam_aal5Security")), 1);
    }

    // The node refuses every read of the AAL5 interfaces, batch after batch of the export's:
    // the reads after them are still asked, so the profile lists are saved whole and only what
    // was refused is named, once, a window after the last answer.
    void exportGoesOnPastRefusedReads()
    {
        VmtFixture f;
        QStringList refused;
        for (const char* name : {"iface_aal5_bind",
                                 "iface_aal5_name",
                                 "iface_aal5_descr",
                                 "iface_aal5_mode",
                                 "iface_aal5_priority",
                                 "iface_aal5_accounting",
                                 "iface_aal5_fcs",
                                 "iface_aal5_shutdown",
                                 "iface_aal5_enc_eth_vmodprofile",
                                 "iface_aal5_enc_eth_descr",
                                 "iface_aal5_enc_eth_preservePriority",
                                 "iface_aal5_enc_eth_configPriority",
                                 "iface_aal5_enc_eth_listen",
                                 "iface_aal5_enc_eth_learning",
                                 "iface_aal5_enc_eth_mapping",
                                 "iface_aal5_enc_eth_arpFloodRate",
                                 "iface_aal5_enc_eth_shutdown",
                                 "iface_aal5_enc_eth_dhcpRelay",
                                 "iface_aal5_enc_eth_dhcpRelay_mtu",
                                 "iface_aal5_enc_eth_pppoeRelay",
                                 "iface_aal5_enc_eth_pppoeRelay_mtu"})
            refused << QLatin1String(name);
        QVERIFY2(f.host.start(SimHost::sampleClassesPath(),
                              "vmt@0-0;vmt_iface_dslambr@0-0;vmt_port_uplink@0-0;vmt_iface_atm@0..15-0;"
                              "vmt_iface_aal5@0..63-0;vmt_profile_portqos@0..1-0;vmt_profile_vlan@0..1-0",
                              {QStringLiteral("--error-param=") + refused.join(QLatin1Char(','))}),
                 qPrintable(f.host.why()));
        QVERIFY(f.host.waitForDevices(
            {QStringLiteral("vmt_iface_aal5_003E"), QStringLiteral("vmt_profile_vlan_0001")}));
        VmtPlugin prototype;
        QList<Action*> actions;
        bool sent = false;
        QObject::connect(prototype.m_pMessager, &TerminalMessager::signalConfigReady,
                         [&](QList<Action*> list) {
                             actions = list;
                             sent = true;
                         });
        prototype.querySaveConfig(f.host.engine);
        auto* save = prototype.findChild<SaveConfig*>();
        QVERIFY(save);
        save->setTimeout(500);
        QVERIFY(f.host.tickUntil([&] { return sent; }, 3000));
        QStringList clears;
        for (const Action* a : std::as_const(actions))
            if (a->param->name.startsWith(QLatin1String("destroy_all")))
                clears << a->param->name;
        qDeleteAll(actions);
        QCOMPARE(clears, (QStringList{"destroy_all_profile_portqos", "destroy_all_profile_vlan"}));
        const QStringList late = f.host.log.texts('w').filter(
            QStringLiteral("Сохранение конфигурации DSLAM: нет ответа вовремя для "));
        QCOMPARE(late.size(), 1);
        QVERIFY2(!late.first().contains(QStringLiteral("vmt_profile")) &&
                     !late.first().contains(QStringLiteral("vmt_0000")),
                 qPrintable(late.first().left(500)));
        QCOMPARE(late.first().count(QStringLiteral("vmt_iface_aal5_")), 48 * 21);
    }

    // An AAL5 interface is created on the port whose page is on screen, also when another tree
    // item has become current; without a PVC profile the command ends in the port and a blank;
    // characters that Latin-1 cannot carry are refused, not sent as question marks.
    void aal5CreateSendsTheFields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("plain") << "vc1" << "" << QByteArray("+ vc1 3 ");
        QTest::newRow("group item current") << "vc2" << "Uplink" << QByteArray("+ vc2 3 ");
        QTest::newRow("code page") << QString::fromUtf8("\xd0\x96x") << "" << QByteArray("+ \xc6x 3 ");
        QTest::newRow("outside the code page") << QString::fromUtf8("caf\xc3\xa9") << "" << QByteArray();
    }
    void aal5CreateSendsTheFields()
    {
        QFETCH(QString, name);
        QFETCH(QString, current);
        QFETCH(QByteArray, sent);
        VmtFixture f;
        QVERIFY2(f.start(kBox), qPrintable(f.host.why()));
        f.makeTerminal();
        f.select("ATM3");
        if (!current.isEmpty())
            f.select(current);
        MessageCatcher boxes;
        QString kept;
        DialogDriver<Aal5Dialog> driver([&](Aal5Dialog* dialog, int n) {
            if (n > 0) {
                kept = dialog->findChild<QLineEdit*>()->text();
                dialog->reject();
                return;
            }
            QCOMPARE(dialog->findChild<QComboBox*>()->count(), 0);
            QCOMPARE(dialog->okPushButton()->text(), QString::fromUtf8("Применить"));
            dialog->findChild<QLineEdit*>()->setText(name);
            dialog->okPushButton()->click();
        });
        f.terminal->paramTab()->createInterfaceAal5Button()->click();
        QCOMPARE(driver.shown, sent.isEmpty() ? 2 : 1);
        QCOMPARE(kept, sent.isEmpty() ? name : QString());
        QCOMPARE(f.hasPendingWrite("vmt_0000", "dslam_aal5_add"), !sent.isEmpty());
        QCOMPARE(boxes.texts.size(), sent.isEmpty() ? 1 : 0);
        if (sent.isEmpty())
            return;
        QVERIFY(f.flushWrites());
        QCOMPARE(f.nodeText("vmt_0000", "dslam_aal5_add"), sent);
    }

    // With ATM3 on screen the connection drops and comes back: the page lists the port's
    // interfaces again and Create names that port.
    void atmPageSurvivesAReconnection()
    {
        VmtFixture f;
        QVERIFY2(f.start(kBox), qPrintable(f.host.why()));
        f.makeTerminal();
        f.select("ATM3");
        QTableWidget* list = f.ui()->create_interface_aal5_table;
        QVERIFY(f.until([&] { return list->rowCount() == 2; }));
        Engine* engine = f.host.engine;
        engine->disconnectFromHost();
        QVERIFY(QTest::qWaitFor([&] { return !engine->isConnected(); }));
        engine->connectToHost();
        QVERIFY(QTest::qWaitFor([&] { return engine->isConnected(); }));
        QVERIFY2(f.until([&] { return list->rowCount() == 2 && f.cell(list, 1, 0) == QLatin1String("AAL5_0"); }),
                 qPrintable(f.host.why()));
        QVERIFY(f.terminal->paramTab()->createInterfaceAal5Button()->isEnabled());
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<Aal5Dialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = true;
            dialog->findChild<QLineEdit*>()->setText(QStringLiteral("vc9"));
            dialog->okPushButton()->click();
        });
        f.terminal->paramTab()->createInterfaceAal5Button()->click();
        QVERIFY(seen);
        QVERIFY(f.flushWrites());
        QCOMPARE(f.nodeText("vmt_0000", "dslam_aal5_add"), QByteArray("+ vc9 3 "));
    }

    // A port has room for six interfaces: Create is off from the sixth on.
    void aal5CreateFollowsTheLimit_data()
    {
        QTest::addColumn<QString>("aal5");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("enabled");
        // Outside debug mode interfaces with a tag of 3 modulo 4 are not kept.
        QTest::newRow("five") << "vmt_iface_aal5@0..2-0;vmt_iface_aal5@4..5-0" << 5 << true;
        QTest::newRow("six") << "vmt_iface_aal5@0..2-0;vmt_iface_aal5@4..6-0" << 6 << false;
        QTest::newRow("seven") << "vmt_iface_aal5@0..2-0;vmt_iface_aal5@4..6-0;vmt_iface_aal5@8-0" << 7 << false;
    }
    void aal5CreateFollowsTheLimit()
    {
        QFETCH(QString, aal5);
        QFETCH(int, count);
        QFETCH(bool, enabled);
        VmtFixture f;
        QVERIFY2(f.start(QStringLiteral("vmt@0-0;vmt_iface_atm@3-0;") + aal5), qPrintable(f.host.why()));
        VmtPlugin* t = f.makeTerminal();
        QVERIFY(f.until([&] { return t->atmMap()[3].aal5_list.size() == count; }));
        f.select("ATM3");
        QCOMPARE(f.ui()->create_interface_aal5_table->rowCount(), int(t->atmMap()[3].aal5_list.size()) + 1);
        QCOMPARE(f.terminal->paramTab()->createInterfaceAal5Button()->isEnabled(), enabled);
    }

    // A bind to a port the box does not have lists the interface on no port, with a line.
    void aal5BindOutsideThePortsIsRefused()
    {
        VmtFixture f;
        QVERIFY2(f.start(kBox), qPrintable(f.host.why()));
        VmtPlugin* t = f.makeTerminal();
        QVERIFY(f.until([&] { return t->atmMap()[3].aal5_list.size() == 1; }));
        for (const qint32 bind : {20, -5}) {
            QVERIFY(f.setNumber(QStringLiteral("vmt_iface_aal5_0000"), QStringLiteral("iface_aal5_bind"), bind));
            QVERIFY(f.until([&] { return t->aal5Map().at(0).iface_aal5_bind == bind; }));
            QVERIFY(t->atmMap().find(bind) == t->atmMap().end());
            QVERIFY(t->atmMap()[3].aal5_list.isEmpty());
            QVERIFY2(f.host.log.all().contains(QStringLiteral("bound to port %1").arg(bind)),
                     qPrintable(f.host.log.all()));
        }
    }

    // The box renames profiles while their page is on screen: "default" becomes a listed profile
    // and a listed one becomes "default"; every row shows its own profile's values at once.
    void profileRenamesRebuildTheList()
    {
        VmtFixture f;
        QVERIFY2(f.start(QStringLiteral("vmt@0-0;vmt_profile_portqos@0-1;vmt_profile_portqos@1-1")),
                 qPrintable(f.host.why()));
        const QString p0 = QStringLiteral("vmt_profile_portqos_0100");
        const QString p1 = QStringLiteral("vmt_profile_portqos_0101");
        // The box names every profile "default" at first.
        QVERIFY(f.setNumber(p0, QStringLiteral("profile_portqos_prio0"), 1));
        QVERIFY(f.setText(p1, QStringLiteral("profile_portqos_name"), "C"));
        QVERIFY(f.setNumber(p1, QStringLiteral("profile_portqos_prio0"), 13));
        VmtPlugin* t = f.makeTerminal();
        QTableWidget* list = f.ui()->create_profile_qos_table;
        QTableWidget* fixed = f.ui()->profile_qos_table;
        const auto shown = [&] {
            return QStringLiteral("%1 rows, %2 %3, fixed %4")
                .arg(list->rowCount())
                .arg(f.cell(list, 0, 0), f.cell(list, 0, 1), f.cell(fixed, 1, 1));
        };
        QVERIFY(f.until([&] {
            return t->portQosMap().at(257).profile_portqos_prio0 == 13 &&
                   t->portQosMap().at(256).profile_portqos_prio0 == 1 &&
                   t->portQosMap().at(257).profile_portqos_name == QLatin1String("C") &&
                   t->portQosMap().at(256).profile_portqos_name == tabText("default");
        }));
        f.select(tabText("Profile Port QoS"));
        QVERIFY2(list->rowCount() == 1 && f.cell(list, 0, 0) == QLatin1String("C") &&
                     f.cell(list, 0, 1) == QLatin1String("13") && f.cell(fixed, 1, 1) == QLatin1String("1"),
                 qPrintable(shown()));
        const QByteArray def = QCoreApplication::translate("vmt::VmtParamTab", "default").toLatin1();
        QVERIFY(f.setText(p0, QStringLiteral("profile_portqos_name"), "Z"));
        QVERIFY(f.setText(p1, QStringLiteral("profile_portqos_name"), def));
        QCOMPARE(t->portQosMap().at(256).profile_portqos_name, QStringLiteral("Z"));
        QVERIFY2(list->rowCount() == 1 && f.cell(list, 0, 0) == QLatin1String("Z") &&
                     f.cell(list, 0, 1) == QLatin1String("1") && f.cell(fixed, 1, 1) == QLatin1String("13"),
                 qPrintable(shown()));
    }

    // The box renames VLAN profiles while their page is off screen, before it has ever been on
    // screen through a read: the list follows every stored name at once, and the page shows each
    // profile on its own row when it is opened; a rename back to "default" leaves the list.
    void offScreenVlanRenamesRebuildTheList()
    {
        VmtFixture f;
        QVERIFY2(f.start(QStringLiteral("vmt@0-0;vmt_profile_vlan@0-1;vmt_profile_vlan@1-1")),
                 qPrintable(f.host.why()));
        const QString p0 = QStringLiteral("vmt_profile_vlan_0100");
        const QString p1 = QStringLiteral("vmt_profile_vlan_0101");
        QVERIFY(f.setNumber(p0, QStringLiteral("profile_vlan_id"), 100));
        QVERIFY(f.setNumber(p1, QStringLiteral("profile_vlan_id"), 101));
        VmtPlugin* t = f.makeTerminal();
        QTableWidget* list = f.ui()->create_profile_vlan_table;
        QTableWidget* fixed = f.ui()->profile_vlan_table;
        QVERIFY(f.until([&] {
            return t->vlanMap().at(257).profile_vlan_id == 101 &&
                   t->vlanMap().at(256).profile_vlan_id == 100 &&
                   t->vlanMap().at(257).profile_vlan_name == tabText("default");
        }));
        QVERIFY(f.ui()->stackedWidget->currentWidget() != f.ui()->profile_vlan_page);
        const auto shown = [&] {
            QStringList rows;
            for (int r = 0; r < list->rowCount(); ++r)
                rows << f.cell(list, r, 0) + QLatin1Char(' ') + f.cell(list, r, 1);
            return rows.join(QLatin1String(", "));
        };
        // Off screen: the second profile gets a name of its own, over several reads.
        QVERIFY(f.setText(p1, QStringLiteral("profile_vlan_name"), "Y"));
        QVERIFY(f.until([&] { return t->vlanMap().at(257).profile_vlan_name == QLatin1String("Y"); }));
        QCOMPARE(shown(), QStringLiteral("Y 101"));
        // Then the first one, and the second one again.
        QVERIFY(f.setText(p0, QStringLiteral("profile_vlan_name"), "X"));
        QVERIFY(f.setText(p1, QStringLiteral("profile_vlan_name"), "W"));
        QVERIFY(f.until([&] { return t->vlanMap().at(257).profile_vlan_name == QLatin1String("W"); }));
        QCOMPARE(shown(), QStringLiteral("X 100, W 101"));
        f.select(tabText("Profile VLAN"));
        QCOMPARE(shown(), QStringLiteral("X 100, W 101"));
        // Off screen again: the first profile becomes the fixed one.
        f.select(tabText("Profile Port QoS"));
        const QByteArray def = QCoreApplication::translate("vmt::VmtParamTab", "default").toLatin1();
        QVERIFY(f.setText(p0, QStringLiteral("profile_vlan_name"), def));
        QVERIFY(f.until([&] { return t->vlanMap().at(256).profile_vlan_name == tabText("default"); }));
        QCOMPARE(shown(), QStringLiteral("W 101"));
        f.select(tabText("Profile VLAN"));
        QCOMPARE(shown(), QStringLiteral("W 101"));
        QCOMPARE(f.cell(fixed, 1, 1), QStringLiteral("100"));
    }

    // A MAC profile needs all six octets of its address; anything less is refused with a message.
    void macCreateNeedsAWholeAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("whole") << "00:1a:22:33:44:55" << QByteArray("+ m1 00:1a:22:33:44:55");
        QTest::newRow("empty") << "" << QByteArray();
        QTest::newRow("two octets") << "00:11" << QByteArray();
    }
    void macCreateNeedsAWholeAddress()
    {
        QFETCH(QString, address);
        QFETCH(QByteArray, sent);
        VmtFixture f;
        QVERIFY2(f.start(kBox), qPrintable(f.host.why()));
        f.makeTerminal();
        MessageCatcher boxes;
        QStringList kept;
        DialogDriver<MacDialog> driver([&](MacDialog* dialog, int n) {
            const QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>();
            QCOMPARE(edits.size(), 2);
            if (n > 0) {
                // Shown again after the refusal, with what was typed.
                kept = QStringList{edits.at(0)->text(), edits.at(1)->text()};
                dialog->reject();
                return;
            }
            edits.at(0)->setText(QStringLiteral("m1"));
            edits.at(1)->setText(address);
            dialog->okPushButton()->click();
        });
        f.terminal->paramTab()->createProfileMacButton()->click();
        QCOMPARE(driver.shown, sent.isEmpty() ? 2 : 1);
        QCOMPARE(f.hasPendingWrite("vmt_0000", "dslam_mac_add"), !sent.isEmpty());
        QCOMPARE(boxes.texts.size(), sent.isEmpty() ? 1 : 0);
        if (sent.isEmpty()) {
            QCOMPARE(boxes.titles.first(), tabText("Command not sent"));
            QCOMPARE(boxes.texts.first(),
                     QStringLiteral("MAC адрес: введите MAC-адрес — шесть пар шестнадцатеричных цифр через двоеточие."));
            QCOMPARE(kept.value(0), QStringLiteral("m1"));
            QVERIFY(kept.value(1).startsWith(address));
            return;
        }
        QVERIFY(f.flushWrites());
        QCOMPARE(f.nodeText("vmt_0000", "dslam_mac_add"), sent);
    }

    // VLAN IDs 1..4094 and priorities 0..7, alike in the create dialog and in the list's editors.
    void vlanRangesAgree_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("spin");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::newRow("ID") << 1 << 0 << 1 << 4094;
        QTest::newRow("priority") << 2 << 1 << 0 << 7;
    }
    void vlanRangesAgree()
    {
        QFETCH(int, column);
        QFETCH(int, spin);
        QFETCH(int, min);
        QFETCH(int, max);
        VmtFixture f;
        QVERIFY2(f.start(kBox + QStringLiteral(";vmt_profile_vlan@1-1")), qPrintable(f.host.why()));
        QVERIFY(f.setText("vmt_profile_vlan_0101", "profile_vlan_name", "v1"));
        VmtPlugin* t = f.makeTerminal();
        QTableWidget* list = f.ui()->create_profile_vlan_table;
        QVERIFY(f.until([&] { return list->rowCount() == 1; }));
        QSpinBox* editor = nullptr;
        {
            const QModelIndex index = list->model()->index(0, column);
            QWidget* w = list->itemDelegateForIndex(index)->createEditor(list->viewport(), {}, index);
            editor = qobject_cast<QSpinBox*>(w);
            QVERIFY(editor);
        }
        QCOMPARE(editor->minimum(), min);
        QCOMPARE(editor->maximum(), max);
        delete editor;
        int dialogMin = -100, dialogMax = -100;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<VlanDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            const QList<QSpinBox*> spins = dialog->findChildren<QSpinBox*>();
            dialogMin = spins.at(spin)->minimum();
            dialogMax = spins.at(spin)->maximum();
            dialog->reject();
        });
        t->paramTab()->createProfileVlanButton()->click();
        QCOMPARE(dialogMin, min);
        QCOMPARE(dialogMax, max);
    }

    // An AAL5 interface is known by its place in the tree and its key, whatever the box named it.
    void aal5PageFoundByPlace_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("plain name") << QByteArray("vc1");
        QTest::newRow("name of a port") << QByteArray("ATM7");
        QTest::newRow("name of an uplink") << QByteArray("uplink 1");
    }
    void aal5PageFoundByPlace()
    {
        QFETCH(QByteArray, name);
        VmtFixture f;
        QVERIFY2(f.start(kBox + QStringLiteral(";vmt_iface_aal5@5-0")), qPrintable(f.host.why()));
        QVERIFY(f.setText("vmt_iface_aal5_0005", "iface_aal5_name", name));
        f.makeTerminal();
        Ui_VmtForm* ui = f.ui();
        QTreeWidget* tree = ui->treeWidget;
        QTreeWidgetItem* group = tree->topLevelItem(tree->topLevelItemCount() - 1);
        QTreeWidgetItem* item = nullptr;
        QVERIFY(f.until([&] {
            for (int i = 0; i < group->childCount(); ++i)
                if (group->child(i)->text(0) == QString::fromLatin1(name))
                    item = group->child(i);
            return item != nullptr;
        }));
        tree->setCurrentItem(item);
        QCOMPARE(ui->stackedWidget->currentIndex(), 9);
        QCOMPARE(ui->aal5_label_page->text(), QString::fromLatin1(name));
        QVERIFY(f.commit(ui->pppoe_config_table, 0, 1, tabText("trusted")));
        QVERIFY(f.hasPendingWrite("vmt_iface_aal5_0005", "iface_aal5_enc_eth_pppoeRelay"));
        QCOMPARE(f.pendingWriteCount(), 1);
        QVERIFY(f.flushWrites());
        // A periodic read sent before the write may still bring the old value back first.
        QVERIFY(f.until([&] { return f.nodeNumber("vmt_iface_aal5_0005", "iface_aal5_enc_eth_pppoeRelay") == 2; }));
    }

    // A multicast profile created while no VLAN profile is known has an empty last field.
    void multicastCreateWithoutVlanProfile()
    {
        VmtFixture f;
        QVERIFY2(f.start(kBox), qPrintable(f.host.why()));
        f.makeTerminal();
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<MulticastDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = true;
            QCOMPARE(dialog->vlanComboBox->count(), 0);
            dialog->nameLineEdit->setText("tv");
            dialog->ipLineEdit->setText("224.0.0.5");
            dialog->applyButton->click();
        });
        f.terminal->paramTab()->createProfileMulticastButton()->click();
        QVERIFY(seen);
        QVERIFY(f.flushWrites());
        QCOMPARE(f.nodeText("vmt_0000", "dslam_multicast_add"), QByteArray("+ tv 1 224.0.0.5 "));
    }

    // The list follows the cache: default, A, B and one profile whose name is unread; B goes,
    // the unread one is then named C; each delete button names its own profile.
    void deleteHitsTheNamedProfile_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("A") << "A";
        QTest::newRow("C, named late") << "C";
    }
    void deleteHitsTheNamedProfile()
    {
        QFETCH(QString, target);
        VmtFixture f;
        QVERIFY2(f.start(kBox + QStringLiteral(";vmt_profile_portqos@1..2-1")), qPrintable(f.host.why()));
        QVERIFY(f.setText("vmt_profile_portqos_0101", "profile_portqos_name", "A"));
        QVERIFY(f.setText("vmt_profile_portqos_0102", "profile_portqos_name", "B"));
        VmtPlugin* t = f.makeTerminal();
        Ui_VmtForm* ui = f.ui();
        QTableWidget* list = ui->create_profile_qos_table;
        QVERIFY(f.until([&] { return list->rowCount() == 2; }));
        // A profile the box has announced and whose name has not come yet.
        t->portQosMap()[0x1FF];
        QVERIFY(f.db()->writeQuery(QStringLiteral("SERVICE_0000"), QStringLiteral("root"),
                                   QStringLiteral("vmt_profile_portqos-0102"), true));
        QVERIFY(f.until([&] { return !t->portQosMap().count(0x102); }));
        t->portQosMap()[0x1FF].profile_portqos_name = QStringLiteral("C");
        t->paramTab()->createProfileQos(0x1FF);
        QCOMPARE(list->rowCount(), 2);

        int row = -1;
        for (int r = 0; r < list->rowCount(); ++r)
            if (f.cell(list, r, 0) == target)
                row = r;
        QVERIFY(row >= 0);
        auto* remove = qobject_cast<QAbstractButton*>(list->cellWidget(row, 4));
        QVERIFY(remove);
        remove->click();
        QVERIFY(f.flushWrites());
        QCOMPARE(f.nodeText("vmt_0000", "dslam_portqos_add"), (QStringLiteral("- ") + target).toLatin1());
    }

    // Of two MAC profiles with one name the reset goes to the smaller key, by the device's name.
    void macResetGoesToTheFirstProfileNamed()
    {
        DebugMode mode(true);
        VmtFixture f;
        // With the "default" profile in the cache the page fill names the listed rows.
        QVERIFY2(
            f.start(kBox + QStringLiteral(";vmt_profile_mac@0-10;vmt_profile_mac@1-10;vmt_profile_mac@2-10")),
            qPrintable(f.host.why()));
        QVERIFY(f.setText("vmt_profile_mac_0A01", "profile_mac_name", "m1"));
        QVERIFY(f.setText("vmt_profile_mac_0A02", "profile_mac_name", "m1"));
        VmtPlugin* t = f.makeTerminal();
        QVERIFY(f.until([&] {
            return t->macMap().count(0xA01) && t->macMap().count(0xA02) &&
                   t->macMap().at(0xA01).table_row >= 0 && t->macMap().at(0xA02).table_row >= 0;
        }));
        f.select(tabText("Profile MAC"));
        QTableWidget* list = f.ui()->create_profile_mac_table;
        QCOMPARE(list->rowCount(), 2);
        auto* reset = qobject_cast<QAbstractButton*>(list->cellWidget(t->macMap().at(0xA02).table_row, 2));
        QVERIFY(reset);
        reset->click();
        QVERIFY(f.hasPendingWrite("vmt_profile_mac_0A01", "profile_mac_reset"));
        QVERIFY(!f.hasPendingWrite("vmt_profile_mac_0A02", "profile_mac_reset"));
    }

    void tablesAreBuilt()
    {
        VmtPlugin plugin;
        auto* tab = new VmtParamTab(&plugin);
        tab->createRep(&plugin);
        Ui_VmtForm* ui = tab->form();
        // Parameter cells are empty and carry their parameter; the form's samples are gone.
        const QStringList speed{"port_uplink_speed", "port_uplink_full", "port_uplink_flowCtrl"};
        for (int c = 0; c < 3; ++c) {
            QTableWidgetItem* item = ui->uplink_table_speed->item(1, c);
            QVERIFY(item);
            QCOMPARE(item->data(Qt::UserRole).toString(), speed.at(c));
            QVERIFY(item->text().isEmpty());
        }
        // Heights follow the rows; labels are locked, values are not.
        QCOMPARE(ui->uplink_table_state->height(), 26);
        QCOMPARE(ui->uplink_table_speed->height(), 48);
        QCOMPARE(ui->context_dslam_lookup_eoa_table->height(), 70);
        QCOMPARE(ui->create_profile_pvc_table->height(), 0);
        QCOMPARE(ui->eoa_config_table->height(), 70); // rows 3 and 4 hidden outside debug mode
        QCOMPARE(ui->context_dslam_lookup_eoa_table->item(0, 1)->flags(), Qt::NoItemFlags);
        QCOMPARE(ui->context_dslam_lookup_eoa_table->item(2, 0)->flags(), Qt::NoItemFlags);
        QVERIFY(ui->context_dslam_lookup_eoa_table->item(2, 1)->flags() & Qt::ItemIsEditable);
        QCOMPARE(ui->uplink_table_title->item(0, 0)->flags(), Qt::NoItemFlags);
        // Outside debug mode the debug-only parts are hidden.
        QVERIFY(ui->create_interface_aal5_button->isHidden());
        QVERIFY(ui->atm0_table_qos->isHidden());
        QVERIFY(ui->aal5_bind_interface_config_table->isColumnHidden(2));
        QVERIFY(tab->profileVlanDelegate() && !tab->profileQosDelegate());
        // Without a capabilities object nobody may edit.
        isVmtStatus = 1;
        tab->checkForCapability();
        QCOMPARE(isVmtStatus, 0);
    }
};

QTEST_MAIN(TestVmtPlugin)
#include "tst_vmtplugin.moc"
