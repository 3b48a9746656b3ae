#include "presentationconditiondelegat.h"

#include <QStandardItemModel>

PresentationConditionDelegat::PresentationConditionDelegat(QObject* parent) : QItemDelegate(parent) {}

QString PresentationConditionDelegat::sentence(const QString& kind, const QString& first,
                                               const QString& second)
{
    if (kind == tr("device_tag"))
        return tr("Утройства с тагами  [%1]/[%2]").arg(second, first);
    if (kind == tr("param_value"))
        return tr("Утройства с параметров [%1] равным [%2]").arg(first, second);
    return tr("Не задан. Определится на этапе применения шаблона");
}

void PresentationConditionDelegat::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    const auto* model = qobject_cast<const QStandardItemModel*>(index.model());
    if (index.column() != 1 || !model) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    const QStandardItem* c2 = model->item(index.row(), 2);
    const QStandardItem* c3 = model->item(index.row(), 3);
    const QString text = sentence(index.data(Qt::DisplayRole).toString(), c2 ? c2->text() : QString(),
                                  c3 ? c3->text() : QString());
    drawDisplay(painter, option, option.rect, text);
    drawFocus(painter, option, option.rect);
}
