#pragma once

#include "controlpixmapcache.h"
#include "statedata.h"

#include <QAbstractItemDelegate>
#include <QString>

// Draws a push button in a cell from the cell's StateData and turns a press and release
// on the same cell into one click.
class QmevButtonDelegate : public QAbstractItemDelegate
{
    Q_OBJECT
public:
    explicit QmevButtonDelegate(QObject* parent = nullptr);
    QmevButtonDelegate(const QString& caption, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void signalButtonClicked(QModelIndex index);

private:
    QString m_sCaption;
    ControlPixmapCache m_cache;
    StateData m_state; // scratch copy, reloaded from the cell on every event
};
