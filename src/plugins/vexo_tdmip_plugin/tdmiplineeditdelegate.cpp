#include "tdmiplineeditdelegate.h"

#include <QLineEdit>
#include <QPainter>

namespace tdmip
{

TdmIpLineEditDelegate::TdmIpLineEditDelegate(const QList<QPair<QLatin1String, QString>>& pairs,
                                             const int* editFlag, QObject* parent)
    : kit::LineEditDelegate(QString(), editFlag, parent)
{
    for (const auto& p : pairs) {
        m_slValues << QString(p.first);
        m_slLabels << p.second;
    }
}

void TdmIpLineEditDelegate::setColorForParam(const QString& value, const QColor& colour)
{
    m_mColors.insert(value, colour);
}

void TdmIpLineEditDelegate::drawCell(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index, const QString& text,
                                     const QColor& colour) const
{
    QStyleOptionViewItem opt = setOptions(index, option);
    painter->save();
    if (colour != opt.palette.color(QPalette::Text))
        opt.palette.setColor(QPalette::Text, colour);
    drawBackground(painter, opt, index);
    drawDisplay(painter, opt, opt.rect, text.simplified());
    drawFocus(painter, opt, opt.rect);
    painter->restore();
}

void TdmIpLineEditDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    if (index.column() == 0) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    const QStyleOptionViewItem opt = setOptions(index, option);
    const QString raw = index.data(Qt::EditRole).toString();
    const QColor colour = m_mColors.value(raw, opt.palette.color(QPalette::Text));
    const int i = int(m_slValues.indexOf(raw));
    const QString text = (i >= 0 && i < m_slLabels.size()) ? m_slLabels.at(i) : raw;
    drawCell(painter, option, index, text, colour);
}

void TdmIpLineEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit)
        return;
    QString text = index.data(Qt::EditRole).toString();
    const int i = int(m_slValues.indexOf(text));
    if (i >= 0 && i < m_slLabels.size())
        text = m_slLabels.at(i);
    edit->setText(text);
}

void TdmIpLineEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                         const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit || !model || !commitAllowed())
        return;
    QString text = edit->text();
    const int i = int(m_slLabels.indexOf(text));
    if (i >= 0 && i < m_slValues.size())
        text = m_slValues.at(i);
    model->setData(index, text, Qt::EditRole);
    emit dataChanged(model, index.row(), index.column());
}

} // namespace tdmip
