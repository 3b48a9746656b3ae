#include "comboboxdelegate.h"
#include "kitcatalogue.h"
#include "lineeditdelegate.h"
#include "spinboxdelegate.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

Q_DECLARE_METATYPE(QAbstractItemModel*)

namespace
{

// A one-cell table in a shown window: the view drives the delegate as in a terminal page.
struct Table {
    explicit Table(QAbstractItemDelegate* delegate, const QString& text)
    {
        model.setRowCount(1);
        model.setColumnCount(1);
        model.setData(model.index(0, 0), text, Qt::EditRole);
        view.setModel(&model);
        view.setItemDelegate(delegate);
        view.resize(300, 120);
        view.show();
    }
    QModelIndex cell() const { return model.index(0, 0); }
    QString text() const { return model.data(cell(), Qt::EditRole).toString(); }
    QWidget* open()
    {
        view.edit(cell());
        return view.indexWidget(cell());
    }

    QStandardItemModel model;
    QTableView view;
};

} // namespace

class tst_CellDelegates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<QAbstractItemModel*>(); }

    void editorGatedByFlag()
    {
        int flag = 0;
        kit::SpinBoxDelegate spin(0, 10, &flag);
        kit::ComboBoxDelegate combo(&flag);
        kit::LineEditDelegate line(&flag);
        QWidget parent;
        QStandardItemModel model(1, 1);
        const QModelIndex idx = model.index(0, 0);
        const QStyleOptionViewItem opt;
        const QList<QAbstractItemDelegate*> all{&spin, &combo, &line};
        for (QAbstractItemDelegate* d : all)
            QVERIFY(!d->createEditor(&parent, opt, idx));
        flag = 1;
        for (QAbstractItemDelegate* d : all) {
            QWidget* editor = d->createEditor(&parent, opt, idx);
            QVERIFY(editor);
            QCOMPARE(editor->parentWidget(), &parent);
            delete editor;
        }
        // No flag at all: always editable.
        kit::SpinBoxDelegate free(0, 10, nullptr);
        std::unique_ptr<QWidget> editor(free.createEditor(&parent, opt, idx));
        QVERIFY(editor);
    }

    void clearFlagOpensNothingInTheView()
    {
        int flag = 0;
        kit::LineEditDelegate line(QString(), &flag);
        Table t(&line, QStringLiteral("keep"));
        QVERIFY(!t.open());
        QVERIFY(!t.view.isPersistentEditorOpen(t.cell()));
        QCOMPARE(t.text(), QStringLiteral("keep"));
    }

    // The flag falls (the link dropped) while an editor is open: its commit writes nothing and
    // the cell keeps what it showed.
    void flagFallingRefusesTheOpenEditorsCommit()
    {
        int flag = 1;
        kit::LineEditDelegate line(QString(), &flag);
        QSignalSpy changed(&line, &kit::LineEditDelegate::dataChanged);
        Table t(&line, QStringLiteral("a"));
        auto* edit = qobject_cast<QLineEdit*>(t.open());
        QVERIFY(edit);
        flag = 0;
        edit->setText(QStringLiteral("b"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::qWait(10);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(t.text(), QStringLiteral("a"));
    }

    void spinRoundTrip_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("special");
        QTest::addColumn<int>("options");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("opened");
        QTest::addColumn<int>("commit");
        QTest::addColumn<QString>("stored");

        const QString none; // null: no special text
        const int dslam = kit::SpinBoxDelegate::NoOption;
        QTest::newRow("empty cell opens at 0") << 0 << 63 << "" << none << dslam << "" << 0 << 5 << "5";
        QTest::newRow("UNDEF opens at 0") << 0 << 63 << "" << none << dslam << "UNDEF" << 0 << 0 << "0";
        QTest::newRow("UNDEF clamps to 1") << 1 << 16 << "" << none << dslam << "UNDEF" << 1 << 16 << "16";
        QTest::newRow("plain number") << 0 << 100 << "" << none << dslam << "42" << 42 << 42 << "42";
        QTest::newRow("prefix com3") << -1 << 16 << "com"
                                     << "no bind" << dslam << "com3" << 3 << 5 << "com5";
        QTest::newRow("special opens at min") << -1 << 16 << "com"
                                              << "no bind" << dslam << "no bind" << -1 << -1 << "no bind";
        QTest::newRow("number without prefix") << -1 << 16 << "com"
                                               << "no bind" << dslam << "12" << 12 << 12 << "com12";
        QTest::newRow("ATM7") << 0 << 15 << "ATM" << none << dslam << "ATM7" << 7 << 7 << "ATM7";
        QTest::newRow("prefix is case-sensitive")
            << 0 << 15 << "ATM" << none << dslam << "atm7" << 0 << 7 << "ATM7";
        QTest::newRow("above range clamps")
            << 0 << 15 << "ATM" << none << dslam << "ATM99" << 15 << 15 << "ATM15";
        QTest::newRow("DSLAM rule: non-number is 0")
            << -1 << 16 << "" << none << dslam << "UNDEF" << 0 << 0 << "0";
        QTest::newRow("network rule: non-number is min")
            << -1 << 16 << "" << none << int(kit::SpinBoxDelegate::NonNumberToMinimum) << "UNDEF" << -1 << 2
            << "2";
        QTest::newRow("network rule keeps numbers")
            << -1 << 16 << "com" << none << int(kit::SpinBoxDelegate::NonNumberToMinimum) << "com4" << 4 << 4
            << "com4";
    }

    void spinRoundTrip()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(QString, prefix);
        QFETCH(QString, special);
        QFETCH(int, options);
        QFETCH(QString, cell);
        QFETCH(int, opened);
        QFETCH(int, commit);
        QFETCH(QString, stored);

        kit::SpinBoxDelegate d(min, max, prefix, special, nullptr, nullptr,
                               kit::SpinBoxDelegate::Options(options));
        QSignalSpy changed(&d, &kit::SpinBoxDelegate::dataChanged);
        QStandardItemModel model(3, 4);
        const QModelIndex idx = model.index(2, 3);
        model.setData(idx, cell, Qt::EditRole);
        QWidget parent;
        std::unique_ptr<QWidget> editor(d.createEditor(&parent, QStyleOptionViewItem(), idx));
        auto* spin = qobject_cast<QSpinBox*>(editor.get());
        QVERIFY(spin);
        QCOMPARE(spin->minimum(), min);
        QCOMPARE(spin->maximum(), max);
        QCOMPARE(spin->prefix(), prefix);
        QCOMPARE(spin->specialValueText(), special);
        d.setEditorData(spin, idx);
        QCOMPARE(spin->value(), opened);
        if (!special.isNull() && opened == min)
            QCOMPARE(spin->text(), special);

        spin->setValue(commit);
        d.setModelData(spin, &model, idx);
        QCOMPARE(model.data(idx, Qt::EditRole).toString(), stored);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<QAbstractItemModel*>(), &model);
        QCOMPARE(changed.at(0).at(1).toInt(), 2);
        QCOMPARE(changed.at(0).at(2).toInt(), 3);
    }

    void wrongOrNullEditorStoresNothing()
    {
        kit::SpinBoxDelegate spin(0, 9, nullptr);
        kit::ComboBoxDelegate combo(nullptr);
        kit::LineEditDelegate line(nullptr);
        QSignalSpy s1(&spin, &kit::SpinBoxDelegate::dataChanged);
        QSignalSpy s2(&combo, &kit::ComboBoxDelegate::dataChanged);
        QSignalSpy s3(&line, &kit::LineEditDelegate::dataChanged);
        QStandardItemModel model(1, 1);
        const QModelIndex idx = model.index(0, 0);
        model.setData(idx, QStringLiteral("old"));
        QLabel other;
        spin.setEditorData(nullptr, idx);
        spin.setModelData(nullptr, &model, idx);
        combo.setEditorData(&other, idx);
        combo.setModelData(&other, &model, idx);
        line.setEditorData(&other, idx);
        line.setModelData(&other, &model, idx);
        QCOMPARE(model.data(idx).toString(), QStringLiteral("old"));
        QCOMPARE(s1.count() + s2.count() + s3.count(), 0);
    }

    void comboDefaultTexts()
    {
        kit::ComboBoxDelegate d(nullptr);
        QCOMPARE(d.valueList(),
                 (QStringList{QStringLiteral("не используется"), QStringLiteral("используется")}));
        kit::ComboBoxDelegate pair(QStringLiteral("A"), QStringLiteral("B"), nullptr);
        QCOMPARE(pair.valueList(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        // The kit's texts come from its own catalogue, installed once however often it is asked.
        kit::ComboBoxDelegate again(nullptr);
        kit::installCatalogue();
        int kitCatalogues = 0;
        for (const QTranslator* t : qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly))
            kitCatalogues += t->objectName() == QLatin1String("vexo_plugin_kit_catalogue");
        QCOMPARE(kitCatalogues, 1);
    }

    void comboRoundTrip_data()
    {
        QTest::addColumn<int>("options");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("stored");

        QTest::newRow("case ignored") << 0 << "Используется" << 1 << "используется";
        QTest::newRow("exact") << 0 << "не используется" << 0 << "не используется";
        // Without a choice the cell keeps its text and nothing is reported to be written.
        QTest::newRow("no match stores nothing") << 0 << "on" << -1 << "on";
        QTest::newRow("case-sensitive option")
            << int(kit::ComboBoxDelegate::CaseSensitiveMatch) << "Используется" << -1 << "Используется";
        QTest::newRow("case-sensitive exact")
            << int(kit::ComboBoxDelegate::CaseSensitiveMatch) << "используется" << 1 << "используется";
    }

    void comboRoundTrip()
    {
        QFETCH(int, options);
        QFETCH(QString, cell);
        QFETCH(int, current);
        QFETCH(QString, stored);

        kit::ComboBoxDelegate d(nullptr, nullptr, kit::ComboBoxDelegate::Options(options));
        QSignalSpy changed(&d, &kit::ComboBoxDelegate::dataChanged);
        QStandardItemModel model(1, 1);
        const QModelIndex idx = model.index(0, 0);
        model.setData(idx, cell);
        QWidget parent;
        std::unique_ptr<QWidget> editor(d.createEditor(&parent, QStyleOptionViewItem(), idx));
        auto* combo = qobject_cast<QComboBox*>(editor.get());
        QVERIFY(combo);
        QVERIFY(!combo->isEditable());
        d.setEditorData(combo, idx);
        QCOMPARE(combo->currentIndex(), current);
        d.setModelData(combo, &model, idx);
        QCOMPARE(model.data(idx, Qt::EditRole).toString(), stored);
        QCOMPARE(changed.count(), current < 0 ? 0 : 1);
    }

    void comboSetValueListSparesOpenEditor()
    {
        kit::ComboBoxDelegate d(QStringList{QStringLiteral("a"), QStringLiteral("b")}, nullptr);
        QWidget parent;
        const QModelIndex none;
        std::unique_ptr<QWidget> first(d.createEditor(&parent, QStyleOptionViewItem(), none));
        d.setValueList({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
        std::unique_ptr<QWidget> second(d.createEditor(&parent, QStyleOptionViewItem(), none));
        auto* c1 = qobject_cast<QComboBox*>(first.get());
        auto* c2 = qobject_cast<QComboBox*>(second.get());
        QCOMPARE(c1->count(), 2);
        QCOMPARE(c1->itemText(1), QStringLiteral("b"));
        QCOMPARE(c2->count(), 3);
        QCOMPARE(c2->itemText(0), QStringLiteral("x"));
    }

    void lineEditMasks()
    {
        kit::LineEditDelegate ip(nullptr);
        kit::LineEditDelegate mac(QStringLiteral("HH:HH:HH:HH:HH:HH;_"), nullptr);
        kit::LineEditDelegate plain(QString(), nullptr);
        QWidget parent;
        const QModelIndex none;
        std::unique_ptr<QWidget> e1(ip.createEditor(&parent, QStyleOptionViewItem(), none));
        std::unique_ptr<QWidget> e2(mac.createEditor(&parent, QStyleOptionViewItem(), none));
        std::unique_ptr<QWidget> e3(plain.createEditor(&parent, QStyleOptionViewItem(), none));
        auto* l1 = qobject_cast<QLineEdit*>(e1.get());
        auto* l2 = qobject_cast<QLineEdit*>(e2.get());
        auto* l3 = qobject_cast<QLineEdit*>(e3.get());
        QVERIFY(l1 && l2 && l3);
        QCOMPARE(l1->displayText(), QStringLiteral("___.___.___.___"));
        QTest::keyClicks(l1, QStringLiteral("1921"));
        QCOMPARE(l1->text(), QStringLiteral("192.1.."));
        QTest::keyClicks(l2, QStringLiteral("g1zA"));
        QVERIFY(l2->text().startsWith(QStringLiteral("1A")));
        QVERIFY(l3->inputMask().isEmpty());
        QTest::keyClicks(l3, QStringLiteral("free text"));
        QCOMPARE(l3->text(), QStringLiteral("free text"));
    }

    void lineEditRoundTrip()
    {
        kit::LineEditDelegate d(QString(), nullptr);
        QSignalSpy changed(&d, &kit::LineEditDelegate::dataChanged);
        QStandardItemModel model(2, 2);
        const QModelIndex idx = model.index(1, 0);
        model.setData(idx, QStringLiteral("10.0.0.1"));
        QWidget parent;
        std::unique_ptr<QWidget> editor(d.createEditor(&parent, QStyleOptionViewItem(), idx));
        auto* edit = qobject_cast<QLineEdit*>(editor.get());
        d.setEditorData(edit, idx);
        QCOMPARE(edit->text(), QStringLiteral("10.0.0.1"));
        edit->setText(QStringLiteral("10.0.0.2"));
        d.setModelData(edit, &model, idx);
        QCOMPARE(model.data(idx).toString(), QStringLiteral("10.0.0.2"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(1).toInt(), 1);
        QCOMPARE(changed.at(0).at(2).toInt(), 0);
    }

    void editorGeometryIsTheCell()
    {
        kit::SpinBoxDelegate d(0, 1, nullptr);
        QWidget editor;
        QStyleOptionViewItem opt;
        opt.rect = QRect(7, 9, 50, 20);
        d.updateEditorGeometry(&editor, opt, QModelIndex());
        QCOMPARE(editor.geometry(), opt.rect);
    }

    // Tab and Backtab end the edit in the view and store nothing; Return stores.
    void keysInTheView_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("stores");
        for (int kind = 0; kind < 3; ++kind) {
            const char* name = kind == 0 ? "spin" : kind == 1 ? "combo" : "line";
            QTest::newRow(qPrintable(QStringLiteral("%1 tab").arg(name)))
                << kind << int(Qt::Key_Tab) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 backtab").arg(name)))
                << kind << int(Qt::Key_Backtab) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 escape").arg(name)))
                << kind << int(Qt::Key_Escape) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 return").arg(name)))
                << kind << int(Qt::Key_Return) << true;
            QTest::newRow(qPrintable(QStringLiteral("%1 enter").arg(name)))
                << kind << int(Qt::Key_Enter) << true;
        }
    }

    void keysInTheView()
    {
        QFETCH(int, kind);
        QFETCH(int, key);
        QFETCH(bool, stores);

        std::unique_ptr<QAbstractItemDelegate> d;
        if (kind == 0)
            d.reset(new kit::SpinBoxDelegate(0, 9, nullptr));
        else if (kind == 1)
            d.reset(new kit::ComboBoxDelegate(nullptr));
        else
            d.reset(new kit::LineEditDelegate(QString(), nullptr));
        QSignalSpy changed(d.get(), SIGNAL(dataChanged(QAbstractItemModel*, int, int)));
        Table t(d.get(), kind == 1 ? QStringLiteral("не используется") : QStringLiteral("3"));
        QWidget* editor = t.open();
        QVERIFY(editor);
        if (auto* spin = qobject_cast<QSpinBox*>(editor))
            spin->setValue(7);
        else if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentIndex(1);
        else
            qobject_cast<QLineEdit*>(editor)->setText(QStringLiteral("7"));
        QTest::keyClick(editor, Qt::Key(key));
        QTRY_VERIFY(!t.view.indexWidget(t.cell()));
        QCoreApplication::processEvents();
        const QString expected = stores
                                     ? (kind == 1 ? QStringLiteral("используется") : QStringLiteral("7"))
                                     : (kind == 1 ? QStringLiteral("не используется") : QStringLiteral("3"));
        QCOMPARE(t.text(), expected);
        QCOMPARE(changed.count(), stores ? 1 : 0);
    }

    // Direct calls of the filters: what each one closes, consumes or passes on.
    void filterRules()
    {
        kit::SpinBoxDelegate spin(0, 9, nullptr);
        kit::ComboBoxDelegate combo(nullptr);
        kit::LineEditDelegate line(nullptr);
        QSpinBox spinEditor;
        QComboBox comboEditor;
        comboEditor.addItems({QStringLiteral("a"), QStringLiteral("b")});
        QLineEdit lineEditor;
        QSignalSpy spinClosed(&spin, &QAbstractItemDelegate::closeEditor);
        QSignalSpy comboClosed(&combo, &QAbstractItemDelegate::closeEditor);
        QSignalSpy lineClosed(&line, &QAbstractItemDelegate::closeEditor);
        QSignalSpy spinCommit(&spin, &QAbstractItemDelegate::commitData);
        QSignalSpy lineCommit(&line, &QAbstractItemDelegate::commitData);

        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QVERIFY(spin.eventFilter(&spinEditor, &tab));
        QCOMPARE(spinClosed.count(), 1);
        QCOMPARE(spinClosed.at(0).at(1).value<QAbstractItemDelegate::EndEditHint>(),
                 QAbstractItemDelegate::NoHint);
        QVERIFY(combo.eventFilter(&comboEditor, &tab));
        QCOMPARE(comboClosed.count(), 1);
        QCOMPARE(comboClosed.at(0).at(1).value<QAbstractItemDelegate::EndEditHint>(),
                 QAbstractItemDelegate::RevertModelCache);
        QVERIFY(line.eventFilter(&lineEditor, &tab));
        QCOMPARE(lineClosed.count(), 1);

        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QVERIFY(spin.eventFilter(&spinEditor, &out));
        QCOMPARE(spinClosed.count(), 2);
        QVERIFY(line.eventFilter(&lineEditor, &out));
        QCOMPARE(lineClosed.count(), 2);
        QCOMPARE(spinCommit.count() + lineCommit.count(), 0);

        // The line filter serves line edits only: another editor gets the standard Tab handling,
        // which commits and moves on.
        line.eventFilter(&spinEditor, &tab);
        QCOMPARE(lineCommit.count(), 1);
        QCOMPARE(lineClosed.last().at(1).value<QAbstractItemDelegate::EndEditHint>(),
                 QAbstractItemDelegate::EditNextItem);

        // Left and Right are swallowed by the combo only.
        QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QVERIFY(combo.eventFilter(&comboEditor, &left));
        QVERIFY(combo.eventFilter(&comboEditor, &right));
        QVERIFY(!spin.eventFilter(&spinEditor, &left));
        QCOMPARE(comboClosed.count(), 1);
    }

    void comboArrowsInTheView()
    {
        kit::ComboBoxDelegate d(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                                nullptr);
        Table t(&d, QStringLiteral("b"));
        auto* combo = qobject_cast<QComboBox*>(t.open());
        QVERIFY(combo);
        QCOMPARE(combo->currentIndex(), 1);
        QTest::keyClick(combo, Qt::Key_Left);
        QTest::keyClick(combo, Qt::Key_Right);
        QCOMPARE(combo->currentIndex(), 1);
        QVERIFY(t.view.indexWidget(t.cell()));
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentIndex(), 2);
        QTest::keyClick(combo, Qt::Key_Up);
        QTest::keyClick(combo, Qt::Key_Up);
        QCOMPARE(combo->currentIndex(), 0);
    }

    // Focus moving to the combo's pop-up (or another combo) keeps the editor; elsewhere closes it.
    void comboFocusOut()
    {
        kit::ComboBoxDelegate d(nullptr);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* editor = new QComboBox(&window);
        auto* otherCombo = new QComboBox(&window);
        auto* otherLine = new QLineEdit(&window);
        layout->addWidget(editor);
        layout->addWidget(otherCombo);
        layout->addWidget(otherLine);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            QSKIP("the platform gives no focus");
        QSignalSpy closed(&d, &QAbstractItemDelegate::closeEditor);
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);

        otherCombo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), otherCombo);
        QVERIFY(d.eventFilter(editor, &out));
        QCOMPARE(closed.count(), 0);

        otherLine->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), otherLine);
        QVERIFY(d.eventFilter(editor, &out));
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.at(0).at(1).value<QAbstractItemDelegate::EndEditHint>(),
                 QAbstractItemDelegate::RevertModelCache);
    }

    void comboPopupKeepsEdit()
    {
        kit::ComboBoxDelegate d(nullptr);
        Table t(&d, QStringLiteral("используется"));
        t.view.activateWindow();
        if (!QTest::qWaitForWindowActive(&t.view))
            QSKIP("the platform gives no focus");
        auto* combo = qobject_cast<QComboBox*>(t.open());
        QVERIFY(combo);
        combo->showPopup();
        QCoreApplication::processEvents();
        QVERIFY(t.view.indexWidget(t.cell()));
        combo->hidePopup();
        QVERIFY(t.view.indexWidget(t.cell()));
    }
};

QTEST_MAIN(tst_CellDelegates)
#include "tst_celldelegates.moc"
