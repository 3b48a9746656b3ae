#include "qmevlineeditdelegate.h"

#include "statedata.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionFrame>
#include <QTableView>

QmevLineEditDelegate::QmevLineEditDelegate(QObject* parent)
    : QAbstractItemDelegate(parent),
      m_readOnlyColor(QApplication::palette().color(QPalette::Disabled, QPalette::Button))
{
}

bool QmevLineEditDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QLineEdit*>(object);
    if (!editor || event->type() != QEvent::FocusOut)
        return false;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    closePersistentEditor(editor);
    return true;
}

void QmevLineEditDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    const StateData state = StateData::forPainting(index);
    if (state.isEmpty())
        return;
    const bool readOnly = state.testFlag(QStyle::State_ReadOnly);
    const QColor base =
        readOnly ? m_readOnlyColor : QApplication::palette().color(QPalette::Active, QPalette::Base);
    const quint64 look = quint64(int(state)) | (quint64(base.rgba()) << 32);
    m_cache.paint(painter, option.rect, look, option.palette, [&](QPainter* p, const QRect& rect) {
        QStyleOptionFrame frame;
        frame.rect = rect;
        frame.state = state.state();
        frame.lineWidth = 1;
        frame.features = QStyleOptionFrame::Flat;
        frame.palette = option.palette;
        frame.palette.setColor(QPalette::Base, base);
        QApplication::style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, p, option.widget);
    });

    const QRect textRect = option.rect.adjusted(5, 2, -3, -2);
    const QString text =
        option.fontMetrics.elidedText(index.data(Qt::EditRole).toString(), Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
}

QSize QmevLineEditDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return option.rect.size();
}

QWidget* QmevLineEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const
{
    const StateData state = StateData::ofCell(index);
    if (state.isEmpty() || state.testFlag(QStyle::State_ReadOnly))
        return nullptr;
    m_editIndex = index;
    auto* editor = new QLineEdit(parent);
    editor->setMouseTracking(true);
    editor->setContextMenuPolicy(Qt::NoContextMenu);
    connect(editor, &QLineEdit::textChanged, this, &QmevLineEditDelegate::slotRetranslateSignalTextChanged);
    connect(editor, &QLineEdit::returnPressed, this, &QmevLineEditDelegate::slotCloseWriteEditor);
    return editor;
}

void QmevLineEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* lineEdit = qobject_cast<QLineEdit*>(editor);
    if (!lineEdit)
        return;
    QPalette palette = QApplication::palette();
    const QVariant background = index.data(Qt::BackgroundRole);
    QColor color;
    if (background.metaType() == QMetaType::fromType<QBrush>())
        color = background.value<QBrush>().color();
    else
        color = background.value<QColor>();
    if (color.isValid())
        palette.setColor(QPalette::Base, color);
    lineEdit->setPalette(palette);

    const QString text = index.data(Qt::EditRole).toString();
    if (lineEdit->text() != text) {
        const int pos = lineEdit->cursorPosition();
        lineEdit->setText(text);
        lineEdit->setCursorPosition(pos);
    }
}

void QmevLineEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                        const QModelIndex& index) const
{
    if (auto* lineEdit = qobject_cast<QLineEdit*>(editor))
        model->setData(index, lineEdit->text(), Qt::EditRole);
}

void QmevLineEditDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

void QmevLineEditDelegate::slotRetranslateSignalTextChanged(QString txt)
{
    if (!m_editIndex.model())
        return;
    const QModelIndex index = m_editIndex;
    auto* editor = qobject_cast<QLineEdit*>(sender());
    const int pos = editor ? editor->cursorPosition() : 0;
    const_cast<QAbstractItemModel*>(index.model())->setData(index, txt, Qt::EditRole);
    if (editor)
        editor->setCursorPosition(pos);
    emit retranslateSignalTextChanged(txt, index);
}

void QmevLineEditDelegate::slotCloseWriteEditor()
{
    auto* editor = qobject_cast<QWidget*>(sender());
    if (editor)
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    emit signalCloseWriteEditor(m_editIndex);
    closePersistentEditor(editor);
}

void QmevLineEditDelegate::closePersistentEditor(QWidget* editor)
{
    auto* view = qobject_cast<QTableView*>(parent());
    if (!view || !m_editIndex.isValid() || !editor)
        return;
    // Closing deletes the editor, and the view may flush that deletion at once; the editor can
    // still be inside its own key or focus handling here, so the close waits for the event loop.
    const QPersistentModelIndex index = m_editIndex;
    const QPointer<QWidget> guard(editor);
    QMetaObject::invokeMethod(
        this,
        [view, index, guard] {
            if (guard && index.isValid() && view->indexWidget(index) == guard)
                view->closePersistentEditor(index);
        },
        Qt::QueuedConnection);
}
