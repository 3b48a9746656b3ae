// The main window at its first start on a screen of 1600 x 1000, in Russian: every entry of the
// tool bar shows, none is pushed behind the extension button, and the Network dock shows the
// titles of its tree's columns whole.

#include "clienttranslators.h"
#include "connectmanager.h"
#include "firstsizehost.h"
#include "firstsizescreen.h"
#include "hostgraph.h"
#include "nodeattr.h"

#include <QHeaderView>
#include <QLocale>
#include <QScopeGuard>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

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
        // The dock as a user first sees it: a folder with a host, its name a little longer than the
        // run command's.
        std::unique_ptr<HostGraph> graph;
        if (networkDock) {
            graph = std::make_unique<HostGraph>();
            graph->createFolder(100, 0, QStringLiteral("Узел связи"));
            // Made by hand: the graph's own factory wants the protocol plug-ins loaded.
            graph->m_listNodeAttrs.append(new NodeAttr(1, 100, QStringLiteral("brix7, стойка 2"), QStringLiteral("brix7"),
                                                       QStringLiteral("127.0.0.1"), QStringLiteral("vexo"), 45000,
                                                       graph.get()));
            share::hostGraph = graph.get();
        }
        const auto noGraph = qScopeGuard([] { share::hostGraph = nullptr; });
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
        if (!networkDock)
            return;
        auto* manager = window->findChild<ConnectManager*>();
        QVERIFY(manager);
        QTreeWidget* tree = manager->treeWidget();
        QVERIFY(!tree->findItems(QStringLiteral("brix7, стойка 2"), Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
        // Every shown column as wide as its title and its items want, all of them side by side.
        const QHeaderView* header = tree->header();
        const QAbstractItemView* view = tree;
        int wanted = 0;
        for (int i = 0; i < header->count(); ++i) {
            if (!header->isSectionHidden(i))
                wanted += qMax(header->sectionSizeHint(i), view->sizeHintForColumn(i));
        }
        QVERIFY2(wanted <= tree->viewport()->width(),
                 qPrintable(QStringLiteral("%1 wanted, %2 shown").arg(wanted).arg(tree->viewport()->width())));
    }

private:
    std::unique_ptr<ClientTranslators> m_translators;
};

VEXO_FIRST_SIZE_MAIN(tst_FirstSize)
#include "tst_firstsize.moc"
