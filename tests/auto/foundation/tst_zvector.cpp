#include "zvector.h"

#include <QTest>

namespace
{
struct Item {
    int key;
    int id;
    bool operator<(const Item& o) const { return key < o.key; }
};
} // namespace

class tst_ZVector : public QObject
{
    Q_OBJECT
private slots:
    void growthAndRemoval();
    void sortByPointer();
    void sortByValue();
};

void tst_ZVector::growthAndRemoval()
{
    ZVector<Item> v(0);
    QCOMPARE(v.capacity(), 4);
    QCOMPARE(ZVector<Item>(-3).capacity(), 4);
    QCOMPARE(ZVector<Item>(2).capacity(), 2);

    Item items[5];
    for (int i = 0; i < 5; ++i)
        QCOMPARE(v.append(&items[i]), i);
    QCOMPARE(v.capacity(), 8);
    QCOMPARE(v.size(), 5);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(v.get(i), &items[i]);

    v.removeAt(-1);
    v.removeAt(5);
    QCOMPARE(v.size(), 5);
    v.removeAt(1);
    QCOMPARE(v.size(), 4);
    QCOMPARE(v.get(0), &items[0]);
    QCOMPARE(v.get(1), &items[2]);
    QCOMPARE(v.get(3), &items[4]);
    v.removeAt(3);
    QCOMPARE(v.size(), 3);

    ZPointerVector<Item, 1u> p;
    QCOMPARE(p.capacity(), 1);
    p.append(&items[0]);
    p.append(&items[1]);
    QCOMPARE(p.capacity(), 2);
}

void tst_ZVector::sortByPointer()
{
    Item items[6];
    ZVector<Item> v;
    for (int i : {3, 0, 5, 1, 4, 2})
        v.append(&items[i]);
    v.sort();
    for (int i = 0; i < 6; ++i)
        QCOMPARE(v.get(i), &items[i]);
}

void tst_ZVector::sortByValue()
{
    Item items[] = {{3, 0}, {1, 1}, {2, 2}, {1, 3}, {3, 4}, {0, 5}};
    ZPointerVector<Item, 1u> v;
    for (Item& it : items)
        v.append(&it);
    ZVector<Item>* base = &v;
    base->sort(); // the override, through the base
    QList<int> ids;
    for (int i = 0; i < v.size(); ++i)
        ids << v.get(i)->id;
    QCOMPARE(ids, (QList<int>{5, 3, 1, 2, 4, 0}));
}

QTEST_GUILESS_MAIN(tst_ZVector)
#include "tst_zvector.moc"
