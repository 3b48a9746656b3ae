// The switch page's cell delegates: region, choice and integer rules, and when they report a change.
#include "bcm56xcomboboxdelegate.h"
#include "bcm56xlineeditdelegate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>

using bcm56x::ComboBoxDelegate;
using bcm56x::LineEditDelegate;

class TstBcm56xDelegates : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void comboChoiceStoresAndSignals();
    void comboLeftWithoutChoice_data();
    void comboLeftWithoutChoice();
    void comboOutsideRegionHasNoEditor();
    void comboWithoutChoicesOffersTheCellText();
    void comboListEditing();
    void lineEditIntegerRule_data();
    void lineEditIntegerRule();
    void lineEditRegions();

private:
    QModelIndex cell(int row, int column) const { return table->model()->index(row, column); }
    QWidget* openEditor(QAbstractItemDelegate* delegate, int row, int column);

    QTableWidget* table = nullptr;
    QStringList choices{QStringLiteral("Exclude"), QStringLiteral("Include")};
};

void TstBcm56xDelegates::init()
{
    table = new QTableWidget(4, 3);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            table->setItem(r, c, new QTableWidgetItem(QStringLiteral("Undef")));
}

void TstBcm56xDelegates::cleanup()
{
    delete table;
    table = nullptr;
}

QWidget* TstBcm56xDelegates::openEditor(QAbstractItemDelegate* delegate, int row, int column)
{
    QWidget* editor = delegate->createEditor(table->viewport(), QStyleOptionViewItem(), cell(row, column));
    if (editor)
        delegate->setEditorData(editor, cell(row, column));
    return editor;
}

void TstBcm56xDelegates::comboChoiceStoresAndSignals()
{
    auto* d = new ComboBoxDelegate(choices, 1, 1, 3, 1, table);
    table->setItemDelegateForColumn(1, d);
    QSignalSpy changed(d, &ComboBoxDelegate::signalDelegateDataChanged);
    table->edit(cell(2, 1));
    auto* combo = qobject_cast<QComboBox*>(table->indexWidget(cell(2, 1)));
    QVERIFY(combo);
    // "Undef" is no choice: nothing current.
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->count(), 2);
    combo->setCurrentIndex(1);
    // The first choice commits and closes the editor.
    QCOMPARE(table->item(2, 1)->text(), QStringLiteral("Include"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toModelIndex(), cell(2, 1));
    QTRY_VERIFY(!table->indexWidget(cell(2, 1)));
}

void TstBcm56xDelegates::comboLeftWithoutChoice_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("emitted");
    QTest::newRow("a choice") << "Exclude"
                              << "Exclude" << 0;
    QTest::newRow("no choice") << "Undef"
                               << "Undef" << 0;
}

void TstBcm56xDelegates::comboLeftWithoutChoice()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QFETCH(int, emitted);
    ComboBoxDelegate d(choices, 1, 1, 3, 1, nullptr);
    QSignalSpy changed(&d, &ComboBoxDelegate::signalDelegateDataChanged);
    table->item(1, 1)->setText(text);
    QWidget* editor = openEditor(&d, 1, 1);
    QVERIFY(editor);
    // Leaving the editor commits what it shows; without a choice it shows nothing to commit.
    d.setModelData(editor, table->model(), cell(1, 1));
    QCOMPARE(table->item(1, 1)->text(), stored);
    QCOMPARE(changed.count(), emitted);
    delete editor;
}

void TstBcm56xDelegates::comboOutsideRegionHasNoEditor()
{
    ComboBoxDelegate d(choices, 1, 1, 3, 1, nullptr);
    QVERIFY(!openEditor(&d, 0, 1));
    QVERIFY(!openEditor(&d, 1, 0));
    QVERIFY(!openEditor(&d, 1, 2));
    QWidget* last = openEditor(&d, 3, 1);
    QVERIFY(last);
    delete last;
}

void TstBcm56xDelegates::comboWithoutChoicesOffersTheCellText()
{
    ComboBoxDelegate d(QStringList(), 0, 0, 1, 1, nullptr);
    QSignalSpy changed(&d, &ComboBoxDelegate::signalDelegateDataChanged);
    table->item(0, 0)->setText(QStringLiteral("42"));
    auto* combo = qobject_cast<QComboBox*>(openEditor(&d, 0, 0));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 1);
    QCOMPARE(combo->itemText(0), QStringLiteral("42"));
    d.setModelData(combo, table->model(), cell(0, 0));
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("42"));
    QCOMPARE(changed.count(), 0);
    delete combo;
}

void TstBcm56xDelegates::comboListEditing()
{
    ComboBoxDelegate d(QStringList(), 0, 0, 1, 1, nullptr);
    d.addTextEntry(QStringLiteral("100"), true);
    d.addTextEntry(QStringLiteral("20"), true);
    d.addTextEntry(QStringLiteral("3"), true);
    QCOMPARE(d.itemList(), QStringList({"3", "20", "100"}));
    d.addTextEntry(QStringLiteral("7"), false);
    QCOMPARE(d.itemList(), QStringList({"3", "20", "100", "7"}));
    d.removeTextEntry(QStringLiteral("20"));
    QCOMPARE(d.itemList(), QStringList({"3", "100", "7"}));
    d.setNewItemList({QStringLiteral("1")});
    QCOMPARE(d.itemList(), QStringList({"1"}));
    d.clearItemList();
    QVERIFY(d.itemList().isEmpty());
}

void TstBcm56xDelegates::lineEditIntegerRule_data()
{
    QTest::addColumn<bool>("integerOnly");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("emitted");
    QTest::newRow("negative") << true << "-5"
                              << "-5" << 1;
    QTest::newRow("number") << true << "12"
                            << "12" << 1;
    QTest::newRow("trailing letter") << true << "12a"
                                     << "old" << 0;
    QTest::newRow("empty") << true << ""
                           << "old" << 0;
    QTest::newRow("same text") << false << "old"
                               << "old" << 0;
    QTest::newRow("free text") << false << "office 3"
                               << "office 3" << 1;
    QTest::newRow("free empty") << false << ""
                                << "" << 1;
}

void TstBcm56xDelegates::lineEditIntegerRule()
{
    QFETCH(bool, integerOnly);
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QFETCH(int, emitted);
    LineEditDelegate d(integerOnly, nullptr);
    QSignalSpy changed(&d, &LineEditDelegate::signalDelegateDataChanged);
    table->item(1, 1)->setText(QStringLiteral("old"));
    auto* edit = qobject_cast<QLineEdit*>(openEditor(&d, 1, 1));
    QVERIFY(edit);
    QCOMPARE(edit->text(), QStringLiteral("old"));
    QVERIFY(!edit->validator());
    QVERIFY(edit->inputMask().isEmpty());
    edit->setText(text);
    d.setModelData(edit, table->model(), cell(1, 1));
    QCOMPARE(table->item(1, 1)->text(), stored);
    QCOMPARE(changed.count(), emitted);
    delete edit;
}

void TstBcm56xDelegates::lineEditRegions()
{
    LineEditDelegate box(1, 1, 2, 1, false, nullptr);
    QVERIFY(!openEditor(&box, 0, 1));
    QVERIFY(!openEditor(&box, 3, 1));
    QVERIFY(!openEditor(&box, 1, 2));
    LineEditDelegate open(1, 1, false, nullptr);
    QVERIFY(!openEditor(&open, 0, 2));
    QWidget* far = openEditor(&open, 3, 2);
    QVERIFY(far);
    delete far;
    LineEditDelegate every(false, nullptr);
    QWidget* first = openEditor(&every, 0, 0);
    QVERIFY(first);
    delete first;
}

QTEST_MAIN(TstBcm56xDelegates)
#include "tst_bcm56xdelegates.moc"
