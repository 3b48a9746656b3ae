#ifndef ZCHARTSERIES_H
#define ZCHARTSERIES_H

#include "zgrapharea.h"

#include <QColor>
#include <QPoint>
#include <QString>
#include <QVector>

class QPainter;

namespace dolk
{

// Base of every chart series: name, colour, world-to-pixel mapping of the last graph area and a
// pen that draws straight segments with a cheap pre-clip (the painter's clip does the rest).
class ZChartSeries
{
public:
    explicit ZChartSeries(const QString& name);
    ZChartSeries(const QString& name, const QColor& colour);
    virtual ~ZChartSeries();

    virtual void draw();
    virtual double getMaxX() = 0;
    virtual double getMaxY() = 0;
    virtual double getMinX() = 0;
    virtual double getMinY() = 0;
    virtual double getMaxYy(double x0, double x1) = 0;
    virtual double getMinYy(double x0, double x1) = 0;

    void setColor(const QColor& colour);
    QColor color() const { return m_colour; }
    QString name() const { return m_name; }

    void setGraphArea(const ZGraphArea& area);
    const ZGraphArea& graphArea() const { return m_area; }

    int xToScreen(long double x) const;
    int yToScreen(long double y) const;

    void moveTo(int x, int y);
    void lineTo(int x, int y);

    void setVisible(bool visible);
    bool isVisible() const { return m_bVisible; }
    // Whether the series has points to draw.
    virtual bool hasPoints() const { return true; }

protected:
    // Inside a draw(), segments that continue one another are collected and painted as one
    // polyline; flushStroke() paints what is pending before the pen changes or a mark is drawn.
    void beginStroke();
    void flushStroke();
    void endStroke();

    QString m_name;
    QColor m_colour;
    ZGraphArea m_area;
    int m_iPenX = 0;
    int m_iPenY = 0;
    long double m_kx = 0;
    long double m_ky = 0;
    bool m_bInside = false;
    bool m_bVisible = true;
    QPainter* m_pPainter = nullptr;

private:
    void drawSegment(int x0, int y0, int x1, int y1);

    bool m_bStroke = false;
    QVector<QPoint> m_stroke;
};

} // namespace dolk

#endif
