#pragma once

#include "comboboxdelegate.h"

#include <QLatin1String>
#include <QList>
#include <QPair>
#include <QStringList>

namespace tdmip
{

// A choice among device values, each listed and shown under its own label: the cell holds the
// value the device reports and receives, the editor and the cell show the label.
class TdmIpComboBoxDelegate : public kit::ComboBoxDelegate
{
    Q_OBJECT
public:
    TdmIpComboBoxDelegate(const QList<QPair<QLatin1String, QString>>& pairs, const int* editFlag,
                          QObject* parent = nullptr);

    // Compare cell texts after QString::simplified() (a value padded with blanks still matches).
    void setIfDoSimplified(bool on) { m_bIfDoSimplified = on; }
    const QStringList& values() const { return m_slValues; }
    const QStringList& labels() const { return m_slLabels; }

    // Index of the cell's value among the values, or -1.
    int valueIndex(const QString& cellText) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QStringList m_slValues;
    QStringList m_slLabels;
    bool m_bIfDoSimplified = false;
};

} // namespace tdmip
