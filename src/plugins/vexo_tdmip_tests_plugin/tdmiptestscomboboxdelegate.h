#pragma once

#include "comboboxdelegate.h"

#include <QLatin1String>
#include <QList>
#include <QPair>
#include <QStringList>

namespace tdmiptests
{

// The kit's combo box delegate as the self-test page uses it: a cell holds a device value, the
// editor and the cell show that value's label, and a chosen label is written back as its value.
// Editors open only while the given connection flag (its terminal's) is 1.
class TdmIpTestsComboBoxDelegate : public kit::ComboBoxDelegate
{
    Q_OBJECT
public:
    TdmIpTestsComboBoxDelegate(const QList<QPair<QLatin1String, QString>>& pairs, const int* editFlag,
                               QObject* parent);
    ~TdmIpTestsComboBoxDelegate() override;

    // True: a cell text is compared after QString::simplified().
    void setIfDoSimplified(bool on) { m_bIfDoSimplified = on; }
    const QStringList& values() const { return m_slValues; }
    const QStringList& labels() const { return m_slLabels; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    int valueIndex(const QString& cellText) const;

    QStringList m_slValues;
    QStringList m_slLabels;
    bool m_bIfDoSimplified = false;
};

} // namespace tdmiptests
