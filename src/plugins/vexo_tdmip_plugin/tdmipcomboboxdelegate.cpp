#include "tdmipcomboboxdelegate.h"

#include <QComboBox>
#include <QPainter>

namespace tdmip
{

namespace
{
QStringList labelsOf(const QList<QPair<QLatin1String, QString>>& pairs)
{
    QStringList out;
    for (const auto& p : pairs)
        out << p.second;
    return out;
}
} // namespace

TdmIpComboBoxDelegate::TdmIpComboBoxDelegate(const QList<QPair<QLatin1String, QString>>& pairs,
                                             const int* editFlag, QObject* parent)
    : kit::ComboBoxDelegate(labelsOf(pairs), editFlag, parent, CaseSensitiveMatch), m_slLabels(labelsOf(pairs))
{
    for (const auto& p : pairs)
        m_slValues << QString(p.first);
}

int TdmIpComboBoxDelegate::valueIndex(const QString& cellText) const
{
    return int(m_slValues.indexOf(m_bIfDoSimplified ? cellText.simplified() : cellText));
}

void TdmIpComboBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    if (index.column() == 0) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    const QString raw = index.data(Qt::EditRole).toString();
    const int i = valueIndex(raw);
    const QString text = (i >= 0 && i < m_slLabels.size()) ? m_slLabels.at(i) : raw;
    drawDisplay(painter, option, option.rect, text.simplified());
    drawFocus(painter, option, option.rect);
}

void TdmIpComboBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo)
        return;
    combo->setCurrentIndex(valueIndex(index.data(Qt::DisplayRole).toString()));
}

void TdmIpComboBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                         const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo || !model)
        return;
    // Nothing chosen (the cell held no listed value): the cell and the device stay as they are.
    const int i = combo->currentIndex();
    if (i < 0 || i >= m_slValues.size() || !commitAllowed())
        return;
    model->setData(index, m_slValues.at(i), Qt::EditRole);
    emit dataChanged(model, index.row(), index.column());
}

} // namespace tdmip
