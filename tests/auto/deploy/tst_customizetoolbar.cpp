#include "customizetoolbar.h"
#include "enginebox.h"
#include "log.h"
#include "mainwindow.h"
#include "share.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

// The tool bar dialog on a real main window, and its result across window lifetimes.
class tst_CustomizeToolBar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void roundTrip();
    void restoreDefaultsThenCancel();
    void moveEdges();
    void separatorsNamedByRow();

private:
    QTemporaryDir m_config;
    QTemporaryDir m_out;
};

namespace
{
QToolBar* toolBar(MainWindow& window)
{
    return window.findChild<QToolBar*>(QStringLiteral("toolBar"));
}

QStringList toolBarTexts(MainWindow& window)
{
    QStringList texts;
    for (QAction* action : toolBar(window)->actions())
        texts << action->text().remove(QLatin1Char('&'));
    return texts;
}

QStringList rows(QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Makes the row of that text in the left list current and adds it.
void addRow(CustomizeToolBar& dialog, const QString& text)
{
    auto* all = dialog.findChild<QListWidget*>(QStringLiteral("lwAllTools"));
    const QList<QListWidgetItem*> found = all->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    all->setCurrentItem(found.first());
    dialog.findChild<QToolButton*>(QStringLiteral("tbAddTool"))->click();
}

void press(CustomizeToolBar& dialog, QDialogButtonBox::StandardButton which)
{
    dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which)->click();
}

QListWidget* custom(CustomizeToolBar& dialog)
{
    return dialog.findChild<QListWidget*>(QStringLiteral("lwCustomTools"));
}
} // namespace

void tst_CustomizeToolBar::initTestCase()
{
    QVERIFY(m_config.isValid() && m_out.isValid());
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    share::pLog = new Log(qApp);
    share::m_sXmlUserListPath = QStringLiteral(FIXTURE_DIR "/../../../resources/sample/xml_users");
    share::engineBox = new EngineBox(qApp);
    share::xmlHostGraphFile = m_out.filePath(QStringLiteral("host_graph.xml"));
    share::pluginsPath = m_out.path();
    share::isSingleMode = false;
}

void tst_CustomizeToolBar::roundTrip()
{
    QStringList expected;
    {
        MainWindow window;
        const QStringList initial = toolBarTexts(window);
        QVERIFY(initial.size() > 3);
        CustomizeToolBar dialog(&window);
        QCOMPARE(rows(custom(dialog)), initial);

        custom(dialog)->setCurrentRow(0);
        dialog.findChild<QToolButton*>(QStringLiteral("tbRemoveTool"))->click();
        addRow(dialog, QStringLiteral("-- splitter --"));
        addRow(dialog, QStringLiteral("Quit"));
        dialog.findChild<QRadioButton*>(QStringLiteral("rbTextBesideIcon"))->setChecked(true);
        press(dialog, QDialogButtonBox::Apply);

        expected = initial.mid(1) << QStringLiteral("-- splitter --") << QStringLiteral("Quit");
        QCOMPARE(toolBarTexts(window), expected);
        QCOMPARE(toolBar(window)->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        QVERIFY(toolBar(window)->actions().at(expected.size() - 2)->isSeparator());
        window.close();
    }
    MainWindow again;
    QCOMPARE(toolBarTexts(again), expected);
    QCOMPARE(toolBar(again)->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    CustomizeToolBar dialog(&again);
    QVERIFY(dialog.findChild<QRadioButton*>(QStringLiteral("rbTextBesideIcon"))->isChecked());

    // Leave the built-in tool bar for the other cases.
    press(dialog, QDialogButtonBox::RestoreDefaults);
    again.close();
}

void tst_CustomizeToolBar::restoreDefaultsThenCancel()
{
    MainWindow window;
    const QStringList initial = toolBarTexts(window);
    CustomizeToolBar dialog(&window);
    custom(dialog)->clear();
    dialog.findChild<QRadioButton*>(QStringLiteral("rbIconOnly"))->setChecked(true);
    press(dialog, QDialogButtonBox::Apply);
    QVERIFY(toolBarTexts(window).isEmpty());
    QCOMPARE(toolBar(window)->toolButtonStyle(), Qt::ToolButtonIconOnly);

    press(dialog, QDialogButtonBox::RestoreDefaults);
    press(dialog, QDialogButtonBox::Cancel);
    QCOMPARE(toolBarTexts(window), initial);
    QCOMPARE(rows(custom(dialog)), initial);
    QCOMPARE(toolBar(window)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QVERIFY(dialog.findChild<QRadioButton*>(QStringLiteral("rbTextUnderIcon"))->isChecked());
}

void tst_CustomizeToolBar::moveEdges()
{
    MainWindow window;
    CustomizeToolBar dialog(&window);
    QListWidget* list = custom(dialog);
    const QStringList before = rows(list);
    auto* up = dialog.findChild<QToolButton*>(QStringLiteral("tbUpTool"));
    auto* down = dialog.findChild<QToolButton*>(QStringLiteral("tbDownTool"));

    list->setCurrentRow(0);
    up->click();
    QCOMPARE(rows(list), before);
    list->setCurrentRow(list->count() - 1);
    down->click();
    QCOMPARE(rows(list), before);

    list->setCurrentRow(1);
    down->click();
    QCOMPARE(list->currentRow(), 2);
    QCOMPARE(list->item(2)->text(), before.at(1));
    QCOMPARE(list->item(1)->text(), before.at(2));
    up->click();
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(rows(list), before);
}

void tst_CustomizeToolBar::separatorsNamedByRow()
{
    MainWindow window;
    CustomizeToolBar dialog(&window);
    custom(dialog)->clear();
    for (const char* text : {"Quit", "Cascade", "-- splitter --", "Close", "Close All", "-- splitter --"})
        addRow(dialog, QLatin1String(text));
    press(dialog, QDialogButtonBox::Ok);
    const QList<QAction*> actions = toolBar(window)->actions();
    QCOMPARE(actions.size(), 6);
    QVERIFY(actions.at(2)->isSeparator() && actions.at(5)->isSeparator());
    QCOMPARE(actions.at(2)->objectName(), QStringLiteral("separator2"));
    QCOMPARE(actions.at(5)->objectName(), QStringLiteral("separator5"));
    QCOMPARE(actions.at(2)->parent(), &window);
}

QTEST_MAIN(tst_CustomizeToolBar)
#include "tst_customizetoolbar.moc"
