#pragma once

#include "controlpixmapcache.h"

#include <QAbstractItemDelegate>
#include <QColor>
#include <QPersistentModelIndex>

// Draws a flat line-edit cell and provides the write-value editor, which feeds every
// keystroke back into the model.
class QmevLineEditDelegate : public QAbstractItemDelegate
{
    Q_OBJECT
public:
    explicit QmevLineEditDelegate(QObject* parent = nullptr);

    bool eventFilter(QObject* object, QEvent* event) override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

signals:
    void signalCloseWriteEditor(QModelIndex index);
    void retranslateSignalTextChanged(QString txt, QModelIndex index);

public slots:
    void slotRetranslateSignalTextChanged(QString txt);
    void slotCloseWriteEditor();

private:
    void closePersistentEditor(QWidget* editor);

    QColor m_readOnlyColor;
    ControlPixmapCache m_cache;
    // The cell whose editor was created last; createEditor is const, the index is bookkeeping.
    mutable QPersistentModelIndex m_editIndex;
};
