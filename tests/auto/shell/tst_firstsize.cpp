// The main window at its first start on a screen of 1600 x 1000, in Russian: every entry of the
// tool bar shows, none is pushed behind the extension button.

#include "clienttranslators.h"
#include "firstsizehost.h"
#include "firstsizescreen.h"

#include <QLocale>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

class tst_FirstSize : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        m_translators = std::make_unique<ClientTranslators>(qApp);
        FirstSizeHost::prepare();
    }
    void toolBarShowsWhole_data()
    {
        QTest::addColumn<bool>("networkDock");
        QTest::newRow("network dock") << true;
        QTest::newRow("no dock") << false;
    }
    void toolBarShowsWhole()
    {
        QFETCH(bool, networkDock);
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1600, 1000));
        FirstSizeHost host(new QWidget, networkDock);
        QVERIFY2(host.exposed, "the main window was never exposed");
        MainWindow* window = host.window.get();
        QCOMPARE(window->height(), 666);
        QVERIFY(window->width() >= 1066 && window->width() <= 1600);
        auto* bar = window->findChild<QToolBar*>(QStringLiteral("toolBar"));
        QVERIFY(bar);
        auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbarext_button"));
        QVERIFY(!more || !more->isVisible());
        for (QAction* action : bar->actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            QWidget* button = bar->widgetForAction(action);
            QVERIFY2(button && button->isVisible(), qPrintable(action->text()));
            QVERIFY2(bar->rect().contains(button->geometry()), qPrintable(action->text()));
        }
    }

private:
    std::unique_ptr<ClientTranslators> m_translators;
};

VEXO_FIRST_SIZE_MAIN(tst_FirstSize)
#include "tst_firstsize.moc"
