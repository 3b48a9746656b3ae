// The options tree of the log viewer: radio items among check items.

#include "logpropertydelegate.h"
#include "treewidget.h"

#include <QSignalSpy>
#include <QTest>
#include <QTreeWidgetItem>

using namespace board;

class TstTreeWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void clickChoosesAndClearsSiblingsFirst();
    void clickOnChosenOrPartialChangesNothing();
    void clickOnTextChangesNothing();
    void labelsAreCaseSensitive();
    void keysChooseAsAClickDoes_data();
    void keysChooseAsAClickDoes();
    void paintsBothKinds();

private:
    QTreeWidgetItem* add(QTreeWidgetItem* parent, const QString& text, Qt::CheckState state);
    QPoint indicatorCentre(QTreeWidgetItem* item);
    void click(const QPoint& at);

    TreeWidget* tree = nullptr;
    QTreeWidgetItem* group = nullptr;
    QTreeWidgetItem* all = nullptr;
    QTreeWidgetItem* server = nullptr;
    QTreeWidgetItem* kernel = nullptr;
    QTreeWidgetItem* plain = nullptr;
};

QTreeWidgetItem* TstTreeWidget::add(QTreeWidgetItem* parent, const QString& text, Qt::CheckState state)
{
    QTreeWidgetItem* item = new QTreeWidgetItem(parent);
    item->setText(0, text);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, state);
    return item;
}

void TstTreeWidget::init()
{
    tree = new TreeWidget;
    tree->setColumnCount(1);
    tree->resize(400, 300);
    group = new QTreeWidgetItem(tree);
    group->setText(0, QStringLiteral("Показать сообщения"));
    all = add(group, QStringLiteral("Все"), Qt::Checked);
    server = add(group, QStringLiteral("Сервера"), Qt::Unchecked);
    kernel = add(group, QStringLiteral("Ядра"), Qt::Unchecked);
    plain = add(group, QStringLiteral("not a radio label"), Qt::Checked);
    tree->expandAll();
    tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(tree));
}

void TstTreeWidget::cleanup()
{
    delete tree;
    tree = nullptr;
}

QPoint TstTreeWidget::indicatorCentre(QTreeWidgetItem* item)
{
    const QModelIndex index = tree->indexFromItem(item);
    QStyleOptionViewItem option;
    option.initFrom(tree->viewport());
    option.rect = tree->visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    return tree->delegate->indicatorRect(option, index, nullptr).center();
}

void TstTreeWidget::click(const QPoint& at)
{
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void TstTreeWidget::clickChoosesAndClearsSiblingsFirst()
{
    QSignalSpy changed(tree, &QTreeWidget::itemChanged);
    click(indicatorCentre(server));
    QCOMPARE(server->checkState(0), Qt::Checked);
    QCOMPARE(all->checkState(0), Qt::Unchecked);
    QCOMPARE(kernel->checkState(0), Qt::Unchecked);
    // A sibling that is no radio item is cleared as well.
    QCOMPARE(plain->checkState(0), Qt::Unchecked);
    // The cleared ones are reported before the chosen one.
    QVERIFY(changed.size() >= 2);
    QCOMPARE(changed.last().at(0).value<QTreeWidgetItem*>(), server);
    QCOMPARE(changed.first().at(0).value<QTreeWidgetItem*>(), all);
}

void TstTreeWidget::clickOnChosenOrPartialChangesNothing()
{
    QSignalSpy changed(tree, &QTreeWidget::itemChanged);
    click(indicatorCentre(all));
    QCOMPARE(all->checkState(0), Qt::Checked);
    QCOMPARE(plain->checkState(0), Qt::Checked);
    kernel->setCheckState(0, Qt::PartiallyChecked);
    changed.clear();
    click(indicatorCentre(kernel));
    QCOMPARE(kernel->checkState(0), Qt::PartiallyChecked);
    QCOMPARE(all->checkState(0), Qt::Checked);
    QCOMPARE(changed.size(), 0);
}

void TstTreeWidget::clickOnTextChangesNothing()
{
    const QRect row = tree->visualItemRect(server);
    click(QPoint(row.right() - 5, row.center().y()));
    QCOMPARE(server->checkState(0), Qt::Unchecked);
    QCOMPARE(all->checkState(0), Qt::Checked);
}

void TstTreeWidget::labelsAreCaseSensitive()
{
    QTreeWidgetItem* lookalike = add(group, QStringLiteral("все"), Qt::Unchecked);
    QVERIFY(!LogPropertyDelegate::isRadioItem(tree->indexFromItem(lookalike)));
    QVERIFY(LogPropertyDelegate::isRadioItem(tree->indexFromItem(all)));
    click(indicatorCentre(lookalike));
    // A check box: it toggles on its own, the radio group stays as it was.
    QCOMPARE(lookalike->checkState(0), Qt::Checked);
    QCOMPARE(all->checkState(0), Qt::Checked);
}

void TstTreeWidget::keysChooseAsAClickDoes_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("checked"); // the items checked afterwards
    QTest::newRow("space on the chosen one") << "all" << int(Qt::Key_Space) << "all plain";
    QTest::newRow("select on the chosen one") << "all" << int(Qt::Key_Select) << "all plain";
    QTest::newRow("space on another") << "server" << int(Qt::Key_Space) << "server";
    QTest::newRow("select on another") << "kernel" << int(Qt::Key_Select) << "kernel";
    QTest::newRow("space on a check item") << "plain" << int(Qt::Key_Space) << "all";
}

void TstTreeWidget::keysChooseAsAClickDoes()
{
    QFETCH(QString, current);
    QFETCH(int, key);
    QFETCH(QString, checked);
    const QMap<QString, QTreeWidgetItem*> items{{"all", all}, {"server", server}, {"kernel", kernel}, {"plain", plain}};
    tree->setCurrentItem(items.value(current));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key(key));
    QStringList got;
    for (auto it = items.constBegin(); it != items.constEnd(); ++it)
        if (it.value()->checkState(0) == Qt::Checked)
            got << it.key();
    QStringList want = checked.split(QLatin1Char(' '));
    want.sort();
    got.sort();
    QCOMPARE(got, want);
}

void TstTreeWidget::paintsBothKinds()
{
    server->setCheckState(0, Qt::Checked);
    const QImage shot = tree->grab().toImage();
    QVERIFY(!shot.isNull());
    QCOMPARE(itemWithRadiobutton().size(), 8);
}

QTEST_MAIN(TstTreeWidget)
#include "tst_treewidget.moc"
