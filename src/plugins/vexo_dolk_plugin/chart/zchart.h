#ifndef ZCHART_H
#define ZCHART_H

#include "zgrapharea.h"

#include <QFont>
#include <QList>
#include <QPen>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

class QCheckBox;
namespace kit { class ZFrames; }

namespace dolk
{

class ZChartSeries;

// Line chart with a title bar (zoom history and autoscale buttons), scales, grid, legend and a
// two-panel status bar. World coordinates are long double, screen positions int pixels.
class ZChart : public QWidget
{
    Q_OBJECT
public:
    explicit ZChart(QWidget* parent = nullptr);
    ~ZChart() override;

    void addSeries(ZChartSeries* series);
    void removeSeries();
    const QList<ZChartSeries*>& series() const { return m_series; }

    void setTitle(const QString& title);
    void setFirstText(const QString& text);
    void setSecondText(const QString& text);
    void setAxesName(const QString& xName, const QString& yName);
    void setZeroLabel(const QString& label);
    void setMargin(int margin);
    void setSpacing(int spacing);
    void setGraphPanelBorderType(int type);
    void setFirstStatusPanelWidth(int width);
    void setSettings(QFont font, QFont boldFont, QPen axesPen, QPen gridPen, QPen legendFramePen,
                     QPen rubberBandPen, QPen legendTextPen);

    void setXRange(long double a, long double b);
    void setYRange(long double a, long double b);
    void setFakeXRange(long double a, long double b);

    int xToScreen(long double x) const;
    int yToScreen(long double y) const;
    long double xToReal(int px) const;
    long double yToReal(int py) const;

    int fixXScaleHeight() const;
    int fixYScaleWidth() const;
    void fixSize();
    void draw();

    void autoscale();
    void autoscale1(double x0, double x1);
    void autoscaleWindow(double window);
    void chCurrStack();
    void scaleIn();
    void scaleOut();

    bool isZoomOutButton(int x, int y) const;
    bool isZoomInButton(int x, int y) const;
    bool isAutoscaleButton(int x, int y) const;
    bool isStatusBarFirstBaffle(int x, int y) const;
    int isPositionStatusBarFirstBafflePossible(int x) const;
    void updateRubberBandRegion();

    // Read-only state.
    QString title() const { return m_title; }
    QString firstText() const { return m_firstText; }
    QString secondText() const { return m_secondText; }
    bool isLegendShown() const { return m_bLegend; }
    bool isAutoscale() const { return m_bAutoscale; }
    bool isTitleShortened() const { return m_bTitleShortened; }
    long double xMin() const { return m_xMin; }
    long double xMax() const { return m_xMax; }
    long double yMin() const { return m_yMin; }
    long double yMax() const { return m_yMax; }
    long double xFirstTick() const { return m_xFirstTick; }
    long double yFirstTick() const { return m_yFirstTick; }
    long double xTickStep() const { return m_xStep; }
    long double yTickStep() const { return m_yStep; }
    int xExponent() const { return m_iXExp; }
    int yExponent() const { return m_iYExp; }
    QRect titleRect() const { return QRect(m_iTitleX, m_iTitleY, m_iTitleW, m_iTitleH); }
    QRect statusRect() const { return QRect(m_iStatusX, m_iStatusY, m_iStatusW, m_iStatusH); }
    QRect panelRect() const { return QRect(m_iPanelX, m_iPanelY, m_iPanelW, m_iPanelH); }
    QRect plotRect() const { return QRect(m_iPlotX, m_iPlotY, m_iPlotW, m_iPlotH); }
    // The legend's box at the last layout; null when it is hidden or lists nothing.
    QRect legendRect() const { return m_legendBox; }
    ZGraphArea graphArea() const;
    int firstPanelWidth() const { return m_iFirstPanelWidth; }
    int zoomIndex() const { return m_iZoomIndex; }
    const std::vector<ZGraphArea>& zoomHistory() const { return m_zoom; }
    bool isRubberBandVisible() const { return m_bBandVisible; }
    QRect rubberBandRect() const { return m_bandRect; }
    QCheckBox* legendCheckBox() const { return m_pLegendBox; }
    QCheckBox* autoscaleCheckBox() const { return m_pAutoscaleBox; }

signals:
    void clickCoord(double x, double y);
    void clickCoordX(double x);
    void clickCoordY(double y);

public slots:
    void showLegend(bool show);
    void setAutoscale(bool _autoscale);
    void zoomIn();
    void zoomOut();

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void fixXTicks();
    void fixYTicks();
    QString xLabel(long double v) const;
    QString yLabel(long double v) const;
    bool inPlot(int x, int y) const;
    void applyZoomEntry();
    void drawTitle();
    void drawStatusBar();
    void drawGraphPanel();
    void drawXScale(QPainter& p);
    void drawYScale(QPainter& p);
    void drawGrid(QPainter& p);
    void drawAxes(QPainter& p);
    // The series the legend lists, and its box beside the plot (null when none is listed).
    QList<ZChartSeries*> legendSeries() const;
    QRect legendBox() const;
    void drawLegend(QPainter& p);
    void drawZoomButtons();
    void drawAutoscaleButton();
    void drawRubberBand();
    void drawMarkedText(QPainter& p, int x, int baseline, const QString& text);

    kit::ZFrames* m_pFrames = nullptr;
    QList<ZChartSeries*> m_series;
    QCheckBox* m_pLegendBox = nullptr;
    QCheckBox* m_pAutoscaleBox = nullptr;
    QFont m_font;
    QFont m_boldFont;
    QPen m_axesPen;
    QPen m_gridPen;
    QPen m_legendFramePen;
    QPen m_rubberBandPen;
    QPen m_legendTextPen;
    QPen m_buttonPen;
    int m_iMargin = 2;
    int m_iSpacing = 2;
    int m_iTextHeight = 10;
    int m_iTitleX = 0, m_iTitleY = 0, m_iTitleW = 0, m_iTitleH = 0;
    int m_iTitleTextX = 0;
    int m_iTitleBaseline = 0;
    QString m_title;
    QString m_xName;
    QString m_yName;
    QString m_zeroLabel;
    bool m_bLegend = false;
    bool m_bTitleShortened = false;
    int m_iStatusX = 0, m_iStatusY = 0, m_iStatusW = 0, m_iStatusH = 0;
    int m_iFirstPanelWidth = 100;
    int m_iFirstTextX = 0, m_iSecondTextX = 0, m_iStatusBaseline = 0;
    QString m_firstText;
    QString m_secondText;
    int m_iPanelFrameType = 2;
    int m_iPanelX = 0, m_iPanelY = 0, m_iPanelW = 0, m_iPanelH = 0;
    int m_iXScaleX = 0, m_iXScaleY = 0, m_iXScaleW = 0, m_iXScaleH = 0;
    int m_iYScaleX = 0, m_iYScaleY = 0, m_iYScaleW = 0, m_iYScaleH = 0;
    int m_iPlotX = 0, m_iPlotY = 0, m_iPlotW = 0, m_iPlotH = 0;
    long double m_xMin = 0, m_xMax = 1, m_yMin = 0, m_yMax = 1;
    long double m_xFirstTick = 0, m_yFirstTick = 0;
    long double m_xStep = 0.1L, m_yStep = 0.2L;
    long double m_labelMin = 0, m_labelMax = 0;
    int m_iLeft = 0, m_iRight = 0, m_iTop = 0, m_iBottom = 0;
    int m_iXExp = 0, m_iYExp = 0;
    bool m_bAutoscale = false;

    // Navigation.
    bool m_bRubberBand = false;
    bool m_bPanning = false;
    bool m_bDividerDrag = false;
    long double m_pressX = 0, m_pressY = 0;
    long double m_currX = 0, m_currY = 0;
    int m_iPressPixX = 0, m_iPressPixY = 0;
    int m_iCurrPixX = 0, m_iCurrPixY = 0;
    bool m_bBandVisible = false;
    QRect m_bandRect;
    int m_iZoomIndex = 0;
    std::vector<ZGraphArea> m_zoom;
    QRect m_legendBox; // where the legend stands at the last layout
};

} // namespace dolk

#endif
