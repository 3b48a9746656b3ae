// The interface terminal against the simulated switch: registration, values in their cells, the
// menus, editing and writing of the two settings, the alias, and the refusal after a disconnection.
#include "ifacesfixture.h"
#include "../swvlan/boxcatcher.h"

#include "adapter.h"
#include "bcm56xifacescomboboxdelegate.h"
#include "engine.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QInputDialog>
#include <memory>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

using namespace bcm56x_ifaces;

namespace
{

QString T(const char* text)
{
    return QCoreApplication::translate("bcm56x_ifaces::Bcm56xIfacesPlugin", text);
}

QAction* actionOf(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

bool isBold(QTableWidget* table, int row, int column)
{
    return table->item(row, column)->font().bold();
}

// Runs f once a modal dialog is up, from inside its event loop.
void onModal(const std::function<void(QWidget*)>& f)
{
    QTimer* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, f] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            f(w);
        }
    });
    timer->start();
}

// Runs f once a popup menu is up, from inside its event loop.
void onPopup(const std::function<void(QMenu*)>& f)
{
    QTimer* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, f] {
        if (QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            timer->stop();
            timer->deleteLater();
            f(menu);
        }
    });
    timer->start();
}

} // namespace

class TstBcm56xIfacesPlugin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pageWithoutConnection();
    void tablesFillFromTheNode();
    void highSpeedTexts_data();
    void highSpeedTexts();
    void aliasBecomesToolTip();
    void editedCellIsWrittenAndConfirmed();
    void writeRefusedAfterDisconnection();
    void cellsWithoutChoiceWriteNothing_data();
    void cellsWithoutChoiceWriteNothing();
    void titleMenus();
    void changeAlias();
    void aliasInTheNodesCodePage_data();
    void aliasInTheNodesCodePage();
    void selectingNumbersHighlightsColumns();
    void removalEarlierInTheListKeepsColumns();
    void writeToARemovedInterfaceIsRefused();
};

void TstBcm56xIfacesPlugin::initTestCase()
{
    // As the client runs; the page installs its own catalogue.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    if (!SimHost::available())
        QSKIP("the simulator or the native plug-in is not built");
}

void TstBcm56xIfacesPlugin::pageWithoutConnection()
{
    Bcm56xIfacesPlugin page;
    page.init();
    QCOMPARE(page.ifaceTitleTable()->item(0, 0)->text(), T("#Iface"));
    QCOMPARE(page.cfgTitleTable()->item(1, 0)->text(), T("Status trap"));
    QCOMPARE(page.statusTitleTable()->rowCount(), 16);
    QCOMPARE(page.statusTitleTable()->item(10, 0)->text(), T("In multicasat packets"));
    QCOMPARE(page.statusTitleTable()->item(2, 0)->text(), QStringLiteral("MTU"));
    QCOMPARE(page.ifaceNumberTable()->columnCount(), 28);
    QCOMPARE(page.ifaceNumberTable()->item(0, 27)->text(), QStringLiteral("28"));
    QCOMPARE(page.cfgTable()->rowCount(), 2);
    QCOMPARE(page.statusTable()->columnCount(), 28);
    for (int row = 0; row < 2; ++row) {
        QPushButton* button = page.saveButton(row);
        QVERIFY(button);
        QCOMPARE(button->objectName(), QString::number(row));
        // The plug-in carries its save icon: the button is not blank outside the client.
        QVERIFY(!button->icon().pixmap(16).isNull());
        QVERIFY(button->text().isEmpty());
        QVERIFY(!button->isEnabled());
        QCOMPARE(page.cfgTitleTable()->cellWidget(row, 1), button);
    }
    QCOMPARE(page.adminDelegate()->entries(), QStringList({T("up"), T("down")}));
    QCOMPARE(page.trapDelegate()->entries(), QStringList({T("enabled"), T("disabled")}));
    QVERIFY(!page.adminDelegate()->isAllowed());
    QVERIFY(!page.cfgAutoRead());
    QVERIFY(page.statusAutoRead());
    QCOMPARE(page.cfgTitleTable()->width(), page.statusTitleTable()->width());

    // No interface registered: both title menus offer only "Clear", which still empties the table.
    page.statusTable()->item(3, 3)->setText(QStringLiteral("x"));
    for (QTableWidget* title : {page.cfgTitleTable(), page.statusTitleTable()}) {
        QMenu* menu = page.createTitleMenu(title);
        QVERIFY(menu);
        QVERIFY(!actionOf(menu, T("Auto read"))->isEnabled());
        QVERIFY(!actionOf(menu, T("Update"))->isEnabled());
        QVERIFY(actionOf(menu, T("Clear"))->isEnabled());
        actionOf(menu, T("Clear"))->trigger();
        delete menu;
    }
    QCOMPARE(page.statusTable()->item(3, 3)->text(), QString());

    // A save button with nothing pending writes nothing and says nothing.
    page.saveButton(0)->setEnabled(true);
    page.saveButton(0)->click();
}

void TstBcm56xIfacesPlugin::tablesFillFromTheNode()
{
    IfacesFixture f;
    // Interface 0 and interface 256 (base tag 1) are no interfaces of the switch.
    QVERIFY2(f.start(3, QStringLiteral("eth_iface_table@0-0;eth_iface_table@0-1;eth_iface_extra_table@5-0")),
             qPrintable(f.host.why()));
    QVERIFY(f.host.waitForDevices(
        {"eth_iface_table_0000", "eth_iface_table_0100", "eth_iface_extra_table_0005"}));
    Bcm56xIfacesPlugin* page = f.makePage();
    QVERIFY(page->adminDelegate()->isAllowed());
    QVERIFY(page->trapDelegate()->isAllowed());
    QVERIFY(f.waitForValues(3));
    QVERIFY(f.host.tickUntil([&] { return !f.statusText(0, 5).isEmpty(); }));

    for (int i = 1; i <= 3; ++i) {
        QVERIFY(page->block().ifaces[i - 1].adapter);
        QVERIFY(page->block().extras[i - 1].adapter);
        QCOMPARE(f.statusText(0, i), QStringLiteral("ge"));
        QCOMPARE(f.statusText(1, i), QStringLiteral("up"));
        QCOMPARE(f.statusText(2, i), QStringLiteral("1518"));
        QCOMPARE(f.statusText(3, i), QStringLiteral("1G"));
        QCOMPARE(f.statusText(4, i), QStringLiteral("3"));
        QCOMPARE(f.statusText(8, i), QStringLiteral("18734522"));
        QCOMPARE(f.statusText(15, i), QStringLiteral("433"));
        // The settings show the words their lists offer.
        QCOMPARE(f.cfgText(0, i), T("up"));
        QCOMPARE(f.cfgText(1, i), T("enabled"));
    }
    // Interface 5 has only its extended device; 4 has none.
    QVERIFY(!page->block().ifaces[4].adapter);
    QVERIFY(page->block().extras[4].adapter);
    QCOMPARE(f.statusText(2, 5), QString());
    QCOMPARE(f.statusText(0, 4), QString());
    QCOMPARE(page->block().ifaces[27].adapter, nullptr);

    // Columns with values are fixed to their content; the others still share the width.
    QCOMPARE(page->fixedColumnMask(), quint32(0x17));
    QCOMPARE(page->statusTable()->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QCOMPARE(page->ifaceNumberTable()->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QCOMPARE(page->cfgTable()->horizontalHeader()->sectionResizeMode(3), QHeaderView::Stretch);
    QCOMPARE(page->ifaceNumberTable()->columnWidth(0), page->statusTable()->columnWidth(0));
    QCOMPARE(page->cfgTable()->columnWidth(0), page->statusTable()->columnWidth(0));

    // Periods of registration.
    QCOMPARE(f.period(f.tableDev(1), "mtu"), 35);
    QCOMPARE(f.period(f.tableDev(1), "oper_status"), 8);
    QCOMPARE(f.period(f.tableDev(2), "out_errors"), 60);
    QCOMPARE(f.period(f.tableDev(2), "admin_status"), 0);
    QCOMPARE(f.period(f.extraDev(3), "name"), 35);
    QCOMPARE(f.period(f.extraDev(3), "in_octets"), 60);
    QCOMPARE(f.period(f.extraDev(3), "high_speed"), 60);
    QCOMPARE(f.period(f.extraDev(3), "alias"), 35);
    QCOMPARE(f.period(f.extraDev(3), "link_up_down_trap_enable"), 0);
}

void TstBcm56xIfacesPlugin::highSpeedTexts_data()
{
    QTest::addColumn<uint>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("10") << 10u << "10M";
    QTest::newRow("100") << 100u << "100M";
    QTest::newRow("1000") << 1000u << "1G";
    QTest::newRow("10000") << 10000u << "10G";
    QTest::newRow("2500") << 2500u << "2500";
}

void TstBcm56xIfacesPlugin::highSpeedTexts()
{
    QFETCH(uint, value);
    QFETCH(QString, text);
    IfacesFixture f;
    QVERIFY2(f.start(2), qPrintable(f.host.why()));
    f.makePage();
    QVERIFY(f.waitForValues(2));
    QVERIFY(f.setNumber(f.extraDev(2), "high_speed", value));
    QCOMPARE(f.statusText(3, 2), text);
    QCOMPARE(f.statusText(3, 1), QStringLiteral("1G"));
}

void TstBcm56xIfacesPlugin::aliasBecomesToolTip()
{
    IfacesFixture f;
    QVERIFY2(f.start(3), qPrintable(f.host.why()));
    Bcm56xIfacesPlugin* page = f.makePage();
    QVERIFY(f.waitForValues(3));

    QVERIFY(f.setText(f.extraDev(2), "alias", "uplink A"));
    QCOMPARE(page->block().extras[1].aliasText, QStringLiteral("uplink A"));
    for (int row = 0; row < 16; ++row)
        QCOMPARE(page->statusTable()->item(row, 1)->toolTip(), QStringLiteral("uplink A"));
    QCOMPARE(page->cfgTable()->item(0, 1)->toolTip(), QStringLiteral("uplink A"));
    QCOMPARE(page->cfgTable()->item(1, 1)->toolTip(), QStringLiteral("uplink A"));
    QCOMPARE(page->statusTable()->item(0, 2)->toolTip(), QString());
    // The alias shows in no cell.
    QCOMPARE(f.statusText(0, 2), QStringLiteral("ge"));

    // An alias that looks like markup is shown as its text.
    QVERIFY(f.setText(f.extraDev(3), "alias", "<b>core</b>"));
    const QString tip = page->statusTable()->item(5, 2)->toolTip();
    QVERIFY2(tip.contains(QStringLiteral("&lt;b&gt;core&lt;/b&gt;")), qPrintable(tip));
    QVERIFY(!tip.contains(QStringLiteral("<b>")));
    QCOMPARE(page->block().extras[2].aliasText, QStringLiteral("<b>core</b>"));
}

void TstBcm56xIfacesPlugin::editedCellIsWrittenAndConfirmed()
{
    IfacesFixture f;
    QVERIFY2(f.start(3), qPrintable(f.host.why()));
    Bcm56xIfacesPlugin* page = f.makePage();
    QVERIFY(f.waitForValues(3));
    QTableWidget* cfg = page->cfgTable();

    auto choose = [&](int row, int column, int choice) {
        const QModelIndex index = cfg->model()->index(row, column);
        cfg->setCurrentIndex(index);
        cfg->edit(index);
        QComboBox* combo = qobject_cast<QComboBox*>(cfg->indexWidget(index));
        if (!combo)
            return false;
        combo->setCurrentIndex(choice);
        return true;
    };

    // The cells show the choices' words: choosing what a cell shows changes nothing.
    QVERIFY(f.host.tickUntil([&] { return f.cfgText(1, 1) == T("enabled"); }));
    QCOMPARE(f.cfgText(0, 1), QStringLiteral("Поднят"));
    QVERIFY(choose(0, 1, 0));
    QVERIFY(choose(1, 1, 0));
    QCOMPARE(page->pendingMask(0), quint32(0));
    QCOMPARE(page->pendingMask(1), quint32(0));
    QVERIFY(!isBold(cfg, 0, 1));
    QVERIFY(choose(0, 1, 1));
    QCOMPARE(page->pendingMask(0), quint32(0x2));
    // Choosing again what the cell now shows changes nothing.
    QVERIFY(choose(0, 1, 1));
    QVERIFY(choose(0, 2, 1));
    // Column 1 and 2 are interfaces 2 and 3.
    QCOMPARE(f.cfgText(0, 2), T("down"));
    QCOMPARE(f.cfgText(0, 3), T("down"));
    QCOMPARE(page->pendingMask(0), quint32(0x6));
    QVERIFY(isBold(cfg, 0, 1));
    QVERIFY(isBold(cfg, 0, 2));
    QVERIFY(!isBold(cfg, 0, 0));
    QVERIFY(page->saveButton(0)->isEnabled());
    QVERIFY(!page->saveButton(1)->isEnabled());
    QVERIFY(choose(1, 0, 1));
    QVERIFY(page->saveButton(1)->isEnabled());

    // The write goes out forced, with the value named by the (translated) choice.
    page->saveButton(0)->click();
    const WriteItem* write = f.pendingWrite(f.tableDev(2), "admin_status");
    QVERIFY(write);
    QCOMPARE(quint32(write->m_ulValue), 2u);
    QVERIFY(f.pendingWrite(f.tableDev(3), "admin_status"));
    QVERIFY(!f.pendingWrite(f.tableDev(1), "admin_status"));
    QVERIFY(f.flushWrites());
    // The mark stays until the node's value comes back.
    QVERIFY(isBold(cfg, 0, 1));
    QCOMPARE(page->pendingMask(0), quint32(0x6));

    // "Update" of the configuration titles reads both settings of every interface once.
    QMenu* menu = page->createTitleMenu(page->cfgTitleTable());
    QVERIFY(menu);
    QAction* update = actionOf(menu, T("Update"));
    QVERIFY(update->isEnabled());
    QVERIFY(!actionOf(menu, T("Auto read"))->isChecked());
    update->trigger();
    delete menu;
    QVERIFY(f.host.tickUntil([&] { return page->pendingMask(0) == 0 && page->pendingMask(1) == 0; }));
    QVERIFY(!isBold(cfg, 0, 1));
    QVERIFY(!isBold(cfg, 0, 2));
    QVERIFY(!page->saveButton(0)->isEnabled());
    QCOMPARE(f.cfgText(0, 2), T("down"));
    QCOMPARE(f.cfgText(0, 3), T("down"));
    QCOMPARE(f.cfgText(0, 1), T("up"));
    // The unwritten trap choice was replaced by the device's value.
    QCOMPARE(f.cfgText(1, 1), T("enabled"));
    QVERIFY(!page->saveButton(1)->isEnabled());
    QCOMPARE(f.nodeNumber(f.tableDev(2), "admin_status"), 2u);
    QCOMPARE(f.nodeNumber(f.tableDev(1), "admin_status"), 1u);

    // Trap generation through the second button.
    QVERIFY(choose(1, 2, 1));
    page->saveButton(1)->click();
    QVERIFY(f.flushWrites());
    QCOMPARE(f.nodeNumber(f.extraDev(3), "link_up_down_trap_enable"), 2u);
    QVERIFY(f.host.tickUntil([&] { return page->pendingMask(1) == 0; }));
    QCOMPARE(f.cfgText(1, 3), T("disabled"));
}

void TstBcm56xIfacesPlugin::writeRefusedAfterDisconnection()
{
    IfacesFixture f;
    QVERIFY2(f.start(7), qPrintable(f.host.why()));
    Bcm56xIfacesPlugin* page = f.makePage();
    QVERIFY(f.waitForValues(7));
    QTableWidget* cfg = page->cfgTable();
    for (int column : {1, 6}) {
        const QModelIndex index = cfg->model()->index(0, column);
        cfg->edit(index);
        QComboBox* combo = qobject_cast<QComboBox*>(cfg->indexWidget(index));
        QVERIFY(combo);
        combo->setCurrentIndex(1);
    }
    QCOMPARE(page->pendingMask(0), quint32(0x42));

    f.host.sim->kill();
    QVERIFY(f.host.tickUntil([&] { return !f.host.engine->isConnected(); }));
    QVERIFY(!page->block().ifaces[1].adapter);
    QVERIFY(!page->adminDelegate()->isAllowed());
    // Texts and marks stay.
    QCOMPARE(f.statusText(0, 3), QStringLiteral("ge"));
    QVERIFY(isBold(cfg, 0, 6));

    QString title, text;
    onModal([&](QWidget* w) {
        if (QMessageBox* box = qobject_cast<QMessageBox*>(w)) {
            title = box->windowTitle();
            text = box->text();
            QCOMPARE(box->icon(), QMessageBox::Critical);
        }
        w->close();
    });
    page->saveButton(0)->click();
    QCOMPARE(title, T("Writing error"));
    QCOMPARE(text, T("Unable to write param by the next interfaces:") + QStringLiteral(" 2 7\n") +
                       T("Reason: no connection with the host"));
    QCOMPARE(page->pendingMask(0), quint32(0x42));

    // A new connection restores the flags of registration.
    QMenu* menu = page->createTitleMenu(page->statusTitleTable());
    QVERIFY(menu);
    delete menu;
    page->slotSocketConnected(0);
    QVERIFY(page->statusAutoRead());
    QVERIFY(!page->cfgAutoRead());
    QVERIFY(page->adminDelegate()->isAllowed());
}

// A cell that names no choice (a value the node reports that is not offered, or a cell cleared
// after the choice) is neither blanked, marked nor written.
void TstBcm56xIfacesPlugin::cellsWithoutChoiceWriteNothing_data()
{
    QTest::addColumn<bool>("clearFirst");
    QTest::newRow("edit left by a click elsewhere") << false;
    QTest::newRow("chosen, then the table cleared") << true;
}

void TstBcm56xIfacesPlugin::cellsWithoutChoiceWriteNothing()
{
    QFETCH(bool, clearFirst);
    IfacesFixture f;
    QVERIFY2(f.start(2), qPrintable(f.host.why()));
    Bcm56xIfacesPlugin* page = f.makePage();
    QVERIFY(f.waitForValues(2));
    QVERIFY(f.setNumber(f.tableDev(2), "admin_status", 3));
    QVERIFY(f.host.tickUntil([&] { return f.cfgText(0, 2) == QStringLiteral("testing"); }));
    QApplication::setActiveWindow(page);
    QTableWidget* cfg = page->cfgTable();
    const QModelIndex index = cfg->model()->index(0, 1);
    cfg->setCurrentIndex(index);
    cfg->edit(index);
    QComboBox* combo = qobject_cast<QComboBox*>(cfg->indexWidget(index));
    QVERIFY(combo);
    if (clearFirst) {
        combo->setCurrentIndex(1);
        QCOMPARE(page->pendingMask(0), quint32(0x2));
        QMenu* menu = page->createTitleMenu(page->cfgTitleTable());
        actionOf(menu, T("Clear"))->trigger();
        delete menu;
        QCOMPARE(f.cfgText(0, 2), QString());
        page->saveButton(0)->click();
    } else {
        combo->setFocus();
        QVERIFY(combo->hasFocus());
        QTest::mouseClick(page->ifaceNumberTable()->viewport(), Qt::LeftButton);
        page->ifaceNumberTable()->setFocus();
        QVERIFY(!cfg->indexWidget(index));
        QCOMPARE(f.cfgText(0, 2), QStringLiteral("testing"));
        QCOMPARE(page->pendingMask(0), quint32(0));
        QVERIFY(!page->saveButton(0)->isEnabled());
    }
    QVERIFY(!f.pendingWrite(f.tableDev(2), "admin_status"));
    QCOMPARE(f.nodeNumber(f.tableDev(2), "admin_status"), 3u);
}

void TstBcm56xIfacesPlugin::titleMenus()
{
    IfacesFixture f;
    QVERIFY2(f.start(2), qPrintable(f.host.why()));
    Bcm56xIfacesPlugin* page = f.makePage();
    QVERIFY(f.waitForValues(2));

    QMenu* menu = page->createTitleMenu(page->statusTitleTable());
    QVERIFY(menu);
    QAction* autoRead = actionOf(menu, T("Auto read"));
    QVERIFY(autoRead->isCheckable());
    QVERIFY(autoRead->isChecked());
    QVERIFY(autoRead->isEnabled());
    QVERIFY(!actionOf(menu, T("Update"))->isEnabled());
    const ReadQueryBlock list = autoRead->data().value<ReadQueryBlock>();
    QCOMPARE(list.items.size(), 2 * (6 + 11));
    autoRead->trigger(); // off
    delete menu;
    QVERIFY(!page->statusAutoRead());
    for (const char* name : {"mtu", "oper_status", "in_discards", "out_errors"})
        QCOMPARE(f.period(f.tableDev(2), name), 0);
    for (const char* name : {"name", "in_octets", "out_bcast_pkts", "high_speed", "alias"})
        QCOMPARE(f.period(f.extraDev(1), name), 0);

    menu = page->createTitleMenu(page->statusTitleTable());
    QVERIFY(!actionOf(menu, T("Auto read"))->isChecked());
    QVERIFY(actionOf(menu, T("Update"))->isEnabled());
    actionOf(menu, T("Auto read"))->trigger(); // on again
    delete menu;
    QVERIFY(page->statusAutoRead());
    QCOMPARE(f.period(f.extraDev(2), "high_speed"), 35);
    QCOMPARE(f.period(f.tableDev(1), "oper_status"), 8);
    QCOMPARE(f.period(f.tableDev(1), "mtu"), 35);
    QCOMPARE(f.period(f.extraDev(2), "out_octets"), 60);

    // The configuration rows go on automatic reading at 35 s.
    menu = page->createTitleMenu(page->cfgTitleTable());
    QCOMPARE(actionOf(menu, T("Auto read"))->data().value<ReadQueryBlock>().items.size(), 4);
    actionOf(menu, T("Auto read"))->trigger();
    delete menu;
    QVERIFY(page->cfgAutoRead());
    QCOMPARE(f.period(f.tableDev(2), "admin_status"), 35);
    QCOMPARE(f.period(f.extraDev(2), "link_up_down_trap_enable"), 35);

    // "Clear" empties the texts only; they fill again as values arrive.
    QVERIFY(f.setText(f.extraDev(1), "alias", "wan"));
    menu = page->createTitleMenu(page->statusTitleTable());
    actionOf(menu, T("Clear"))->trigger();
    delete menu;
    for (int row = 0; row < 16; ++row)
        QCOMPARE(f.statusText(row, 1), QString());
    QCOMPARE(page->statusTable()->item(4, 0)->toolTip(), QStringLiteral("wan"));
    QCOMPARE(f.cfgText(0, 1), T("up"));
    QVERIFY(f.db()->readQuery(f.extraDev(1), QStringLiteral("name"), 1, true));
    QVERIFY(f.host.tickUntil([&] { return f.statusText(0, 1) == QStringLiteral("ge"); }));
}

void TstBcm56xIfacesPlugin::changeAlias()
{
    IfacesFixture f;
    QVERIFY2(f.start(2), qPrintable(f.host.why()));
    Bcm56xIfacesPlugin* page = f.makePage();
    QVERIFY(f.waitForValues(2));
    QVERIFY(f.setText(f.extraDev(2), "alias", "old"));

    QTableWidget* status = page->statusTable();
    const QRect cell = status->visualRect(status->model()->index(3, 1));
    QMenu* menu = page->createAliasMenu(status, cell.center());
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 1);
    QAction* change = menu->actions().first();
    QCOMPARE(change->text(), T("Change alias"));
    QCOMPARE(change->data().toInt(), 1);
    QVERIFY(!change->isIconVisibleInMenu());

    // No menu for an interface without devices, nor beside the last column.
    QVERIFY(!page->createAliasMenu(status, status->visualRect(status->model()->index(3, 4)).center()));
    QVERIFY(!page->createAliasMenu(page->cfgTable(), QPoint(-5, -5)));

    delete menu;

    // The user's way: right click on a data cell, pick the entry, confirm the dialog that it opens.
    QString title, label, initial;
    bool picked = false;
    onPopup([&](QMenu* shown) {
        QAction* entry = actionOf(shown, T("Change alias"));
        QVERIFY(entry);
        picked = true;
        onModal([&](QWidget* w) {
            if (QInputDialog* dialog = qobject_cast<QInputDialog*>(w)) {
                title = dialog->windowTitle();
                label = dialog->labelText();
                initial = dialog->textValue();
                dialog->setTextValue(QString());
                dialog->accept();
            } else {
                w->close();
            }
        });
        QTest::mouseClick(shown, Qt::LeftButton, {}, shown->actionGeometry(entry).center());
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, cell.center(), status->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(status->viewport(), &event);
    QVERIFY(picked);
    QVERIFY(!QApplication::activePopupWidget());
    // Events queued while the menu ran (its own deferred work included) find nothing freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCOMPARE(title, T("%1 interface").arg(2));
    QCOMPARE(label, T("Alias:"));
    QCOMPARE(initial, QStringLiteral("old"));
    // An empty alias is written as entered.
    const WriteItem* write = f.pendingWrite(f.extraDev(2), "alias");
    QVERIFY(write);
    QVERIFY(f.flushWrites());
    QVERIFY(f.readBack(f.extraDev(2), "alias", [](const ParamCore*) { return true; }));
    QVERIFY(f.host.tickUntil([&] { return page->block().extras[1].aliasText.isEmpty(); }));
    QCOMPARE(status->item(0, 1)->toolTip(), QString());
}

void TstBcm56xIfacesPlugin::aliasInTheNodesCodePage_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("atNode"); // empty: refused, the old alias stays
    QTest::newRow("Cyrillic") << QStringLiteral("Аплинк №1") << QByteArray("\xc0\xef\xeb\xe8\xed\xea \xb9" "1");
    QTest::newRow("beyond the code page") << QStringLiteral("up \u2603") << QByteArray();
}

// The alias typed in the dialog goes to the node in its code page, or is refused with a message
// and nothing is written.
void TstBcm56xIfacesPlugin::aliasInTheNodesCodePage()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, atNode);
    IfacesFixture f;
    QVERIFY2(f.start(2), qPrintable(f.host.why()));
    Bcm56xIfacesPlugin* page = f.makePage();
    QVERIFY(f.waitForValues(2));
    QVERIFY(f.setText(f.extraDev(2), "alias", "old"));
    QTableWidget* status = page->statusTable();
    std::unique_ptr<QMenu> menu(page->createAliasMenu(status, status->visualRect(status->model()->index(3, 1)).center()));
    QVERIFY(menu);
    QTranslator ru;
    QVERIFY(ru.load(QStringLiteral(":/i18n/translations/vexo_bcm56x_ifaces_plugin_ru")));
    QCoreApplication::installTranslator(&ru);
    BoxCatcher boxes;
    // A refusal opens the dialog again with what was typed; the user cancels it there.
    QString reopenedWith;
    std::function<void(QWidget*)> again = [&](QWidget* w) {
        if (auto* dialog = qobject_cast<QInputDialog*>(w)) {
            reopenedWith = dialog->textValue();
            dialog->reject();
        } else {
            onModal(again);
        }
    };
    onModal([&](QWidget* w) {
        if (auto* dialog = qobject_cast<QInputDialog*>(w)) {
            dialog->setTextValue(typed);
            if (atNode.isEmpty())
                onModal(again);
            dialog->accept();
        }
    });
    menu->actions().first()->trigger();
    QCoreApplication::processEvents();
    QCoreApplication::removeTranslator(&ru);
    const QString refusal = boxes.texts.join(QLatin1Char('\n'));
    if (atNode.isEmpty()) {
        QVERIFY(!refusal.isEmpty());
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("Ошибка")});
        QCOMPARE(reopenedWith, typed);
        QVERIFY(!f.pendingWrite(f.extraDev(2), "alias"));
        QVERIFY(f.readBack(f.extraDev(2), "alias", [](const ParamCore* c) { return c->readBytes.startsWith("old"); }));
        return;
    }
    QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
    QVERIFY(f.pendingWrite(f.extraDev(2), "alias"));
    QVERIFY(f.flushWrites());
    QVERIFY(f.readBack(f.extraDev(2), "alias", [&](const ParamCore* c) { return c->readBytes.startsWith(atNode); }));
    QVERIFY(f.host.tickUntil([&] { return page->block().extras[1].aliasText == typed; }));
}

void TstBcm56xIfacesPlugin::selectingNumbersHighlightsColumns()
{
    Bcm56xIfacesPlugin page;
    page.init();
    page.resize(1400, 800);
    page.show();
    QTableWidget* numbers = page.ifaceNumberTable();
    numbers->item(0, 2)->setSelected(true);
    numbers->item(0, 4)->setSelected(true);
    for (QTableWidget* table : {page.cfgTable(), page.statusTable()}) {
        QItemSelectionModel* sel = table->selectionModel();
        QVERIFY(sel->isColumnSelected(2, QModelIndex()));
        QVERIFY(sel->isColumnSelected(4, QModelIndex()));
        QVERIFY(!sel->isColumnSelected(3, QModelIndex()));
        QCOMPARE(table->selectionMode(), QAbstractItemView::NoSelection);
    }
    // A click in a data table selects nothing.
    QTableWidget* status = page.statusTable();
    QTest::mouseClick(status->viewport(), Qt::LeftButton, {},
                      status->visualRect(status->model()->index(1, 7)).center());
    QVERIFY(!status->selectionModel()->isSelected(status->model()->index(1, 7)));
}

void TstBcm56xIfacesPlugin::removalEarlierInTheListKeepsColumns()
{
    IfacesFixture f;
    QVERIFY2(f.start(4), qPrintable(f.host.why()));
    f.makePage();
    QVERIFY(f.waitForValues(4));
    // Removing interface 1's device moves every later device one place up the list.
    const int before = f.db()->findDevice(f.extraDev(3))->deviceIndex();
    QVERIFY(f.db()->writeQuery(QStringLiteral("SERVICE_0000"), QStringLiteral("root"),
                               QStringLiteral("eth_iface_table-0001"), true));
    QVERIFY(f.host.tickUntil([&] { return !f.db()->findDevice(f.tableDev(1)); }));
    QVERIFY(f.db()->findDevice(f.extraDev(3))->deviceIndex() < before);

    QVERIFY(f.setText(f.extraDev(3), "name", "ge-3"));
    QCOMPARE(f.statusText(0, 3), QStringLiteral("ge-3"));
    QCOMPARE(f.statusText(0, 4), QStringLiteral("ge"));
    QCOMPARE(f.statusText(0, 2), QStringLiteral("ge"));
    QVERIFY(f.setNumber(f.tableDev(4), "mtu", 9000));
    QCOMPARE(f.statusText(2, 4), QStringLiteral("9000"));
    QCOMPARE(f.statusText(2, 3), QStringLiteral("1518"));
}

void TstBcm56xIfacesPlugin::writeToARemovedInterfaceIsRefused()
{
    IfacesFixture f;
    QVERIFY2(f.start(3), qPrintable(f.host.why()));
    Bcm56xIfacesPlugin* page = f.makePage();
    QVERIFY(f.waitForValues(3));
    QTableWidget* cfg = page->cfgTable();
    QVERIFY(f.host.tickUntil([&] { return !f.cfgText(0, 0).isEmpty() && !f.cfgText(0, 2).isEmpty(); }));
    for (int column : {0, 2}) {
        const QModelIndex index = cfg->model()->index(0, column);
        cfg->setCurrentIndex(index);
        cfg->edit(index);
        QComboBox* combo = qobject_cast<QComboBox*>(cfg->indexWidget(index));
        QVERIFY(combo);
        combo->setCurrentIndex(1);
    }
    QCOMPARE(page->pendingMask(0), quint32(0x5));
    // The node removes interface 1's device; interface 3 stays.
    QVERIFY(f.db()->writeQuery(QStringLiteral("SERVICE_0000"), QStringLiteral("root"),
                               QStringLiteral("eth_iface_table-0001"), true));
    QVERIFY(f.host.tickUntil([&] { return !f.db()->findDevice(f.tableDev(1)); }));

    QString text;
    onModal([&](QWidget* w) {
        if (QMessageBox* box = qobject_cast<QMessageBox*>(w))
            text = box->text();
        w->close();
    });
    page->saveButton(0)->click();
    QCOMPARE(text, T("Unable to write param by the next interfaces:") + QStringLiteral(" 1\n"));
    QVERIFY(!page->block().ifaces[0].adapter);
    QVERIFY(f.flushWrites());
    QCOMPARE(f.nodeNumber(f.tableDev(3), "admin_status"), 2u);
}

QTEST_MAIN(TstBcm56xIfacesPlugin)
#include "tst_bcm56xifacesplugin.moc"
