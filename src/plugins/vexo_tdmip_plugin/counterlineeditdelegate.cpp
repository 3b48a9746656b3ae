#include "counterlineeditdelegate.h"

#include "paramcore.h"
#include "utils.h"

namespace tdmip
{

CounterLineEditDelegate::CounterLineEditDelegate(const int* editFlag, QObject* parent)
    : TdmIpLineEditDelegate({}, editFlag, parent)
{
}

CounterLineEditDelegate::CounterLineEditDelegate(const QString& inputMask, const int* editFlag,
                                                 QObject* parent)
    : TdmIpLineEditDelegate({}, editFlag, parent)
{
    m_inputMask = inputMask;
}

void CounterLineEditDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    if (index.column() == 0) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    const QStyleOptionViewItem opt = setOptions(index, option);
    const QString raw = index.data(Qt::EditRole).toString();
    QColor colour = opt.palette.color(QPalette::Text);
    const int column = index.column();
    if (m_lParamCores.size() >= column) {
        const ParamCore* pc = m_lParamCores.at(column - 1);
        if (pc && pc->type == Vexo::ASCIIZ && utils::asciizToText(pc->readBytes).contains(raw))
            colour = Qt::red;
    }
    drawCell(painter, option, index, raw, colour);
}

} // namespace tdmip
