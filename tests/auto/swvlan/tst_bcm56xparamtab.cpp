// The switch VLAN page on a model built by hand: the form it builds, its VLAN lists, what it
// sends for each command, and how edits are marked and cleared.
#include "adapter.h"
#include "bcm56xcomboboxdelegate.h"
#include "bcm56xparamtab.h"
#include "boxcatcher.h"
#include "ui_bcm56xform.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>

using namespace bcm56x;

Q_DECLARE_METATYPE(QList<bcm56x::IndexBasedBufferItem>)

class TstBcm56xParamTab : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formAfterSetup();
    void formKeepsAGivenName();
    void russianTexts();
    void vlanListsFollowTheModel();
    void deleteFindsTheComboItemByText();
    void createChecksTheId_data();
    void createChecksTheId();
    void maskSubmitSplicesTheReadText_data();
    void maskSubmitSplicesTheReadText();
    void submitOrderAndVlanOneName();
    void maskNotReadYetIsNotSent();
    void submitWithoutAdapterSendsNothing();
    void portSubmit();
    void typedPvidIsChecked_data();
    void typedPvidIsChecked();
    void arrivingValuesClearTheMarks();
    void interfacePage();

private:
    void addVlan(int id, const QByteArray& members = QByteArray(), const QByteArray& untagged = QByteArray());
    static void click(QTableWidget* bar) { qobject_cast<QPushButton*>(bar->cellWidget(0, 1))->click(); }
    static bool bold(QTableWidget* t, int r, int c) { return t->item(r, c)->font().bold(); }
    QList<IndexBasedBufferItem> lastGroup(const QSignalSpy& spy) const
    {
        return spy.last().first().value<QList<IndexBasedBufferItem>>();
    }

    QObject owner;
    Bcm56xParamBlock* model = nullptr;
    QWidget* holder = nullptr;
    Bcm56xParamTab* page = nullptr;
    Ui_Bcm56xForm* ui = nullptr;
};

void TstBcm56xParamTab::initTestCase()
{
    qRegisterMetaType<IndexBasedBufferItem>();
    qRegisterMetaType<NameBasedBufferItem>();
    qRegisterMetaType<QList<IndexBasedBufferItem>>();
}

void TstBcm56xParamTab::init()
{
    model = new Bcm56xParamBlock;
    holder = new QWidget;
    page = new Bcm56xParamTab(model, holder);
    ui = page->form();
}

void TstBcm56xParamTab::cleanup()
{
    delete holder;
    delete model;
    holder = nullptr;
    page = nullptr;
    model = nullptr;
}

void TstBcm56xParamTab::addVlan(int id, const QByteArray& members, const QByteArray& untagged)
{
    VlanBlock b;
    b.adapter =
        new Adapter(QStringLiteral("switch_VLAN_static_table_%1").arg(id, 4, 16, QLatin1Char('0')), &owner);
    b.rowStatusAgent = 4;
    b.nameAgent = 0;
    b.membersAgent = 1;
    b.untaggedAgent = 3;
    b.membersText = members;
    b.untaggedText = untagged;
    b.name = QStringLiteral("v%1").arg(id);
    for (int p = 0; p < PORT_COUNT; ++p) {
        b.members[p] = 1;
        b.untagged[p] = 0;
    }
    model->vlans.insert(id, b);
    page->addVlan(id);
}

void TstBcm56xParamTab::formAfterSetup()
{
    QCOMPARE(ui->stackedWidget->count(), 7);
    QCOMPARE(ui->stackedWidget->currentWidget(), ui->page_vlan_config);
    QCOMPARE(ui->cmb_vlan_id->count(), 1);
    QCOMPARE(ui->cmb_vlan_id->itemText(0), QStringLiteral("1"));
    QCOMPARE(ui->table_vlan_status->rowCount(), 0);
    QCOMPARE(ui->table_vlan_settings->columnCount(), 0);
    QCOMPARE(ui->table_interface_title->item(0, 0)->text(), QString());
    // The form sits on the terminal widget; the page widget stays empty.
    QCOMPARE(ui->stackedWidget->parentWidget(), holder);
    QCOMPARE(holder->objectName(), QStringLiteral("Bcm56xForm"));
    QVERIFY(!page->layout());

    for (QTableWidget* t : {ui->table_vlan_port_status, ui->table_port_config}) {
        QCOMPARE(t->rowCount(), 29);
        for (int r = 1; r <= 28; ++r)
            QCOMPARE(t->item(r, 0)->text(), QString::number(r));
        QCOMPARE(t->verticalHeaderItem(0)->text(), QStringLiteral("title"));
    }
    QCOMPARE(ui->table_vlan_port_status->item(0, 2)->flags(), Qt::ItemIsEnabled);
    QCOMPARE(ui->table_port_config->item(0, 2)->flags(), Qt::ItemIsEnabled);
    QVERIFY(ui->table_port_config->item(0, 1)->flags() & Qt::ItemIsEditable);
    QCOMPARE(ui->table_port_config->item(5, 2)->text(), QStringLiteral("-"));
    QVERIFY(ui->table_port_submit->editTriggers() & QAbstractItemView::DoubleClicked);
    QCOMPARE(ui->table_port_submit->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(ui->table_vlan_submit->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(ui->table_vlan_reset->selectionMode(), QAbstractItemView::NoSelection);

    QCOMPARE(ui->tree_widget_features->topLevelItem(0)->text(0), QStringLiteral("VLAN"));
    QCOMPARE(ui->tree_widget_features->topLevelItem(0)->childCount(), 5);
    QCOMPARE(ui->tree_widget_interfaces->topLevelItem(0)->childCount(), 24);
    QCOMPARE(ui->tree_widget_interfaces->topLevelItem(1)->child(3)->text(0), QStringLiteral("Interface_28"));
    QVERIFY(!ui->tree_widget_features->topLevelItem(0)->isExpanded());
    QVERIFY(!ui->tree_widget_interfaces->currentItem());

    // Feature items switch the stack; the group item does not.
    QTreeWidgetItem* vlan = ui->tree_widget_features->topLevelItem(0);
    emit ui->tree_widget_features->itemActivated(vlan->child(4), 0);
    QCOMPARE(ui->stackedWidget->currentWidget(), ui->page_reset_config);
    emit ui->tree_widget_features->itemActivated(vlan, 0);
    QCOMPARE(ui->stackedWidget->currentWidget(), ui->page_reset_config);
    emit ui->tree_widget_features->itemActivated(vlan->child(0), 0);
    QCOMPARE(ui->stackedWidget->currentWidget(), ui->page_vlan_create_delete);
}

void TstBcm56xParamTab::formKeepsAGivenName()
{
    QWidget w;
    w.setObjectName(QStringLiteral("mine"));
    Ui_Bcm56xForm form;
    form.setupUi(&w);
    QCOMPARE(w.objectName(), QStringLiteral("mine"));
    QCOMPARE(w.size(), QSize(767, 730));
}

void TstBcm56xParamTab::russianTexts()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/i18n/translations/vexo_bcm56x_plugin_ru")));
    QCoreApplication::installTranslator(&translator);
    QWidget w;
    Bcm56xParamBlock m;
    Bcm56xParamTab p(&m, &w);
    Ui_Bcm56xForm* f = p.form();
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(f->tree_widget_features->headerItem()->text(0), QStringLiteral("Возможности"));
    QCOMPARE(f->tree_widget_features->topLevelItem(0)->text(0), QStringLiteral("VLAN"));
    QCOMPARE(f->tree_widget_interfaces->topLevelItem(0)->text(0), QStringLiteral("Downlink"));
    QCOMPARE(f->tree_widget_interfaces->topLevelItem(0)->child(0)->text(0), QStringLiteral("Interface_1"));
    QCOMPARE(f->table_vlan_status->horizontalHeaderItem(0)->text(), QStringLiteral("VLAN ID"));
    QCOMPARE(f->table_vlan_port_status->item(4, 0)->text(), QStringLiteral("4"));
    // Ports whose VLAN membership was never read say so.
    for (int r = 1; r <= 28; ++r) {
        QCOMPARE(f->table_vlan_port_status->item(r, 1)->text(), QStringLiteral("Неопр"));
        QCOMPARE(f->table_vlan_port_status->item(r, 2)->text(), QStringLiteral("Неопр"));
    }
    // The form's and the page's words for the same values agree.
    QCOMPARE(f->table_vlan_select_all->item(1, 0)->text(), QStringLiteral("Включен"));
    QCOMPARE(f->table_vlan_select_all->item(1, 1)->text(), QStringLiteral("Нетэгированный"));
    QCOMPARE(p.participationText(ParticipationInclude), QStringLiteral("Включен"));
    QCOMPARE(p.egressRuleText(EgressUntagged), QStringLiteral("Нетэгированный"));
    QCOMPARE(p.participationText(ParticipationUndef), QStringLiteral("Неопр"));
    QCOMPARE(f->label_3->text(), QStringLiteral("Использование этой функции приведет к сбросу всех\n"
                                                "VLAN-параметров в их значения по умолчанию"));
    QCOMPARE(f->button_save_config->text(), QStringLiteral("Сохранить настройки"));
    QCOMPARE(qobject_cast<QPushButton*>(f->table_vlan_submit->cellWidget(0, 1))->text(),
             QStringLiteral("Записать"));
}

void TstBcm56xParamTab::vlanListsFollowTheModel()
{
    addVlan(1);
    addVlan(300);
    addVlan(20);
    QStringList items;
    for (int i = 0; i < ui->cmb_vlan_id->count(); ++i)
        items << ui->cmb_vlan_id->itemText(i);
    QCOMPARE(items, QStringList({"1", "20", "300"}));
    QCOMPARE(ui->table_vlan_status->rowCount(), 3);
    QCOMPARE(ui->table_vlan_status->item(1, 0)->text(), QStringLiteral("20"));
    QCOMPARE(ui->table_vlan_status->item(1, 0)->background().color(), QColor(175, 175, 175));
    QVERIFY(ui->table_vlan_status->item(1, 0)->font().bold());
    QCOMPARE(ui->table_vlan_status->maximumHeight(), 26 + 3 * 24);
    QCOMPARE(ui->table_vlan_settings->horizontalHeaderItem(2)->text(), QStringLiteral("VLAN 300"));
    QCOMPARE(page->deleteListDelegate()->itemList(), QStringList({"1", "20", "300"}));

    // Announced again: replaced, not listed twice.
    addVlan(20);
    QCOMPARE(ui->cmb_vlan_id->count(), 3);
    QCOMPARE(ui->table_vlan_status->rowCount(), 3);
    QCOMPARE(ui->table_vlan_settings->columnCount(), 3);

    page->slotUpdateVlanNameFields(300);
    QCOMPARE(ui->table_vlan_status->item(2, 1)->text(), QStringLiteral("v300"));

    page->deleteVlan(20);
    model->vlans.remove(20);
    QCOMPARE(ui->cmb_vlan_id->count(), 2);
    QCOMPARE(ui->cmb_vlan_id->itemText(1), QStringLiteral("300"));
    QCOMPARE(ui->table_vlan_status->rowCount(), 2);
    QCOMPARE(ui->table_vlan_status->item(1, 0)->text(), QStringLiteral("300"));
    QCOMPARE(ui->table_vlan_settings->horizontalHeaderItem(1)->text(), QStringLiteral("VLAN 300"));
    QCOMPARE(page->deleteListDelegate()->itemList(), QStringList({"1", "300"}));
    QCOMPARE(ui->table_vlan_status->maximumHeight(), 26 + 2 * 24);
    // A VLAN the model does not hold changes nothing.
    page->deleteVlan(77);
    QCOMPARE(ui->cmb_vlan_id->count(), 2);

    page->slotClearVlan();
    QCOMPARE(ui->cmb_vlan_id->count(), 0);
    QCOMPARE(ui->table_vlan_status->rowCount(), 0);
    QCOMPARE(ui->table_vlan_status->minimumHeight(), 26);
    QCOMPARE(ui->table_vlan_settings->columnCount(), 0);
    QVERIFY(page->deleteListDelegate()->itemList().isEmpty());
}

void TstBcm56xParamTab::deleteFindsTheComboItemByText()
{
    // VLANs listed before VLAN 1 put the start item "1" after them.
    addVlan(5);
    addVlan(100);
    addVlan(1);
    QStringList items;
    for (int i = 0; i < ui->cmb_vlan_id->count(); ++i)
        items << ui->cmb_vlan_id->itemText(i);
    QCOMPARE(items, QStringList({"5", "100", "1"}));
    page->deleteVlan(1);
    items.clear();
    for (int i = 0; i < ui->cmb_vlan_id->count(); ++i)
        items << ui->cmb_vlan_id->itemText(i);
    QCOMPARE(items, QStringList({"5", "100"}));
}

void TstBcm56xParamTab::createChecksTheId_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("command");
    QTest::newRow("empty") << ""
                           << "Incorrect VLAN ID"
                           << "";
    QTest::newRow("text") << "abc"
                          << "Incorrect VLAN ID"
                          << "";
    QTest::newRow("1") << "1"
                       << "VLAN ID must be between 2 and 4093"
                       << "";
    QTest::newRow("4094") << "4094"
                          << "VLAN ID must be between 2 and 4093"
                          << "";
    QTest::newRow("listed") << "100"
                            << "This VLAN already exist"
                            << "";
    QTest::newRow("2") << "2"
                       << ""
                       << "snmp:switch_VLAN_static_table+0002,2";
    QTest::newRow("4093") << "4093"
                          << ""
                          << "snmp:switch_VLAN_static_table+0FFD,4093";
}

void TstBcm56xParamTab::createChecksTheId()
{
    QFETCH(QString, input);
    QFETCH(QString, message);
    QFETCH(QString, command);
    addVlan(100);
    QSignalSpy sent(page, &Bcm56xParamTab::signalWriteParamByName);
    BoxCatcher catcher;
    ui->table_vlan_create->item(0, 1)->setText(input);
    qobject_cast<QPushButton*>(ui->table_vlan_create->cellWidget(0, 2))->click();
    QCOMPARE(catcher.texts, message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(catcher.titles, QStringList({QStringLiteral("Creating VLAN")}));
    QCOMPARE(sent.count(), command.isEmpty() ? 0 : 1);
    if (!command.isEmpty()) {
        const auto item = sent.first().first().value<NameBasedBufferItem>();
        QCOMPARE(item.deviceName, QStringLiteral("SERVICE_0000"));
        QCOMPARE(item.paramName, QStringLiteral("root"));
        QCOMPARE(item.value.typeId(), int(QMetaType::QString));
        QCOMPARE(item.value.toString(), command);
    }
    QCOMPARE(ui->table_vlan_create->item(0, 1)->text(), input);
}

void TstBcm56xParamTab::maskSubmitSplicesTheReadText_data()
{
    QTest::addColumn<QStringList>("texts"); // column 1 of ports 1..28, or one text for all
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QByteArray>("sent");
    const QByteArray all("fffffff5abcdef01234567");
    QTest::newRow("all excluded") << QStringList{"Exclude"} << all << QByteArray("00000005abcdef01234567");
    QTest::newRow("all included") << QStringList{"Include"} << all << QByteArray("fffffff5abcdef01234567");
    // An unread port (3) and one whose text names nothing (4) stay as the switch has them.
    QStringList undef;
    for (int p = 1; p <= 28; ++p)
        undef << (p == 3 ? QStringLiteral("Undef") : p == 4 ? QString() : QStringLiteral("Exclude"));
    QTest::newRow("unread, was a member") << undef << all << QByteArray("30000005abcdef01234567");
    QTest::newRow("unread, was no member")
        << undef << QByteArray("0c000005abcdef01234567") << QByteArray("00000005abcdef01234567");
    QTest::newRow("unread, was port 3 only")
        << undef << QByteArray("20000005abcdef01234567") << QByteArray("20000005abcdef01234567");
}

void TstBcm56xParamTab::maskSubmitSplicesTheReadText()
{
    QFETCH(QStringList, texts);
    QFETCH(QByteArray, read);
    QFETCH(QByteArray, sent);
    addVlan(1);
    addVlan(100, read, "0000000000000000000000");
    ui->cmb_vlan_id->setCurrentIndex(1);
    QSignalSpy spy(page, &Bcm56xParamTab::signalWriteParamGroupByIndex);
    if (texts.size() == 1) {
        ui->table_vlan_select_all->item(1, 0)->setText(texts.first());
        page->slotSelectAllDataChanged(ui->table_vlan_select_all->model()->index(1, 0));
        QVERIFY(bold(ui->table_vlan_port_status, 17, 1));
    } else {
        for (int p = 1; p <= 28; ++p)
            ui->table_vlan_port_status->item(p, 1)->setText(texts.at(p - 1));
        page->slotPortStatusDataChanged(ui->table_vlan_port_status->model()->index(3, 1));
    }
    QVERIFY(page->participationChanged());
    click(ui->table_vlan_submit);
    QCOMPARE(spy.count(), 1);
    const auto items = lastGroup(spy);
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().adapter, model->vlans.value(100).adapter);
    QCOMPARE(items.first().agentIndex, 1);
    QCOMPARE(items.first().value.typeId(), int(QMetaType::QByteArray));
    QCOMPARE(items.first().value.toByteArray().toHex(), sent);
    QVERIFY(!page->participationChanged());
    // The mark stays until the switch's value is shown.
    QVERIFY(bold(ui->table_vlan_port_status, 3, 1));
}

void TstBcm56xParamTab::submitOrderAndVlanOneName()
{
    addVlan(1, "fffffff000000000000000", "0000000000000000000000");
    QSignalSpy spy(page, &Bcm56xParamTab::signalWriteParamGroupByIndex);
    // VLAN 1 keeps its name: a warning and nothing sent, the edit stays marked.
    {
        BoxCatcher catcher;
        ui->table_vlan_name->item(0, 1)->setText(QStringLiteral("renamed"));
        page->slotVlanNameChanged(ui->table_vlan_name->model()->index(0, 1));
        click(ui->table_vlan_submit);
        QCOMPARE(catcher.titles, QStringList({QStringLiteral("Wrong name")}));
        QCOMPARE(catcher.texts, QStringList({QStringLiteral("You can't change name of the 1 vlan")}));
    }
    QCOMPARE(spy.count(), 0);
    QVERIFY(page->nameChanged());

    addVlan(100, "fffffff000000000000000", "0000000000000000000000");
    ui->cmb_vlan_id->setCurrentIndex(1);
    QVERIFY(!page->nameChanged());
    ui->table_vlan_name->item(0, 1)->setText(QStringLiteral("office"));
    page->slotVlanNameChanged(ui->table_vlan_name->model()->index(0, 1));
    ui->table_vlan_port_status->item(2, 2)->setText(QStringLiteral("Untagged"));
    page->slotPortStatusDataChanged(ui->table_vlan_port_status->model()->index(2, 2));
    ui->table_vlan_port_status->item(2, 1)->setText(QStringLiteral("Exclude"));
    page->slotPortStatusDataChanged(ui->table_vlan_port_status->model()->index(2, 1));
    click(ui->table_vlan_submit);
    QCOMPARE(spy.count(), 1);
    const auto items = lastGroup(spy);
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(0).agentIndex, 1);
    QCOMPARE(items.at(0).value.toByteArray().toHex(), QByteArray("bffffff000000000000000"));
    QCOMPARE(items.at(1).agentIndex, 3);
    QCOMPARE(items.at(1).value.toByteArray().toHex(), QByteArray("4000000000000000000000"));
    QCOMPARE(items.at(2).agentIndex, 0);
    QCOMPARE(items.at(2).value.typeId(), int(QMetaType::QString));
    QCOMPARE(items.at(2).value.toString(), QStringLiteral("office"));
    QVERIFY(!page->nameChanged() && !page->taggingChanged() && !page->participationChanged());
    QVERIFY(bold(ui->table_vlan_name, 0, 1));
}

void TstBcm56xParamTab::maskNotReadYetIsNotSent()
{
    addVlan(100);
    ui->cmb_vlan_id->setCurrentIndex(0);
    QCOMPARE(ui->cmb_vlan_id->currentText(), QStringLiteral("100"));
    QSignalSpy spy(page, &Bcm56xParamTab::signalWriteParamGroupByIndex);
    page->slotPortStatusDataChanged(ui->table_vlan_port_status->model()->index(4, 1));
    BoxCatcher boxes;
    click(ui->table_vlan_submit);
    QCOMPARE(spy.count(), 0);
    QVERIFY(page->participationChanged());
    // The user is told in the page's words, not only the log.
    QCOMPARE(boxes.titles, QStringList{Bcm56xParamTab::tr("VLAN not changed")});
    QVERIFY(boxes.texts.value(0).contains(Bcm56xParamTab::tr("the member ports")));
}

void TstBcm56xParamTab::submitWithoutAdapterSendsNothing()
{
    addVlan(100, "fffffff000000000000000", "0000000000000000000000");
    model->vlans[100].adapter = nullptr;
    ui->cmb_vlan_id->setCurrentIndex(0);
    QSignalSpy spy(page, &Bcm56xParamTab::signalWriteParamGroupByIndex);
    page->slotPortStatusDataChanged(ui->table_vlan_port_status->model()->index(4, 1));
    click(ui->table_vlan_submit);
    QCOMPARE(spy.count(), 0);
    QVERIFY(page->participationChanged());
}

void TstBcm56xParamTab::portSubmit()
{
    auto* a3 = new Adapter(QStringLiteral("switch_port_VLAN_table_0003"), &owner);
    auto* a4 = new Adapter(QStringLiteral("switch_port_VLAN_table_0004"), &owner);
    model->ports[2] = PortVlanTableBlock();
    model->ports[2].adapter = a3;
    model->ports[2].pvidAgent = 0;
    model->ports[2].acceptFrameAgent = 1;
    model->ports[2].ingressFilterAgent = 2;
    model->ports[3] = model->ports[2];
    model->ports[3].adapter = a4;
    QTableWidget* t = ui->table_port_config;
    const auto edit = [&](int row, int column, const QString& text) {
        t->item(row, column)->setText(text);
        page->slotPortConfigDataChanged(t->model()->index(row, column));
    };
    edit(3, 1, QStringLiteral("-5"));
    edit(3, 2, QStringLiteral("Undef"));
    edit(4, 1, QStringLiteral("200"));
    edit(4, 3, QStringLiteral("Admit Untagged"));
    edit(5, 1, QStringLiteral("9")); // no device behind port 5
    QVERIFY(bold(t, 3, 1) && bold(t, 4, 3));
    QVERIFY(!bold(t, 5, 1));
    QCOMPARE(page->pvidMask(), 0x0cu);
    QSignalSpy spy(page, &Bcm56xParamTab::signalWriteParamGroupByIndex);
    click(ui->table_port_submit);
    QCOMPARE(spy.count(), 1);
    const auto items = lastGroup(spy);
    // Port 3's "Undef" filter is no value: -1 never goes out.
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0).adapter, a4);
    QCOMPARE(items.at(0).agentIndex, 0);
    QCOMPARE(items.at(0).value.typeId(), int(QMetaType::UInt));
    QCOMPARE(items.at(0).value.toUInt(), 200u);
    QCOMPARE(items.at(1).agentIndex, 1);
    QCOMPARE(items.at(1).value.toUInt(), 0u);
    // What went out loses its mark; port 3's -5 and "Undef" did not go out and stay marked.
    QCOMPARE(page->pvidMask(), 0x04u);
    QCOMPARE(page->acceptFrameMask(), 0u);
    QCOMPARE(page->ingressFilterMask(), 0x04u);
    QVERIFY(bold(t, 3, 1) && bold(t, 3, 2));
    QVERIFY(!bold(t, 4, 1) && !bold(t, 4, 3));

    // A refused PVID alone sends nothing and stays marked.
    edit(3, 1, QStringLiteral("x"));
    click(ui->table_port_submit);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(page->pvidMask(), 0x04u);
}

// The PVID cell typed with the keys: outside 1..4094 the rule is shown, the cell keeps its value
// and nothing is marked or sent; a good value is marked and goes out on submit.
void TstBcm56xParamTab::typedPvidIsChecked_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("too big") << "99999" << false;
    QTest::newRow("negative") << "-5" << false;
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("4095") << "4095" << false;
    QTest::newRow("letters") << "abc" << false;
    QTest::newRow("lowest") << "1" << true;
    QTest::newRow("highest") << "4094" << true;
}

void TstBcm56xParamTab::typedPvidIsChecked()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/i18n/translations/vexo_bcm56x_plugin_ru")));
    QCoreApplication::installTranslator(&translator);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    model->ports[2] = PortVlanTableBlock();
    model->ports[2].adapter = new Adapter(QStringLiteral("switch_port_VLAN_table_0003"), &owner);
    QTableWidget* t = ui->table_port_config;
    t->item(3, 1)->setText(QStringLiteral("7"));
    holder->resize(1200, 900);
    holder->show();
    const QModelIndex index = t->model()->index(3, 1);
    t->setCurrentIndex(index);
    t->edit(index);
    auto* edit = qobject_cast<QLineEdit*>(t->indexWidget(index));
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    BoxCatcher boxes;
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();
    QSignalSpy spy(page, &Bcm56xParamTab::signalWriteParamGroupByIndex);
    click(ui->table_port_submit);
    if (accepted) {
        QCOMPARE(t->item(3, 1)->text(), typed);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(lastGroup(spy).value(0).value.toUInt(), typed.toUInt());
        QVERIFY(boxes.texts.isEmpty());
    } else {
        QTRY_COMPARE(boxes.texts.size(), 1);
        QCOMPARE(boxes.texts.first(), QStringLiteral("PVID: введите целое число от 1 до 4094."));
        QCOMPARE(t->item(3, 1)->text(), QStringLiteral("7"));
        QCOMPARE(page->pvidMask(), 0u);
        QVERIFY(!bold(t, 3, 1));
        QCOMPARE(spy.count(), 0);
    }
    QCoreApplication::removeTranslator(&translator);
    QLocale::setDefault(QLocale::c());
}

void TstBcm56xParamTab::arrivingValuesClearTheMarks()
{
    addVlan(100, "fffffff000000000000000", "0000000000000000000000");
    ui->cmb_vlan_id->setCurrentIndex(0);
    model->ports[0].adapter = new Adapter(QStringLiteral("switch_port_VLAN_table_0001"), &owner);
    QTableWidget* t = ui->table_port_config;
    for (int c = 1; c <= 3; ++c) {
        t->item(1, c)->setText(QStringLiteral("x"));
        page->slotPortConfigDataChanged(t->model()->index(1, c));
        QVERIFY(bold(t, 1, c));
    }
    model->ports[0].pvid = 12;
    model->ports[0].acceptFrame = 0;
    model->ports[0].ingressFilter = 1;
    page->slotUpdatePortConfigFields(TagPvid, 1);
    page->slotUpdatePortConfigFields(TagAcceptFrame, 1);
    page->slotUpdatePortConfigFields(TagIngressFilter, 1);
    QCOMPARE(t->item(1, 1)->text(), QStringLiteral("12"));
    QCOMPARE(t->item(1, 2)->text(), QStringLiteral("Enable"));
    QCOMPARE(t->item(1, 3)->text(), QStringLiteral("Admit Untagged"));
    for (int c = 1; c <= 3; ++c)
        QVERIFY(!bold(t, 1, c));

    QTableWidget* s = ui->table_vlan_port_status;
    page->slotPortStatusDataChanged(s->model()->index(6, 1));
    page->slotPortStatusDataChanged(s->model()->index(6, 2));
    // Untagged only rewrites the egress column.
    page->slotUpdateVlanConfigFields(TagStaticUntaggedPorts, 100);
    QVERIFY(bold(s, 6, 1));
    QVERIFY(!bold(s, 6, 2));
    // Another VLAN's values leave the page alone.
    page->slotUpdateVlanConfigFields(TagStaticEgressPorts, 5);
    QVERIFY(bold(s, 6, 1));
    page->slotUpdateVlanConfigFields(TagStaticEgressPorts, 100);
    QVERIFY(!bold(s, 6, 1));
    QCOMPARE(s->item(6, 1)->text(), QStringLiteral("Include"));
    QCOMPARE(s->item(6, 2)->text(), QStringLiteral("Tagged"));
}

void TstBcm56xParamTab::interfacePage()
{
    addVlan(1);
    addVlan(100);
    model->vlans[100].members[1] = 0;
    model->vlans[100].untagged[1] = -1;
    model->ports[1].pvid = 100;
    model->ports[1].acceptFrame = 2;
    model->ports[1].ingressFilter = 1;
    QTreeWidgetItem* down = ui->tree_widget_interfaces->topLevelItem(0);
    emit ui->tree_widget_interfaces->itemActivated(down->child(1), 0);
    QCOMPARE(ui->stackedWidget->currentWidget(), ui->page_interface);
    QCOMPARE(ui->table_interface_title->item(0, 0)->text(), QStringLiteral("Interface_2"));
    QCOMPARE(ui->table_vlan_settings->item(0, 0)->text(), QStringLiteral("Include"));
    QCOMPARE(ui->table_vlan_settings->item(1, 0)->text(), QStringLiteral("Tagged"));
    QCOMPARE(ui->table_vlan_settings->item(0, 1)->text(), QStringLiteral("Exclude"));
    QCOMPARE(ui->table_vlan_settings->item(1, 1)->text(), QStringLiteral("Undef"));
    QCOMPARE(ui->label_ingress_rule->text(), QStringLiteral("100"));
    QCOMPARE(ui->label_accept_frames->text(), QStringLiteral("Admit Vlan Only"));
    QCOMPARE(ui->label_ingress_filter->text(), QStringLiteral("Enable"));
    // Unread port values.
    emit ui->tree_widget_interfaces->itemActivated(down->child(5), 0);
    QCOMPARE(ui->label_ingress_rule->text(), QStringLiteral("-1"));
    QCOMPARE(ui->label_accept_frames->text(), QStringLiteral("Undef"));
    // A group item names no port: the stack stays.
    ui->stackedWidget->setCurrentWidget(ui->page_vlan_status);
    emit ui->tree_widget_interfaces->itemActivated(down, 0);
    QCOMPARE(ui->stackedWidget->currentWidget(), ui->page_vlan_status);
}

QTEST_MAIN(TstBcm56xParamTab)
#include "tst_bcm56xparamtab.moc"
