// The TDM-over-IP page at the window's first size, with and without the Network dock, in
// Russian: no two captions on top of each other, none cut, every table whole or scrolled.

#include "firstsizehost.h"
#include "firstsizescreen.h"
#include "tdmipparamtab.h"
#include "tdmipplugin.h"
#include "ui_tdmipform.h"

#include <QLocale>

using namespace tdmip;

class tst_TdmIpLayout : public QObject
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
        TdmIpPlugin prototype;
        auto* page = static_cast<TdmIpPlugin*>(prototype.cloneTerminal(nullptr));
        page->init();
        // The PTP section shows once the board's ptp device is there.
        page->paramTab()->form()->ptp_table_title->show();
        page->paramTab()->form()->ptp_table->show();
        FirstSizeHost host(page, networkDock);
        QVERIFY2(host.exposed, "the main window was never exposed");
        QCOMPARE(host.window->height(), 666);
        QVERIFY2(firstsize::overlappingCaptions(page).isEmpty(),
                 qPrintable(firstsize::overlappingCaptions(page).join(QLatin1Char('\n'))));
        QVERIFY2(firstsize::cutCaptions(page).isEmpty(),
                 qPrintable(firstsize::cutCaptions(page).join(QLatin1Char('\n'))));
        if (!qEnvironmentVariableIsEmpty("VEXO_LAYOUT_SCREENS"))
            host.window->grab().save(qEnvironmentVariable("VEXO_LAYOUT_SCREENS") +
                                     QStringLiteral("/tdmip_%1.png").arg(networkDock ? "dock" : "nodock"));
    }
};

VEXO_FIRST_SIZE_MAIN(tst_TdmIpLayout)
#include "tst_tdmiplayout.moc"
