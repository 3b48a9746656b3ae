// The VLAN terminal against the node simulator: the page fills from the node, and committed
// edits reach the node, their bold mark going when the node's value comes back.
#include "swvlanfixture.h"

#include "boxcatcher.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

class TstBcm56xSim : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pageFillsFromTheNode();
    void pvidEditReachesTheNode();
    void typedPvidIsChecked_data();
    void typedPvidIsChecked();
    void nameEditReachesTheNode();
    void membershipEditReachesTheNode();

private:
    // Opens the cell's editor, sets the text and commits it with Return.
    static void editText(QTableWidget* table, int row, int column, const QString& text);
    // Opens the cell's combo and chooses the entry with that text.
    static void choose(QTableWidget* table, int row, int column, const QString& text);
    static bool isBold(QTableWidget* table, int row, int column)
    {
        return table->item(row, column)->font().bold();
    }
    static void click(QTableWidget* bar) { qobject_cast<QPushButton*>(bar->cellWidget(0, 1))->click(); }

    SwVlanFixture* f = nullptr;
};

void TstBcm56xSim::init()
{
    if (!SimHost::available())
        QSKIP("simulator or native plug-in not built");
    // As the client runs: the Russian locale; the terminal installs its own catalogue.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    f = new SwVlanFixture;
    QVERIFY2(f->start(), qPrintable(f->host.why()));
    f->makeTerminal();
    f->holder->show();
    QVERIFY(f->settle([&] { return f->complete(); }));
}

void TstBcm56xSim::cleanup()
{
    delete f;
    f = nullptr;
}

void TstBcm56xSim::editText(QTableWidget* table, int row, int column, const QString& text)
{
    const QModelIndex index = table->model()->index(row, column);
    table->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(index));
    QVERIFY(editor);
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits Return on the next turn of the event loop.
    QTRY_VERIFY(!table->indexWidget(index));
}

void TstBcm56xSim::choose(QTableWidget* table, int row, int column, const QString& text)
{
    const QModelIndex index = table->model()->index(row, column);
    table->edit(index);
    auto* editor = qobject_cast<QComboBox*>(table->indexWidget(index));
    QVERIFY(editor);
    const int at = editor->findText(text);
    QVERIFY(at >= 0);
    editor->setCurrentIndex(at);
}

void TstBcm56xSim::pageFillsFromTheNode()
{
    const bcm56x::Bcm56xParamBlock& model = f->terminal->model();
    QCOMPARE(model.vlans.keys(), QList<int>({1, 100}));
    QCOMPARE(model.vlans.value(100).name, QStringLiteral("default"));
    QCOMPARE(model.vlans.value(100).membersText, QByteArray("fffffff000000000000000"));
    for (int p = 0; p < 28; ++p)
        QCOMPARE(model.vlans.value(1).members[p], 1);
    QCOMPARE(model.ports[2].pvid, 1);

    QCOMPARE(f->comboItems(), QStringList({"1", "100"}));
    QCOMPARE(f->statusIds(), QStringList({"1", "100"}));
    QCOMPARE(f->ui()->table_vlan_status->item(1, 1)->text(), QStringLiteral("default"));
    QCOMPARE(f->ui()->table_vlan_settings->columnCount(), 2);
    QCOMPARE(f->ui()->table_vlan_settings->horizontalHeaderItem(1)->text(), QStringLiteral("VLAN 100"));
    // VLAN 1 is the selected one.
    QCOMPARE(f->ui()->table_vlan_name->item(0, 1)->text(), QStringLiteral("default"));
    QCOMPARE(f->ui()->table_vlan_port_status->item(28, 1)->text(), SwVlanFixture::tab("Include"));
    QCOMPARE(f->ui()->table_vlan_port_status->item(28, 2)->text(), SwVlanFixture::tab("Untagged"));
    QTableWidget* ports = f->ui()->table_port_config;
    QCOMPARE(ports->item(3, 1)->text(), QStringLiteral("1"));
    QCOMPARE(ports->item(3, 2)->text(), SwVlanFixture::tab("Disable"));
    QCOMPARE(ports->item(3, 3)->text(), SwVlanFixture::tab("Admit All"));

    // The interface page shows one port across the VLANs.
    QTreeWidgetItem* iface = f->ui()->tree_widget_interfaces->topLevelItem(1)->child(1); // Interface_26
    emit f->ui()->tree_widget_interfaces->itemActivated(iface, 0);
    QCOMPARE(f->ui()->stackedWidget->currentWidget(), f->ui()->page_interface);
    QCOMPARE(f->ui()->table_interface_title->item(0, 0)->text(), QStringLiteral("Interface_26"));
    QCOMPARE(f->ui()->table_vlan_settings->item(0, 1)->text(), SwVlanFixture::tab("Include"));
    QCOMPARE(f->ui()->label_ingress_rule->text(), QStringLiteral("1"));
    QCOMPARE(f->ui()->label_accept_frames->text(), SwVlanFixture::tab("Admit All"));
    QCOMPARE(f->ui()->label_ingress_filter->text(), SwVlanFixture::tab("Disable"));
}

void TstBcm56xSim::pvidEditReachesTheNode()
{
    QTableWidget* ports = f->ui()->table_port_config;
    editText(ports, 3, 1, QStringLiteral("100"));
    QCOMPARE(ports->item(3, 1)->text(), QStringLiteral("100"));
    QVERIFY(isBold(ports, 3, 1));
    choose(ports, 3, 3, SwVlanFixture::tab("Admit Vlan Only"));
    QVERIFY(isBold(ports, 3, 3));
    click(f->ui()->table_port_submit);
    QCOMPARE(f->page()->pvidMask(), 0u);
    QVERIFY(f->settle());

    QVERIFY(f->readBack(SwVlanFixture::portDevice(3), QStringLiteral("pvid")));
    QVERIFY(f->readBack(SwVlanFixture::portDevice(3), QStringLiteral("accept_frame")));
    QCOMPARE(f->terminal->model().ports[2].pvid, 100);
    QCOMPARE(f->terminal->model().ports[2].acceptFrame, 2);
    QCOMPARE(ports->item(3, 1)->text(), QStringLiteral("100"));
    QVERIFY(!isBold(ports, 3, 1));
    QCOMPARE(ports->item(3, 3)->text(), SwVlanFixture::tab("Admit Vlan Only"));
    QVERIFY(!isBold(ports, 3, 3));
}

// The PVID typed with the keys: outside 1..4094 the rule is shown and the node keeps its PVID;
// a good one reaches the node.
void TstBcm56xSim::typedPvidIsChecked_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("onNode");
    QTest::newRow("99999") << "99999" << 1;
    QTest::newRow("-5") << "-5" << 1;
    QTest::newRow("0") << "0" << 1;
    QTest::newRow("4095") << "4095" << 1;
    QTest::newRow("4094") << "4094" << 4094;
}

void TstBcm56xSim::typedPvidIsChecked()
{
    QFETCH(QString, typed);
    QFETCH(int, onNode);
    QTableWidget* ports = f->ui()->table_port_config;
    const QModelIndex index = ports->model()->index(3, 1);
    ports->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(ports->indexWidget(index));
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    BoxCatcher boxes;
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!ports->indexWidget(index));
    const bool refused = onNode == 1;
    if (refused) {
        QTRY_COMPARE(boxes.texts.size(), 1);
        QCOMPARE(boxes.texts.first(), SwVlanFixture::tab("PVID") + QStringLiteral(": введите целое число от 1 до 4094."));
        QCOMPARE(ports->item(3, 1)->text(), QStringLiteral("1"));
        QVERIFY(!isBold(ports, 3, 1));
    }
    click(f->ui()->table_port_submit);
    QCOMPARE(f->pendingWriteCount(), refused ? 0 : 1);
    QVERIFY(f->settle());
    QVERIFY(f->readBack(SwVlanFixture::portDevice(3), QStringLiteral("pvid")));
    QCOMPARE(f->terminal->model().ports[2].pvid, onNode);
}

void TstBcm56xSim::nameEditReachesTheNode()
{
    f->ui()->cmb_vlan_id->setCurrentIndex(1);
    QCOMPARE(f->ui()->cmb_vlan_id->currentText(), QStringLiteral("100"));
    QTableWidget* name = f->ui()->table_vlan_name;
    editText(name, 0, 1, QStringLiteral("office"));
    QVERIFY(isBold(name, 0, 1));
    QVERIFY(f->page()->nameChanged());
    click(f->ui()->table_vlan_submit);
    QVERIFY(!f->page()->nameChanged());
    QVERIFY(isBold(name, 0, 1));
    QVERIFY(f->settle());

    QVERIFY(f->readBack(SwVlanFixture::vlanDevice(100), QStringLiteral("static_name")));
    QCOMPARE(f->terminal->model().vlans.value(100).name, QStringLiteral("office"));
    QVERIFY(!isBold(name, 0, 1));
    QCOMPARE(f->ui()->table_vlan_status->item(1, 1)->text(), QStringLiteral("office"));
}

void TstBcm56xSim::membershipEditReachesTheNode()
{
    f->ui()->cmb_vlan_id->setCurrentIndex(1);
    QTableWidget* t = f->ui()->table_vlan_port_status;
    choose(t, 5, 1, SwVlanFixture::tab("Exclude"));
    QCOMPARE(t->item(5, 1)->text(), SwVlanFixture::tab("Exclude"));
    QVERIFY(isBold(t, 5, 1));
    QVERIFY(f->page()->participationChanged());
    click(f->ui()->table_vlan_submit);
    QVERIFY(f->settle());

    const QString dev = SwVlanFixture::vlanDevice(100);
    QVERIFY(f->readBack(dev, QStringLiteral("static_egress_ports")));
    // Port 5 is bit 3 of the first octet; ports beyond 28 go back as read.
    QCOMPARE(f->db()->getParam(dev, QStringLiteral("static_egress_ports"))->readBytes.toHex(),
             QByteArray("f7fffff000000000000000"));
    QCOMPARE(f->terminal->model().vlans.value(100).members[4], 0);
    QCOMPARE(t->item(5, 1)->text(), SwVlanFixture::tab("Exclude"));
    QVERIFY(!isBold(t, 5, 1));
    QCOMPARE(f->terminal->model().vlans.value(1).members[4], 1);
}

QTEST_MAIN(TstBcm56xSim)
#include "tst_bcm56xsim.moc"
