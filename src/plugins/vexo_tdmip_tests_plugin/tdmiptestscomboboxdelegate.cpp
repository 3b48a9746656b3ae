#include "tdmiptestscomboboxdelegate.h"

#include <QComboBox>

namespace tdmiptests
{

TdmIpTestsComboBoxDelegate::TdmIpTestsComboBoxDelegate(const QList<QPair<QLatin1String, QString>>& pairs,
                                                       const int* editFlag, QObject* parent)
    : kit::ComboBoxDelegate(QStringList(), editFlag, parent, CaseSensitiveMatch)
{
    for (const auto& pair : pairs) {
        m_slValues.append(QString(pair.first));
        m_slLabels.append(pair.second);
    }
    // The editor lists the labels.
    setValueList(m_slLabels);
}

TdmIpTestsComboBoxDelegate::~TdmIpTestsComboBoxDelegate() = default;

int TdmIpTestsComboBoxDelegate::valueIndex(const QString& cellText) const
{
    return int(m_slValues.indexOf(m_bIfDoSimplified ? cellText.simplified() : cellText));
}

void TdmIpTestsComboBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    if (index.column() == 0) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    const QString raw = index.data(Qt::EditRole).toString();
    const int i = valueIndex(raw);
    const QString text = i >= 0 && i < m_slLabels.size() ? m_slLabels.at(i) : raw;
    drawDisplay(painter, option, option.rect, text.simplified());
    drawFocus(painter, option, option.rect);
}

void TdmIpTestsComboBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo)
        return;
    combo->setCurrentIndex(valueIndex(index.data(Qt::DisplayRole).toString()));
}

void TdmIpTestsComboBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                              const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo || !model)
        return;
    const int i = combo->currentIndex();
    // Nothing chosen (the cell held no listed value): leave the cell as it is.
    if (i < 0 || i >= m_slValues.size() || !commitAllowed())
        return;
    model->setData(index, m_slValues.at(i), Qt::EditRole);
    emit dataChanged(model, index.row(), index.column());
}

} // namespace tdmiptests
