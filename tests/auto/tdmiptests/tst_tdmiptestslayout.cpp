// The self-test page at the window's first size, with and without the Network dock, in Russian:
// no two captions on top of each other, none cut; the form keeps its height and scrolls.

#include "firstsizehost.h"
#include "firstsizescreen.h"
#include "tdmiptestsparamtab.h"
#include "tdmiptestsplugin.h"
#include "ui_tdmiptestsform.h"

#include <QLocale>

using namespace tdmiptests;

class tst_TdmIpTestsLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        FirstSizeHost::prepare();
    }
    void readsAtTheFirstSize_data()
    {
        QTest::addColumn<bool>("networkDock");
        QTest::newRow("network dock") << true;
        QTest::newRow("no dock") << false;
    }
    void readsAtTheFirstSize()
    {
        QFETCH(bool, networkDock);
        auto* page = new TdmIpTestsPlugin;
        page->init();
        // The PTP controls show once the board's ptp device is there.
        page->paramTab()->ui->ptp_setup_table->show();
        page->paramTab()->ui->log_pushButton->show();
        FirstSizeHost host(page, networkDock);
        QVERIFY2(host.exposed, "the main window was never exposed");
        QCOMPARE(host.window->height(), 666);
        QVERIFY2(firstsize::overlappingCaptions(page).isEmpty(),
                 qPrintable(firstsize::overlappingCaptions(page).join(QLatin1Char('\n'))));
        QVERIFY2(firstsize::cutCaptions(page).isEmpty(),
                 qPrintable(firstsize::cutCaptions(page).join(QLatin1Char('\n'))));
        QVERIFY(page->height() >= page->minimumSizeHint().height());
        if (!qEnvironmentVariableIsEmpty("VEXO_LAYOUT_SCREENS"))
            host.window->grab().save(qEnvironmentVariable("VEXO_LAYOUT_SCREENS") +
                                     QStringLiteral("/tdmiptests_%1.png").arg(networkDock ? "dock" : "nodock"));
    }
};

VEXO_FIRST_SIZE_MAIN(tst_TdmIpTestsLayout)
#include "tst_tdmiptestslayout.moc"
