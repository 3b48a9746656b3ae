// The delegates' cached controls on screen look as the controls drawn directly.

#include "qmevbuttondelegate.h"
#include "qmevcheckindicatordelegate.h"
#include "qmevclockdelegate.h"
#include "qmevlineeditdelegate.h"
#include "statedata.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTime>
#include <QtTest>

#include <algorithm>

class TstControlPixmapCache : public QObject
{
    Q_OBJECT
private slots:
    void screenMatchesDirectPaint();
};

void TstControlPixmapCache::screenMatchesDirectPaint()
{
    QStandardItemModel model(4, 5);
    const QStyle::State raised = QStyle::State_Enabled | QStyle::State_Raised;
    const QStyle::State states[] = {raised, QStyle::State_Enabled | QStyle::State_Sunken, raised,
                                    QStyle::State_Enabled | QStyle::State_ReadOnly};
    for (int r = 0; r < 4; ++r) {
        model.setData(
            model.index(r, 0),
            StateData(QStyle::State_Enabled | (r % 2 ? QStyle::State_On : QStyle::State_Off)).toVariant(),
            Qt::UserRole);
        model.setData(model.index(r, 1), StateData(QStyle::State_Enabled).toVariant(), Qt::UserRole);
        model.setData(model.index(r, 1), QTime(r * 5, r * 10, r * 15), Qt::EditRole);
        model.setData(model.index(r, 2), StateData(states[r]).toVariant(), Qt::UserRole);
        model.setData(model.index(r, 2), QStringLiteral("value %1").arg(r), Qt::EditRole);
        model.setData(model.index(r, 3), StateData(states[r]).toVariant(), Qt::UserRole);
    }
    model.setData(model.index(1, 3), StateData(raised).toVariant(), Qt::UserRole);
    model.setData(model.index(1, 3), StateData(QStyle::State_MouseOver).toVariant(), Qt::UserRole + 1);

    QTableView view;
    QmevCheckIndicatorDelegate checks;
    QmevClockDelegate clock;
    QmevLineEditDelegate edit;
    QmevButtonDelegate button(QStringLiteral("Read"));
    view.setItemDelegateForColumn(0, &checks);
    view.setItemDelegateForColumn(1, &clock);
    view.setItemDelegateForColumn(2, &edit);
    view.setItemDelegateForColumn(3, &button);
    view.setModel(&model);
    view.resize(520, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // A widget's painter goes to the cache, a second paint is served from it.
    view.viewport()->grab();
    const QImage onScreen = view.viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);

    // The reference: the bare cells, then every control drawn straight into an image.
    QList<QVariant> saved;
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < 4; ++c) {
            saved << model.index(r, c).data(Qt::UserRole);
            model.setData(model.index(r, c), StateData().toVariant(), Qt::UserRole);
        }
    QImage direct = view.viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    for (int r = 0, i = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < 4; ++c)
            model.setData(model.index(r, c), saved.at(i++), Qt::UserRole);
    QPainter painter(&direct);
    painter.setFont(view.viewport()->font());
    painter.setPen(view.viewport()->palette().color(view.viewport()->foregroundRole()));
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < 4; ++c) {
            QStyleOptionViewItem option;
            option.initFrom(view.viewport());
            option.widget = &view;
            option.font = view.font();
            option.fontMetrics = QFontMetrics(view.font());
            option.rect = view.visualRect(model.index(r, c));
            view.itemDelegateForColumn(c)->paint(&painter, option, model.index(r, c));
        }
    painter.end();
    QCOMPARE(onScreen.size(), direct.size());
    int worst = 0;
    for (int y = 0; y < direct.height(); ++y)
        for (int x = 0; x < direct.width(); ++x) {
            const QRgb a = onScreen.pixel(x, y);
            const QRgb b = direct.pixel(x, y);
            worst = std::max(
                {worst, qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))});
        }
    // Antialiased edges blended twice may round one step apart.
    QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
}

QTEST_MAIN(TstControlPixmapCache)
#include "tst_controlpixmapcache.moc"
