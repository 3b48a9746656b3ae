#ifndef ZLIMITSERIES_H
#define ZLIMITSERIES_H

#include "longdoublepoint.h"
#include "zchartseries.h"

#include <QVector>

namespace dolk
{

// A polyline with a limit level: points at or above the level are drawn (and optionally filled
// down to the level) in a red that deepens with the distance above it.
class ZLimitSeries : public ZChartSeries
{
public:
    explicit ZLimitSeries(const QString& name);
    ZLimitSeries(const QString& name, const QColor& colour, double level, bool fill);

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
    double level() const { return m_dLevel; }
    bool isFilled() const { return m_bFill; }

private:
    QVector<LongDoublePoint> m_points;
    double m_dLevel = 32767.0;
    bool m_bFill = true;
    double m_dPrevX = 0;
    double m_dPrevY = 0;
    bool m_bHasPrev = false;
};

} // namespace dolk

#endif
