#pragma once

#include "tdmiplineeditdelegate.h"

#include <QList>

class ParamCore;

namespace tdmip
{

// A line-edit cell painted red when the text parameter registered for its column contains the
// cell's text.
class CounterLineEditDelegate : public TdmIpLineEditDelegate
{
    Q_OBJECT
public:
    explicit CounterLineEditDelegate(const int* editFlag, QObject* parent = nullptr);
    CounterLineEditDelegate(const QString& inputMask, const int* editFlag, QObject* parent = nullptr);

    // Entry c - 1 belongs to table column c; not owned.
    void addParamCore(const ParamCore* pcore) { m_lParamCores << pcore; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    QList<const ParamCore*> m_lParamCores;
};

} // namespace tdmip
