#pragma once

#include "lineeditdelegate.h"

#include <QColor>
#include <QLatin1String>
#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>

namespace tdmip
{

// Free text whose device values may be shown under labels and in colours of their own (status
// cells); a typed label is written as its value.
class TdmIpLineEditDelegate : public kit::LineEditDelegate
{
    Q_OBJECT
public:
    TdmIpLineEditDelegate(const QList<QPair<QLatin1String, QString>>& pairs, const int* editFlag,
                          QObject* parent = nullptr);

    // The text colour of cells holding value (the device value, not its label).
    void setColorForParam(const QString& value, const QColor& colour);
    const QMap<QString, QColor>& colors() const { return m_mColors; }
    const QStringList& values() const { return m_slValues; }
    const QStringList& labels() const { return m_slLabels; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    // Draws text in colour with the item's own font and alignment.
    void drawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                  const QString& text, const QColor& colour) const;

private:
    QStringList m_slValues;
    QStringList m_slLabels;
    QMap<QString, QColor> m_mColors;
};

} // namespace tdmip
