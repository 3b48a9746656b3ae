// The VLAN terminal's model and commands: values handed over as the kernel would, devices added
// and removed in the device database directly, and the texts of the commands it writes.
#include "swvlanfixture.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using bcm56x::IndexBasedBufferItem;
using bcm56x::NameBasedBufferItem;

class TstBcm56xPlugin : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void createCommandIsWrittenToTheSystemDevice();
    void devicesAddedAndRemovedInTheDatabase();
    void portBeyondTheSwitchIsIgnored();
    void reannouncedVlanIsListedOnce();
    void destroyStatusRemovesTheDevice_data();
    void destroyStatusRemovesTheDevice();
    void missingRowIsCreated_data();
    void missingRowIsCreated();
    void maskOfWrongLengthIsReadAgain_data();
    void maskOfWrongLengthIsReadAgain();
    void maskRereadsStartAgainWithTheSession();
    void maskBitsMapToPorts_data();
    void maskBitsMapToPorts();
    void createAndGoRegistersTheRowAgain();
    void agentClearEmptiesTheVlans();
    void portRemovalClearsOnlyThatPort();
    void deleteWritesDestroy();
    void resetAndSaveAskFirst_data();
    void resetAndSaveAskFirst();
    void writesByNameNeedAConnection();
    void disconnectEmptiesModelAndPage();

private:
    SwVlanFixture* f = nullptr;
};

void TstBcm56xPlugin::init()
{
    if (!SimHost::available())
        QSKIP("simulator or native plug-in not built");
    f = new SwVlanFixture;
    QVERIFY2(f->start(), qPrintable(f->host.why()));
    f->makeTerminal();
    QVERIFY(f->settle([&] { return f->complete(); }));
}

void TstBcm56xPlugin::cleanup()
{
    delete f;
    f = nullptr;
}

void TstBcm56xPlugin::createCommandIsWrittenToTheSystemDevice()
{
    f->ui()->table_vlan_create->item(0, 1)->setText(QStringLiteral("250"));
    qobject_cast<QPushButton*>(f->ui()->table_vlan_create->cellWidget(0, 2))->click();
    const auto writes = f->pendingWrites(QStringLiteral("SERVICE_0000"), QStringLiteral("root"));
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes.first()->m_baBytes, QByteArray("snmp:switch_VLAN_static_table+00FA,250"));
    // Nothing changes locally until the device appears.
    QCOMPARE(f->comboItems(), QStringList({"1", "100"}));
}

void TstBcm56xPlugin::devicesAddedAndRemovedInTheDatabase()
{
    // VLAN 300: tag 0x2C, base tag 1.
    QVERIFY(f->db()->addDevice(QStringLiteral("switch_VLAN_static_table"), 0x2C, 0x01, -1,
                               Vexo::PROTOCOL_NATIVE, QString()));
    QVERIFY(f->terminal->model().vlans.contains(300));
    QCOMPARE(f->comboItems(), QStringList({"1", "100", "300"}));
    QCOMPARE(f->statusIds(), QStringList({"1", "100", "300"}));
    QCOMPARE(f->ui()->table_vlan_settings->horizontalHeaderItem(2)->text(), QStringLiteral("VLAN 300"));
    QCOMPARE(f->page()->deleteListDelegate()->itemList(), QStringList({"1", "100", "300"}));
    QCOMPARE(f->outstandingReads(SwVlanFixture::vlanDevice(300), QStringLiteral("static_row_status")), 1);

    QVERIFY(f->db()->addDevice(QStringLiteral("switch_VLAN_static_table"), 50, 0, -1, Vexo::PROTOCOL_NATIVE,
                               QString()));
    QCOMPARE(f->comboItems(), QStringList({"1", "50", "100", "300"}));
    QCOMPARE(f->statusIds(), QStringList({"1", "50", "100", "300"}));

    // VLAN 100's device stands before VLAN 300's in the list: removing it moves 300's index.
    QCOMPARE(f->db()->systemDeviceMessageParsing("switch_VLAN_static_table-0064"), 2);
    QVERIFY(!f->terminal->model().vlans.contains(100));
    QCOMPARE(f->comboItems(), QStringList({"1", "50", "300"}));
    QCOMPARE(f->statusIds(), QStringList({"1", "50", "300"}));
    QCOMPARE(f->ui()->table_vlan_settings->columnCount(), 3);
    QCOMPARE(f->ui()->table_vlan_settings->horizontalHeaderItem(1)->text(), QStringLiteral("VLAN 50"));
    QCOMPARE(f->page()->deleteListDelegate()->itemList(), QStringList({"1", "50", "300"}));
    QCOMPARE(f->ui()->table_vlan_status->maximumHeight(), 26 + 3 * 24);

    // Values of the remaining VLANs still reach their own rows.
    QVERIFY(f->deliverNumber(SwVlanFixture::vlanDevice(300), QStringLiteral("static_row_status"), 1));
    QCOMPARE(f->outstandingReads(SwVlanFixture::vlanDevice(300), QStringLiteral("static_name")), 1);
    QVERIFY(f->deliverBytes(SwVlanFixture::vlanDevice(300), QStringLiteral("static_name"),
                            QByteArray("far\0x", 5)));
    QCOMPARE(f->terminal->model().vlans.value(300).name, QStringLiteral("far"));
    QCOMPARE(f->terminal->model().vlans.value(50).name, QString());
    QCOMPARE(f->ui()->table_vlan_status->item(2, 1)->text(), QStringLiteral("far"));
    QCOMPARE(f->ui()->table_vlan_status->item(1, 1)->text(), QString());
}

void TstBcm56xPlugin::portBeyondTheSwitchIsIgnored()
{
    QVERIFY(f->db()->addDevice(QStringLiteral("switch_port_VLAN_table"), 30, 0, -1, Vexo::PROTOCOL_NATIVE,
                               QString()));
    QVERIFY(f->host.log.texts('w')
                .join(QLatin1Char('\n'))
                .contains(QStringLiteral("switch_port_VLAN_table_001E")));
    QCOMPARE(f->outstandingReads(QStringLiteral("switch_port_VLAN_table_001E"), QStringLiteral("pvid")), 0);
    QCOMPARE(f->db()->systemDeviceMessageParsing("switch_port_VLAN_table-001E"), 2);
    for (const bcm56x::PortVlanTableBlock& p : f->terminal->model().ports)
        QVERIFY(p.adapter);
}

void TstBcm56xPlugin::reannouncedVlanIsListedOnce()
{
    QSignalSpy names(f->terminal, &Bcm56xPlugin::signalVlanNameChanged);
    f->terminal->slotSocketConnected(0);
    QCOMPARE(f->comboItems(), QStringList({"1", "100"}));
    QCOMPARE(f->statusIds(), QStringList({"1", "100"}));
    QCOMPARE(f->ui()->table_vlan_settings->columnCount(), 2);
    // The replaced block starts over; one arrival is handled once.
    QCOMPARE(f->terminal->model().vlans.value(100).membersText, QByteArray());
    QVERIFY(f->deliverNumber(SwVlanFixture::vlanDevice(100), QStringLiteral("static_row_status"), 1));
    QVERIFY(f->deliverBytes(SwVlanFixture::vlanDevice(100), QStringLiteral("static_name"), "again"));
    QCOMPARE(names.count(), 1);
}

void TstBcm56xPlugin::destroyStatusRemovesTheDevice_data()
{
    QTest::addColumn<int>("vlan");
    QTest::addColumn<QByteArray>("command");
    QTest::newRow("100") << 100 << QByteArray("switch_VLAN_static_table-0064");
    QTest::newRow("4093") << 4093 << QByteArray("switch_VLAN_static_table-0FFD");
}

void TstBcm56xPlugin::destroyStatusRemovesTheDevice()
{
    QFETCH(int, vlan);
    QFETCH(QByteArray, command);
    if (!f->db()->findDevice(SwVlanFixture::vlanDevice(vlan)))
        QVERIFY(f->db()->addDevice(QStringLiteral("switch_VLAN_static_table"), vlan & 0xff, vlan >> 8, -1,
                                   Vexo::PROTOCOL_NATIVE, QString()));
    QVERIFY(f->terminal->model().vlans.contains(vlan));
    QVERIFY(f->deliverNumber(SwVlanFixture::vlanDevice(vlan), QStringLiteral("static_row_status"), 6));
    const auto writes = f->pendingWrites(QStringLiteral("SERVICE_0000"), QStringLiteral("root"));
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes.first()->m_baBytes, command);
    QVERIFY(f->terminal->model().vlans.contains(vlan));

    // The kernel removes the device at its next tick, and the VLAN leaves the model and the page.
    QVERIFY(f->host.tickUntil([&] { return !f->db()->findDevice(SwVlanFixture::vlanDevice(vlan)); }));
    QVERIFY(!f->terminal->model().vlans.contains(vlan));
    QVERIFY(!f->comboItems().contains(QString::number(vlan)));
    QVERIFY(!f->statusIds().contains(QString::number(vlan)));
}

void TstBcm56xPlugin::missingRowIsCreated_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<int>("notice");
    QTest::addColumn<bool>("created");
    QTest::newRow("row status, no such row")
        << "static_row_status" << int(DbEntity::InvalidParamCode) << true;
    QTest::newRow("row status, timeout") << "static_row_status" << int(DbEntity::DeviceTimeout) << false;
    QTest::newRow("name, no such row") << "static_name" << int(DbEntity::InvalidParamCode) << false;
}

void TstBcm56xPlugin::missingRowIsCreated()
{
    QFETCH(QString, param);
    QFETCH(int, notice);
    QFETCH(bool, created);
    const QString dev = SwVlanFixture::vlanDevice(100);
    Device* d = f->db()->findDevice(dev);
    emit f->db()->signalError(d->deviceIndex(), f->paramIndex(dev, param), DbEntity::NotifyMessage(notice));
    const auto writes = f->pendingWrites(dev, param);
    QCOMPARE(writes.size(), created ? 1 : 0);
    if (created)
        QCOMPARE(writes.first()->m_ulValue, 4ul);
    QCOMPARE(f->pendingWriteCount(), created ? 1 : 0);
}

void TstBcm56xPlugin::maskOfWrongLengthIsReadAgain_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<int>("octets");
    QTest::newRow("members, 10") << "static_egress_ports" << 10;
    QTest::newRow("members, 12") << "static_egress_ports" << 12;
    QTest::newRow("untagged, 10") << "static_untagged_ports" << 10;
}

void TstBcm56xPlugin::maskOfWrongLengthIsReadAgain()
{
    QFETCH(QString, param);
    QFETCH(int, octets);
    const QString dev = SwVlanFixture::vlanDevice(100);
    const bcm56x::VlanBlock before = f->terminal->model().vlans.value(100);
    QSignalSpy changes(f->terminal, &Bcm56xPlugin::signalVlanDataChanged);
    // The switch itself keeps the mask of the wrong length: every answer brings it again.
    QVERIFY(f->db()->writeQuery(dev, param, QByteArray(octets, '\0'), QString(), true));
    QVERIFY(f->settle());
    Device* device = f->db()->findDevice(dev);
    const int index = device->getParam(param)->m_iInDeviceIndex;
    int arrivals = 0;
    QObject::connect(device, &Device::signalParamHasRead, f->terminal,
                     [&](int i, int, int, const ParamCore*) { arrivals += i == index ? 1 : 0; });
    QVERIFY(f->db()->readQuery(dev, param, 1, false));
    // Long enough for many more reads than the few that are made.
    f->host.tickUntil([] { return false; }, 200);
    QCOMPARE(arrivals, 4);
    QCOMPARE(f->outstandingReads(dev, param), 0);
    QCOMPARE(f->host.log.all().count(QStringLiteral("VLAN 100: ")), 1);
    const bcm56x::VlanBlock after = f->terminal->model().vlans.value(100);
    QCOMPARE(after.membersText, before.membersText);
    QCOMPARE(after.untaggedText, before.untaggedText);
    QCOMPARE(after.members[0], 1);
    QCOMPARE(after.untagged[0], 1);
    QCOMPARE(changes.count(), 0);
}

void TstBcm56xPlugin::maskRereadsStartAgainWithTheSession()
{
    const QString dev = SwVlanFixture::vlanDevice(100);
    const QString param = QStringLiteral("static_egress_ports");
    const QString warning = QStringLiteral("VLAN 100: ");
    QVERIFY(f->db()->writeQuery(dev, param, QByteArray(10, '\0'), QString(), true));
    QVERIFY(f->settle());
    QVERIFY(f->db()->readQuery(dev, param, 1, false));
    f->host.tickUntil([] { return false; }, 200);
    QCOMPARE(f->host.log.all().count(warning), 1);

    // The switch still keeps the short mask: the next session reads it again, and says so again.
    f->host.engine->disconnectFromHost();
    QVERIFY(f->host.tickUntil([&] { return !f->host.engine->isConnected(); }));
    f->host.engine->connectToHost();
    QVERIFY(QTest::qWaitFor([&] { return f->host.engine->isConnected(); }));
    QVERIFY(f->host.tickUntil([&] { return f->host.log.all().count(warning) == 2; }, 600));
    QCOMPARE(f->outstandingReads(dev, param), 0);
}

void TstBcm56xPlugin::maskBitsMapToPorts_data()
{
    QTest::addColumn<QByteArray>("mask");
    QTest::addColumn<QList<int>>("members");
    QTest::newRow("port 1") << QByteArray::fromHex("8000000000000000000000") << QList<int>{1};
    QTest::newRow("port 28") << QByteArray::fromHex("0000001000000000000000") << QList<int>{28};
    QTest::newRow("ports 8, 9 and beyond 28 ignored")
        << QByteArray::fromHex("01800000ffffffffffffff") << QList<int>{8, 9};
}

void TstBcm56xPlugin::maskBitsMapToPorts()
{
    QFETCH(QByteArray, mask);
    QFETCH(QList<int>, members);
    QVERIFY(f->deliverBytes(SwVlanFixture::vlanDevice(1), QStringLiteral("static_egress_ports"), mask));
    const bcm56x::VlanBlock block = f->terminal->model().vlans.value(1);
    QCOMPARE(block.membersText, mask.toHex());
    for (int p = 1; p <= 28; ++p) {
        QCOMPARE(block.members[p - 1], members.contains(p) ? 1 : 0);
        // VLAN 1 is selected: the page shows it.
        QCOMPARE(f->ui()->table_vlan_port_status->item(p, 1)->text(),
                 SwVlanFixture::tab(members.contains(p) ? "Include" : "Exclude"));
    }
}

void TstBcm56xPlugin::createAndGoRegistersTheRowAgain()
{
    const QString dev = SwVlanFixture::vlanDevice(100);
    const bcm56x::VlanBlock before = f->terminal->model().vlans.value(100);
    QVERIFY(f->deliverNumber(dev, QStringLiteral("static_row_status"), 4));
    const bcm56x::VlanBlock after = f->terminal->model().vlans.value(100);
    QCOMPARE(after.nameAgent, before.nameAgent);
    QCOMPARE(after.membersAgent, before.membersAgent);
    QCOMPARE(after.untaggedAgent, before.untaggedAgent);
    for (const char* p : {"static_name", "static_egress_ports", "static_untagged_ports"})
        QCOMPARE(f->outstandingReads(dev, QString::fromLatin1(p)), 1);
    // Another value is no row state to act on.
    QVERIFY(f->settle());
    QVERIFY(f->deliverNumber(dev, QStringLiteral("static_row_status"), 2));
    QCOMPARE(f->outstandingReads(dev, QStringLiteral("static_name")), 0);
    QCOMPARE(f->pendingWriteCount(), 0);
}

void TstBcm56xPlugin::agentClearEmptiesTheVlans()
{
    QVERIFY(f->deliverNumber(QStringLiteral("switch_agent_system_group_0000"),
                             QStringLiteral("agentClearVlan"), 0));
    QVERIFY(f->terminal->model().vlans.isEmpty());
    QCOMPARE(f->comboItems(), QStringList());
    QCOMPARE(f->ui()->table_vlan_status->rowCount(), 0);
    QCOMPARE(f->ui()->table_vlan_status->maximumHeight(), 26);
    QCOMPARE(f->ui()->table_vlan_settings->columnCount(), 0);
    QVERIFY(f->page()->deleteListDelegate()->itemList().isEmpty());
    // The configuration page shows no VLAN.
    QCOMPARE(f->ui()->table_vlan_name->item(0, 1)->text(), QString());
    QCOMPARE(f->ui()->table_vlan_port_status->item(7, 1)->text(), SwVlanFixture::tab("Undef"));
    QCOMPARE(f->ui()->table_vlan_port_status->item(7, 2)->text(), SwVlanFixture::tab("Undef"));
    // Later values of those VLANs are ignored.
    QVERIFY(f->deliverBytes(SwVlanFixture::vlanDevice(100), QStringLiteral("static_name"), "late"));
    QVERIFY(f->terminal->model().vlans.isEmpty());
    // agentSaveConfig is no clear.
    QVERIFY(f->db()->addDevice(QStringLiteral("switch_VLAN_static_table"), 7, 0, -1, Vexo::PROTOCOL_NATIVE,
                               QString()));
    QVERIFY(f->deliverNumber(QStringLiteral("switch_agent_system_group_0000"),
                             QStringLiteral("agentSaveConfig"), 1));
    QCOMPARE(f->terminal->model().vlans.keys(), QList<int>({7}));
}

void TstBcm56xPlugin::portRemovalClearsOnlyThatPort()
{
    QVERIFY(f->terminal->model().ports[27].adapter);
    QCOMPARE(f->db()->systemDeviceMessageParsing("switch_port_VLAN_table-001C"), 2);
    QVERIFY(!f->terminal->model().ports[27].adapter);
    QCOMPARE(f->terminal->model().ports[27].pvid, -1);
    QVERIFY(f->terminal->model().ports[26].adapter);
    QCOMPARE(f->terminal->model().ports[26].pvid, 1);
    // An edit of a port without a device is not marked and sends nothing.
    QTableWidget* t = f->ui()->table_port_config;
    t->item(28, 1)->setText(QStringLiteral("5"));
    f->page()->slotPortConfigDataChanged(t->model()->index(28, 1));
    QVERIFY(!t->item(28, 1)->font().bold());
    QCOMPARE(f->page()->pvidMask(), 0u);
}

void TstBcm56xPlugin::deleteWritesDestroy()
{
    f->ui()->table_vlan_delete->item(0, 1)->setText(QStringLiteral("100"));
    qobject_cast<QPushButton*>(f->ui()->table_vlan_delete->cellWidget(0, 2))->click();
    const auto writes = f->pendingWrites(SwVlanFixture::vlanDevice(100), QStringLiteral("static_row_status"));
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes.first()->m_ulValue, 6ul);
    // The row stays until the switch answers.
    QVERIFY(f->terminal->model().vlans.contains(100));

    // An empty delete cell, or a VLAN the model lacks, sends nothing.
    f->ui()->table_vlan_delete->item(0, 1)->setText(QString());
    qobject_cast<QPushButton*>(f->ui()->table_vlan_delete->cellWidget(0, 2))->click();
    f->ui()->table_vlan_delete->item(0, 1)->setText(QStringLiteral("55"));
    qobject_cast<QPushButton*>(f->ui()->table_vlan_delete->cellWidget(0, 2))->click();
    QCOMPARE(f->pendingWriteCount(), 1);
}

void TstBcm56xPlugin::resetAndSaveAskFirst_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("param");
    QTest::newRow("reset, yes") << false << int(QMessageBox::Yes) << "agentClearVlan";
    QTest::newRow("reset, no") << false << int(QMessageBox::No) << "agentClearVlan";
    QTest::newRow("save, yes") << true << int(QMessageBox::Yes) << "agentSaveConfig";
    QTest::newRow("save, no") << true << int(QMessageBox::No) << "agentSaveConfig";
}

void TstBcm56xPlugin::resetAndSaveAskFirst()
{
    QFETCH(bool, save);
    QFETCH(int, answer);
    QFETCH(QString, param);
    BoxCatcher catcher{QMessageBox::StandardButton(answer)};
    if (save)
        f->ui()->button_save_config->click();
    else
        qobject_cast<QPushButton*>(f->ui()->table_vlan_reset->cellWidget(0, 1))->click();
    QCOMPARE(catcher.titles, QStringList({save ? SwVlanFixture::tab("Save configuration")
                                               : SwVlanFixture::tab("Reset VLAN Configuration")}));
    const auto writes = f->pendingWrites(QStringLiteral("switch_agent_system_group_0000"), param);
    QCOMPARE(writes.size(), answer == QMessageBox::Yes ? 1 : 0);
    if (!writes.isEmpty())
        QCOMPARE(writes.first()->m_ulValue, 1ul);
    QCOMPARE(f->pendingWriteCount(), int(writes.size()));
}

void TstBcm56xPlugin::writesByNameNeedAConnection()
{
    f->host.engine->disconnectFromHost();
    QVERIFY(f->host.tickUntil([&] { return !f->host.engine->isConnected(); }));
    BoxCatcher catcher;
    NameBasedBufferItem a{QStringLiteral("SERVICE_0000"), QStringLiteral("root"),
                          QVariant(QStringLiteral("x"))};
    NameBasedBufferItem b{SwVlanFixture::portDevice(1), QStringLiteral("pvid"), QVariant(7u)};
    emit f->page()->signalWriteParamGroupByName({a, b});
    QCOMPARE(catcher.texts, QStringList({SwVlanFixture::plug("No connection to server")}));
    QCOMPARE(catcher.titles, QStringList({SwVlanFixture::plug("Writing error")}));
    emit f->page()->signalWriteParamByName(a);
    QCOMPARE(catcher.texts.size(), 2);
    QCOMPARE(f->pendingWriteCount(), 0);
}

void TstBcm56xPlugin::disconnectEmptiesModelAndPage()
{
    f->host.engine->disconnectFromHost();
    QVERIFY(f->host.tickUntil([&] { return !f->host.engine->isConnected(); }));
    QVERIFY(f->terminal->model().vlans.isEmpty());
    QVERIFY(!f->terminal->model().ports[0].adapter);
    QVERIFY(f->terminal->model().agent.adapter);
    QVERIFY(f->terminal->model().broker);
    QCOMPARE(f->comboItems(), QStringList());
    QCOMPARE(f->ui()->table_vlan_status->rowCount(), 0);
}

QTEST_MAIN(TstBcm56xPlugin)
#include "tst_bcm56xplugin.moc"
