#include "bcm56xcomboboxdelegate.h"

#include "bcm56xcommon.h"

#include <QComboBox>

#include <algorithm>

namespace bcm56x
{

ComboBoxDelegate::ComboBoxDelegate(const QStringList& choices, int row, int column, int rowCount,
                                   int columnCount, QObject* parent)
    : QItemDelegate(parent), m_choices(choices), m_iFirstRow(row), m_iFirstColumn(column),
      m_iLastRow(row + rowCount - 1), m_iLastColumn(column + columnCount - 1)
{
}

bool ComboBoxDelegate::inRegion(const QModelIndex& index) const
{
    return index.row() >= m_iFirstRow && index.row() <= m_iLastRow && index.column() >= m_iFirstColumn &&
           index.column() <= m_iLastColumn;
}

void ComboBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    QItemDelegate::paint(painter, option, index);
}

QWidget* ComboBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const
{
    if (!inRegion(index))
        return nullptr;
    auto* combo = new QComboBox(parent);
    if (m_choices.isEmpty())
        combo->addItem(index.data(Qt::DisplayRole).toString());
    else
        combo->addItems(m_choices);
    connect(combo, &QComboBox::currentIndexChanged, this, &ComboBoxDelegate::slotDataChanged);
    return combo;
}

void ComboBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo || m_choices.isEmpty()) {
        QItemDelegate::setEditorData(editor, index);
        return;
    }
    const QString text = index.data(Qt::EditRole).toString();
    // Filling the combo must not count as a choice.
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(int(m_choices.indexOf(text)));
}

void ComboBoxDelegate::slotDataChanged(int)
{
    auto* combo = qobject_cast<QComboBox*>(sender());
    if (!combo)
        return;
    emit commitData(combo);
    emit closeEditor(combo);
}

void ComboBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) {
        QItemDelegate::setModelData(editor, model, index);
        return;
    }
    // An edit left without a choice (the cell held no entry's text) changes nothing.
    if (combo->currentIndex() < 0)
        return;
    const QString text = combo->currentText();
    if (text == index.data(Qt::DisplayRole).toString())
        return;
    model->setData(index, text, Qt::DisplayRole);
    emit signalDelegateDataChanged(index);
}

void ComboBoxDelegate::setNewItemList(const QStringList& choices)
{
    m_choices = choices;
}

void ComboBoxDelegate::clearItemList()
{
    m_choices.clear();
}

void ComboBoxDelegate::removeTextEntry(const QString& text)
{
    m_choices.removeOne(text);
}

void ComboBoxDelegate::addTextEntry(const QString& text, bool sorted)
{
    m_choices.append(text);
    if (sorted)
        std::stable_sort(m_choices.begin(), m_choices.end(), numericLessThan);
}

} // namespace bcm56x
