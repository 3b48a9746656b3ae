#include "bcm56xifacescomboboxdelegate.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace bcm56x_ifaces
{

Bcm56xIfacesComboBoxDelegate::Bcm56xIfacesComboBoxDelegate(const QStringList& entries, QObject* parent,
                                                           bool allowed)
    : QItemDelegate(parent), m_lstEntries(entries), m_bAllowed(allowed)
{
}

Bcm56xIfacesComboBoxDelegate::~Bcm56xIfacesComboBoxDelegate() = default;

void Bcm56xIfacesComboBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    QItemDelegate::paint(painter, option, index);
}

QWidget* Bcm56xIfacesComboBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                    const QModelIndex& index) const
{
    if (!m_bAllowed)
        return nullptr;
    QComboBox* combo = new QComboBox(parent);
    if (m_lstEntries.isEmpty())
        combo->addItem(index.data(Qt::DisplayRole).toString());
    else
        combo->addItems(m_lstEntries);
    connect(combo, &QComboBox::currentIndexChanged, this, &Bcm56xIfacesComboBoxDelegate::slotDataChanged);
    return combo;
}

void Bcm56xIfacesComboBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    QComboBox* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) {
        QItemDelegate::setEditorData(editor, index);
        return;
    }
    // Showing the cell's value is not a choice of the user: it must not end the edit at once.
    const QSignalBlocker blocker(combo);
    // Without entries the combo holds the cell's own text only, so that the cell cannot change.
    combo->setCurrentIndex(
        m_lstEntries.isEmpty() ? 0 : int(m_lstEntries.indexOf(index.data(Qt::EditRole).toString())));
}

void Bcm56xIfacesComboBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                const QModelIndex& index) const
{
    QComboBox* combo = qobject_cast<QComboBox*>(editor);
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

void Bcm56xIfacesComboBoxDelegate::slotDataChanged(int)
{
    QComboBox* combo = qobject_cast<QComboBox*>(sender());
    if (!combo)
        return;
    emit commitData(combo);
    emit closeEditor(combo);
}

} // namespace bcm56x_ifaces
