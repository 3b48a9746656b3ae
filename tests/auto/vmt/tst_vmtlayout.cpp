// The DSLAM page at the window's first size, with and without the Network dock, in Russian: on
// the pages of the tree, no caption on top of another and none cut.

#include "firstsizehost.h"
#include "firstsizescreen.h"
#include "vmtfixture.h"
#include "ui_vmtform.h"
#include "vmt_plugin.h"
#include "vmtparamtab.h"

#include <QLocale>
#include <QStackedWidget>
#include <QTreeWidget>

using namespace vmt;

namespace
{
QString undefText()
{
    return QCoreApplication::translate("QObject", "UNDEF");
}
} // namespace

class tst_VmtLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        FirstSizeHost::prepare();
    }
    void cleanup() { share::isDebugMode = false; }
    // Every page of the tree shows in debug mode; the normal build hides some pages and columns,
    // which lays out the rest anew.
    void readsAtTheFirstSize_data()
    {
        QTest::addColumn<bool>("networkDock");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("debug");
        for (const bool dock : {true, false}) {
            for (const char* item : {"ATM3", "Context DSLAM", "uplink 0", "Profile MAC", "Profile PVC",
                                     "Profile VLAN", "Profile Port QoS", "DSLAM Bridge"})
                QTest::newRow(QByteArray(item) + (dock ? " dock" : " no dock"))
                    << dock << QString::fromLatin1(item) << true;
            for (const char* item : {"ATM3", "Context DSLAM", "uplink 0", "Profile VLAN", "Profile Port QoS",
                                     "DSLAM Bridge"})
                QTest::newRow(QByteArray(item) + (dock ? " dock" : " no dock") + " normal")
                    << dock << QString::fromLatin1(item) << false;
        }
    }
    void readsAtTheFirstSize()
    {
        QFETCH(bool, networkDock);
        QFETCH(QString, item);
        QFETCH(bool, debug);
        share::isDebugMode = debug;
        // The box's values in the cells.
        VmtFixture f;
        QVERIFY2(f.start(QStringLiteral("vmt@0-0;vmt_iface_dslambr@0-0;vmt_port_uplink@0-0;vmt_iface_atm@3-0;"
                                        "vmt_iface_aal5@0-0;vmt_profile_mac@0-1;vmt_profile_pvc@0-1;"
                                        "vmt_profile_vlan@0-1;vmt_profile_portqos@0-1")),
                 qPrintable(f.host.why()));
        VmtPlugin* page = f.makeTerminal();
        f.terminal = nullptr; // the console tab owns it
        // The normal build asks for no MAC profiles.
        QVERIFY(f.until([&] {
            if (debug)
                return !page->macMap().empty() && page->macMap().begin()->second.profile_mac_addr != undefText();
            return !page->vlanMap().empty() && page->vlanMap().begin()->second.profile_vlan_id != -1;
        }));
        FirstSizeHost host(page, networkDock);
        QVERIFY2(host.exposed, "the main window was never exposed");
        QTreeWidget* tree = page->paramTab()->form()->treeWidget;
        const QString text = QCoreApplication::translate("vmt::VmtParamTab", item.toLatin1().constData());
        const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY2(!found.isEmpty(), qPrintable(text));
        tree->setCurrentItem(found.first());
        QApplication::processEvents();
        QWidget* shown = page->paramTab()->form()->stackedWidget->currentWidget();
        QVERIFY2(firstsize::overlappingCaptions(shown).isEmpty(),
                 qPrintable(firstsize::overlappingCaptions(shown).join(QLatin1Char('\n'))));
        QVERIFY2(firstsize::cutCaptions(shown).isEmpty(),
                 qPrintable(firstsize::cutCaptions(shown).join(QLatin1Char('\n'))));
        // The texts in the cells show whole.
        QStringList cut;
        for (QTableWidget* t : shown->findChildren<QTableWidget*>()) {
            if (!t->isVisibleTo(shown))
                continue;
            for (int r = 0; r < t->rowCount(); ++r)
                for (int c = 0; c < t->columnCount(); ++c) {
                    const QTableWidgetItem* it = t->item(r, c);
                    if (!it || it->text().isEmpty() || t->isRowHidden(r))
                        continue;
                    // A spanning cell has the room of its columns on show.
                    int room = 0;
                    for (int k = c; k < c + qMax(1, t->columnSpan(r, c)) && k < t->columnCount(); ++k)
                        room += t->isColumnHidden(k) ? 0 : t->columnWidth(k);
                    if (room == 0)
                        continue;
                    const int need = QFontMetrics(it->font()).horizontalAdvance(it->text()) + 6;
                    if (room < need)
                        cut << QStringLiteral("%1(%2,%3) '%4' %5 of %6")
                                   .arg(t->objectName())
                                   .arg(r)
                                   .arg(c)
                                   .arg(it->text())
                                   .arg(room)
                                   .arg(need);
                }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }
};

VEXO_FIRST_SIZE_MAIN(tst_VmtLayout)
#include "tst_vmtlayout.moc"
