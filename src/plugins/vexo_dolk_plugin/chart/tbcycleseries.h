#ifndef TBCYCLESERIES_H
#define TBCYCLESERIES_H

#include "zchartseries.h"

namespace dolk
{

class TbSynchronizer;

// A series that keeps no points itself: it draws the value and time queues its synchronizer
// holds for it, with a mark at every point.
class TbCycleSeries : public ZChartSeries
{
public:
    enum NodeFigure { None = 0, Circle = 1, Rectangle = 2, Triangle = 3, Rhombus = 4 };

    TbCycleSeries(TbSynchronizer* sync, const QString& name, NodeFigure figure, const QColor& colour);
    TbCycleSeries(TbSynchronizer* sync, const QString& name, NodeFigure figure);

    void init(TbSynchronizer* sync, NodeFigure figure);

    void draw() override;
    double getMaxX() override { return m_dMaxX; }
    double getMaxY() override { return m_dMaxY; }
    double getMinX() override { return m_dMinX; }
    double getMinY() override { return m_dMinY; }
    double getMaxYy(double x0, double x1) override;
    double getMinYy(double x0, double x1) override;

    int getBufferIndex() const { return m_iIndex; }
    bool hasPoints() const override;
    void setNodeFigure(NodeFigure figure) { m_figure = figure; }
    NodeFigure nodeFigure() const { return m_figure; }
    void clear() {}
    void drawNode(int x, int y, NodeFigure figure);

private:
    double m_dMaxX = -1000000;
    double m_dMinX = 1000000;
    double m_dMaxY = -1000000;
    double m_dMinY = 1000000;
    NodeFigure m_figure = None;
    int m_iIndex = -1;
    bool m_bStarted = false;
    TbSynchronizer* m_pSync = nullptr;
};

} // namespace dolk

#endif
