#ifndef ZSIMPLESERIES_H
#define ZSIMPLESERIES_H

#include "longdoublepoint.h"
#include "zchartseries.h"

#include <QVector>

namespace dolk
{

// A polyline over points the caller stores in it.
class ZSimpleSeries : public ZChartSeries
{
public:
    explicit ZSimpleSeries(const QString& name);
    ZSimpleSeries(const QString& name, const QColor& colour);

    void draw() override;
    double getMaxX() override;
    double getMaxY() override;
    double getMinX() override;
    double getMinY() override;
    double getMaxYy(double x0, double x1) override;
    double getMinYy(double x0, double x1) override;

    void add(long double x, long double y);
    void clear();
    double getYValue(double x) const;
    const QVector<LongDoublePoint>& points() const { return m_points; }

private:
    QVector<LongDoublePoint> m_points;
};

} // namespace dolk

#endif
