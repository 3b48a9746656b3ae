// The choice editor of the configuration rows: gated by its allowed flag, ends the edit on a choice,
// stores and reports only real changes.
#include "bcm56xifacescomboboxdelegate.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

using namespace bcm56x_ifaces;

class TstBcm56xIfacesComboBoxDelegate : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void noEditorWhileNotAllowed();
    void choosingStoresAndSignals_data();
    void choosingStoresAndSignals();
    void openingShowsTheCellWithoutEndingTheEdit();
    void emptyEntriesOfferTheCellText();

private:
    QComboBox* open(int column);

    QTableWidget* m_table = nullptr;
    Bcm56xIfacesComboBoxDelegate* m_delegate = nullptr;
};

void TstBcm56xIfacesComboBoxDelegate::init()
{
    m_table = new QTableWidget(1, 3);
    m_table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("up")));
    m_table->setItem(0, 1, new QTableWidgetItem(QStringLiteral("down")));
    m_table->setItem(0, 2, new QTableWidgetItem(QStringLiteral("testing")));
    m_delegate =
        new Bcm56xIfacesComboBoxDelegate({QStringLiteral("up"), QStringLiteral("down")}, m_table, true);
    m_table->setItemDelegateForRow(0, m_delegate);
    m_table->show();
}

void TstBcm56xIfacesComboBoxDelegate::cleanup()
{
    delete m_table;
    m_table = nullptr;
}

QComboBox* TstBcm56xIfacesComboBoxDelegate::open(int column)
{
    const QModelIndex index = m_table->model()->index(0, column);
    m_table->setCurrentIndex(index);
    m_table->edit(index);
    return qobject_cast<QComboBox*>(m_table->indexWidget(index));
}

void TstBcm56xIfacesComboBoxDelegate::noEditorWhileNotAllowed()
{
    m_delegate->setAllowed(false);
    QVERIFY(!open(0));
    QVERIFY(!m_table->indexWidget(m_table->model()->index(0, 0)));
    m_delegate->setAllowed(true);
    QVERIFY(open(0));
}

void TstBcm56xIfacesComboBoxDelegate::choosingStoresAndSignals_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("signalled");
    QTest::newRow("up to down") << 0 << 1 << "down" << true;
    QTest::newRow("down to up") << 1 << 0 << "up" << true;
    QTest::newRow("no choice to down") << 2 << 1 << "down" << true;
}

void TstBcm56xIfacesComboBoxDelegate::choosingStoresAndSignals()
{
    QFETCH(int, column);
    QFETCH(int, choice);
    QFETCH(QString, text);
    QFETCH(bool, signalled);
    QSignalSpy changed(m_delegate, &Bcm56xIfacesComboBoxDelegate::signalDelegateDataChanged);
    QComboBox* combo = open(column);
    QVERIFY(combo);
    QPointer<QComboBox> guard(combo);
    combo->setCurrentIndex(choice);
    QCOMPARE(m_table->item(0, column)->text(), text);
    QCOMPARE(changed.size(), signalled ? 1 : 0);
    if (signalled)
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>().column(), column);
    // A choice ends the edit at once.
    QVERIFY(!m_table->indexWidget(m_table->model()->index(0, column)));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
}

void TstBcm56xIfacesComboBoxDelegate::openingShowsTheCellWithoutEndingTheEdit()
{
    QSignalSpy changed(m_delegate, &Bcm56xIfacesComboBoxDelegate::signalDelegateDataChanged);
    // "down" is the second entry: showing it must not count as the user's choice.
    QComboBox* combo = open(1);
    QVERIFY(combo);
    QCOMPARE(combo->currentIndex(), 1);
    QVERIFY(m_table->indexWidget(m_table->model()->index(0, 1)));
    // Leaving it without a choice stores and reports nothing.
    emit m_delegate->commitData(combo);
    QCOMPARE(m_table->item(0, 1)->text(), QStringLiteral("down"));
    QCOMPARE(changed.size(), 0);

    // A text that is no entry opens with none current.
    QWidget parent;
    const QModelIndex testing = m_table->model()->index(0, 2);
    QWidget* editor = m_delegate->createEditor(&parent, QStyleOptionViewItem(), testing);
    m_delegate->setEditorData(editor, testing);
    QCOMPARE(qobject_cast<QComboBox*>(editor)->currentIndex(), -1);
    QCOMPARE(changed.size(), 0);
}

void TstBcm56xIfacesComboBoxDelegate::emptyEntriesOfferTheCellText()
{
    Bcm56xIfacesComboBoxDelegate empty(QStringList(), nullptr, true);
    m_table->setItemDelegateForRow(0, &empty);
    QSignalSpy changed(&empty, &Bcm56xIfacesComboBoxDelegate::signalDelegateDataChanged);
    QComboBox* combo = open(2);
    QVERIFY(combo);
    QCOMPARE(combo->count(), 1);
    QCOMPARE(combo->itemText(0), QStringLiteral("testing"));
    emit empty.commitData(combo);
    QCOMPARE(m_table->item(0, 2)->text(), QStringLiteral("testing"));
    QCOMPARE(changed.size(), 0);
    m_table->setItemDelegateForRow(0, m_delegate);
}

QTEST_MAIN(TstBcm56xIfacesComboBoxDelegate)
#include "tst_bcm56xifacescomboboxdelegate.moc"
