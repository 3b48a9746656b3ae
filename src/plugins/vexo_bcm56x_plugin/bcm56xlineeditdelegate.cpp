#include "bcm56xlineeditdelegate.h"

#include "inputcheck.h"

#include <QLineEdit>

#include <limits>

namespace bcm56x
{

namespace
{
const int kLast = std::numeric_limits<int>::max();
}

LineEditDelegate::LineEditDelegate(int row, int column, int rowCount, int columnCount, bool integerOnly,
                                   QObject* parent)
    : QItemDelegate(parent), m_iFirstRow(row), m_iFirstColumn(column), m_iLastRow(row + rowCount - 1),
      m_iLastColumn(column + columnCount - 1), m_bIntegerOnly(integerOnly)
{
}

LineEditDelegate::LineEditDelegate(int row, int column, bool integerOnly, QObject* parent)
    : QItemDelegate(parent), m_iFirstRow(row), m_iFirstColumn(column), m_iLastRow(kLast),
      m_iLastColumn(kLast), m_bIntegerOnly(integerOnly)
{
}

LineEditDelegate::LineEditDelegate(bool integerOnly, QObject* parent)
    : QItemDelegate(parent), m_iFirstRow(-1), m_iFirstColumn(-1), m_iLastRow(kLast), m_iLastColumn(kLast),
      m_bIntegerOnly(integerOnly)
{
}

bool LineEditDelegate::inRegion(const QModelIndex& index) const
{
    return index.row() >= m_iFirstRow && index.row() <= m_iLastRow && index.column() >= m_iFirstColumn &&
           index.column() <= m_iLastColumn;
}

void LineEditDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    QItemDelegate::paint(painter, option, index);
}

QWidget* LineEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const
{
    if (!inRegion(index))
        return nullptr;
    auto* edit = new QLineEdit(parent);
    connect(edit, &QLineEdit::textChanged, this, &LineEditDelegate::slotDataChanged);
    return edit;
}

void LineEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit) {
        QItemDelegate::setEditorData(editor, index);
        return;
    }
    edit->setText(index.data(Qt::EditRole).toString());
}

void LineEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit) {
        QItemDelegate::setModelData(editor, model, index);
        return;
    }
    const QString text = edit->text();
    if (m_bIntegerOnly && m_bRanged) {
        if (!kit::InputCheck::parseInteger(text, m_iMin, m_iMax)) {
            // After the editor has closed: a modal box inside the commit would pull the editor
            // away from under its own key handling.
            kit::InputCheck::refuseLater(editor, kit::InputCheck::integerRule(m_sField, m_iMin, m_iMax));
            return;
        }
    } else if (m_bIntegerOnly) {
        bool ok = false;
        text.toInt(&ok, 10);
        if (!ok)
            return;
    }
    if (text == index.data(Qt::DisplayRole).toString())
        return;
    model->setData(index, text, Qt::DisplayRole);
    emit signalDelegateDataChanged(index);
}

void LineEditDelegate::setRange(int min, int max, const QString& field)
{
    m_bRanged = true;
    m_iMin = min;
    m_iMax = max;
    m_sField = field;
}

void LineEditDelegate::slotDataChanged(QString) {}

} // namespace bcm56x
