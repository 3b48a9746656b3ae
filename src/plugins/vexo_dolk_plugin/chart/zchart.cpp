#include "zchart.h"

#include "fixtextlength.h"
#include "zchartmath.h"
#include "zchartseries.h"
#include "zframes.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

namespace dolk
{

namespace
{

// Scale loops stop here, so a step below the precision of its values still paints in bounded time.
constexpr int kMaxTicks = 501;

void computeTicks(long double mn, long double mx, double div, long double& first, long double& step,
                  int& exponent)
{
    const double raw = double((mx - mn) / div);
    if (!(raw > 0) || !std::isfinite(raw)) {
        // An empty or broken range has no meaningful step; one unit keeps the loops finite.
        exponent = 0;
        step = 1;
        first = std::isfinite(double(mn)) ? std::ceil(mn) : 0;
        return;
    }
    const double p = std::floor(std::log10(raw));
    exponent = int(p);
    double s = std::pow(10.0, p);
    if (raw > 5 * s)
        s = 5 * s;
    else if (raw > 2 * s)
        s = 2 * s;
    step = s;
    first = std::ceil(mn / step) * step;
}

QString tickLabel(long double v, int exponent)
{
    return QString::number(double(v), 'f', exponent < 0 ? -exponent : 1);
}

} // namespace

ZChart::ZChart(QWidget* parent)
    : QWidget(parent), m_font(QStringLiteral("Arial"), 10),
      m_boldFont(QStringLiteral("Arial"), 10, QFont::Bold), m_axesPen(QBrush(Qt::black), 2, Qt::SolidLine),
      m_gridPen(QBrush(Qt::gray), 1, Qt::DotLine), m_legendFramePen(QBrush(Qt::black), 1, Qt::DotLine),
      m_rubberBandPen(QBrush(Qt::black), 1, Qt::DotLine),
      m_legendTextPen(QBrush(Qt::black), 0, Qt::SolidLine), m_buttonPen(QBrush(Qt::gray), 1, Qt::SolidLine)
{
    m_pFrames = new kit::ZFrames(this);
    m_pLegendBox = new QCheckBox(tr("легенда"), this);
    m_pAutoscaleBox = new QCheckBox(tr("автомасштаб"), this);
    m_pLegendBox->adjustSize();
    m_pAutoscaleBox->adjustSize();
    m_title = tr("Здесь могла быть ваша реклама!");
    setFont(m_font);
    setMinimumSize(500, 150);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    fixXTicks();
    fixYTicks();
    connect(m_pLegendBox, &QCheckBox::clicked, this, &ZChart::showLegend);
    connect(m_pAutoscaleBox, &QCheckBox::clicked, this, &ZChart::setAutoscale);
    fixSize();
}

ZChart::~ZChart()
{
    delete m_pFrames;
}

void ZChart::addSeries(ZChartSeries* series)
{
    m_series.append(series);
}

void ZChart::removeSeries()
{
    m_series.clear();
}

void ZChart::setTitle(const QString& title)
{
    m_title = title;
    update();
}

void ZChart::setFirstText(const QString& text)
{
    m_firstText = text;
    update();
}

void ZChart::setSecondText(const QString& text)
{
    m_secondText = text;
    update();
}

void ZChart::setAxesName(const QString& xName, const QString& yName)
{
    m_xName = xName;
    m_yName = yName;
}

void ZChart::setZeroLabel(const QString& label)
{
    m_zeroLabel = label;
}

void ZChart::setMargin(int margin)
{
    m_iMargin = margin;
}

void ZChart::setSpacing(int spacing)
{
    m_iSpacing = spacing;
}

void ZChart::setGraphPanelBorderType(int type)
{
    m_iPanelFrameType = type;
}

void ZChart::setFirstStatusPanelWidth(int width)
{
    m_iFirstPanelWidth = width;
    m_iSecondTextX = m_iStatusX + width + 4;
}

void ZChart::setSettings(QFont font, QFont boldFont, QPen axesPen, QPen gridPen, QPen legendFramePen,
                         QPen rubberBandPen, QPen legendTextPen)
{
    m_font = font;
    m_boldFont = boldFont;
    m_axesPen = axesPen;
    m_gridPen = gridPen;
    m_legendFramePen = legendFramePen;
    m_rubberBandPen = rubberBandPen;
    m_legendTextPen = legendTextPen;
}

void ZChart::setXRange(long double a, long double b)
{
    if (a > b)
        std::swap(a, b);
    m_xMin = a;
    m_xMax = b;
    if (!m_zoom.empty()) {
        m_zoom[m_iZoomIndex].xMin = a;
        m_zoom[m_iZoomIndex].xMax = b;
    }
    fixXTicks();
}

void ZChart::setYRange(long double a, long double b)
{
    if (a > b)
        std::swap(a, b);
    m_yMin = a;
    m_yMax = b;
    if (!m_zoom.empty()) {
        m_zoom[m_iZoomIndex].yMin = a;
        m_zoom[m_iZoomIndex].yMax = b;
    }
    fixYTicks();
}

void ZChart::setFakeXRange(long double a, long double b)
{
    if (a > b)
        std::swap(a, b);
    m_labelMin = a;
    m_labelMax = b;
    fixXTicks();
}

void ZChart::fixXTicks()
{
    computeTicks(m_xMin, m_xMax, 5.0, m_xFirstTick, m_xStep, m_iXExp);
}

void ZChart::fixYTicks()
{
    computeTicks(m_yMin, m_yMax, 4.0, m_yFirstTick, m_yStep, m_iYExp);
}

QString ZChart::xLabel(long double v) const
{
    return tickLabel(v, m_iXExp);
}

QString ZChart::yLabel(long double v) const
{
    return tickLabel(v, m_iYExp);
}

int ZChart::xToScreen(long double x) const
{
    const long double w = m_xMax - m_xMin;
    if (w == 0)
        return m_iLeft;
    return zchart::toPixel((x - m_xMin) / w * (m_iRight - m_iLeft) + m_iLeft);
}

int ZChart::yToScreen(long double y) const
{
    const long double h = m_yMax - m_yMin;
    if (h == 0)
        return m_iBottom;
    const qint64 v = qint64(m_iBottom) - zchart::toPixel((y - m_yMin) / h * (m_iBottom - m_iTop));
    return zchart::toPixel((long double)v);
}

long double ZChart::xToReal(int px) const
{
    if (m_iRight == m_iLeft)
        return m_xMin;
    return (long double)(px - m_iLeft) / (m_iRight - m_iLeft) * (m_xMax - m_xMin) + m_xMin;
}

long double ZChart::yToReal(int py) const
{
    if (m_iBottom == m_iTop)
        return m_yMin;
    return m_yMin + (long double)(m_iBottom - py) / (m_iBottom - m_iTop) * (m_yMax - m_yMin);
}

ZGraphArea ZChart::graphArea() const
{
    ZGraphArea a;
    a.xMin = m_xMin;
    a.xMax = m_xMax;
    a.yMin = m_yMin;
    a.yMax = m_yMax;
    a.left = m_iLeft;
    a.right = m_iRight;
    a.top = m_iTop;
    a.bottom = m_iBottom;
    a.painter = nullptr;
    return a;
}

int ZChart::fixXScaleHeight() const
{
    return m_iTextHeight;
}

int ZChart::fixYScaleWidth() const
{
    const QFontMetrics fm = fontMetrics();
    int widest = 8;
    long double v = m_yFirstTick;
    for (int i = 0; i < kMaxTicks && v <= m_yMax + m_yStep / 10; ++i, v += m_yStep)
        widest = qMax(widest, fm.horizontalAdvance(yLabel(v)));
    return widest + 4;
}

void ZChart::fixSize()
{
    const int W = width();
    const int H = height();
    const int m = m_iMargin;
    const int s = m_iSpacing;
    // A font given in pixels has no point size; its height stands in.
    m_iTextHeight = m_font.pointSize() > 0 ? m_font.pointSize() : QFontMetrics(m_font).height();
    const int fh = m_iTextHeight;

    m_iTitleX = m;
    m_iTitleY = m;
    m_iTitleW = W - 2 * m;
    m_iTitleH = fh + 2 * s + 2;

    m_iStatusH = fh + 2 * s + 2;
    m_iStatusX = m;
    m_iStatusY = H - m - m_iStatusH - 2;
    m_iStatusW = W - 2 * m;

    m_iPanelX = m;
    m_iPanelY = m_iTitleY + m_iTitleH + s;
    m_iPanelW = W - 2 * m;
    m_iPanelH = m_iStatusY - m_iPanelY - s;

    m_iXScaleX = m_iPanelX + s + 2;
    m_iXScaleY = m_iPanelY + m_iPanelH - fh - s - 2;
    m_iXScaleW = m_iPanelW - 2 * s - 4;
    m_iXScaleH = fixXScaleHeight();

    m_iYScaleX = m_iPanelX + s + 2;
    m_iYScaleY = m_iPanelY + s + 2;
    m_iYScaleW = fixYScaleWidth();
    m_iYScaleH = m_iXScaleY - m_iYScaleY;

    m_iPlotX = m_iYScaleX + m_iYScaleW + s;
    m_iPlotY = m_iPanelY + s + 2;
    m_iPlotW = m_iPanelX + m_iPanelW - m_iPlotX - s - 2;
    // The legend stands beside the data, never over it.
    m_legendBox = m_bLegend ? legendBox() : QRect();
    if (!m_legendBox.isNull())
        m_iPlotW = qMax(20, m_iPlotW - m_legendBox.width() - 2 * s - 6);
    m_iPlotH = m_iXScaleY - m_iPlotY - s;

    m_iTitleBaseline = m_iTitleY + fh + s;
    m_iFirstTextX = m_iStatusX + 4;
    m_iSecondTextX = m_iStatusX + m_iFirstPanelWidth + 4;
    m_iStatusBaseline = m_iStatusY + fh + s;

    m_iLeft = m_iPlotX;
    m_iRight = m_iPlotX + m_iPlotW - 18;
    m_iTop = m_iPlotY + fh / 2 + 2;
    m_iBottom = m_iPlotY + m_iPlotH;
}

void ZChart::applyZoomEntry()
{
    if (m_zoom.empty())
        return;
    m_iZoomIndex = qBound(0, m_iZoomIndex, int(m_zoom.size()) - 1);
    const ZGraphArea& a = m_zoom[m_iZoomIndex];
    m_xMin = a.xMin;
    m_xMax = a.xMax;
    m_yMin = a.yMin;
    m_yMax = a.yMax;
    fixXTicks();
    fixYTicks();
}

void ZChart::draw()
{
    if (m_zoom.empty())
        chCurrStack();
    applyZoomEntry();
    fixXTicks();
    fixYTicks();
    fixSize();
    drawStatusBar();
    drawTitle();
    drawGraphPanel();
    drawRubberBand();
}

void ZChart::drawMarkedText(QPainter& p, int x, int baseline, const QString& text)
{
    const QFontMetrics plain(m_font);
    const QFontMetrics bold(m_boldFont);
    bool isBold = false;
    p.setFont(m_font);
    for (int i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('<') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('b')) {
            isBold = true;
            p.setFont(m_boldFont);
            i += 3;
            continue;
        }
        if (c == QLatin1Char('<') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('/')) {
            isBold = false;
            p.setFont(m_font);
            i += 4;
            continue;
        }
        // Any other "<" is an ordinary character.
        p.drawText(x, baseline, QString(c));
        x += (isBold ? bold : plain).horizontalAdvance(c);
        ++i;
    }
    p.setFont(m_font);
}

void ZChart::drawTitle()
{
    const int th = m_iTitleH;
    const int tw = m_iTitleW;
    const int zone = 3 * th - 6;
    const int room = tw - 3 * th - 8;
    const QFontMetrics fm(m_font);

    QString title = m_title;
    QString measured = m_title;
    measured.remove(QStringLiteral("</b>"));
    while (fm.boundingRect(measured).width() > room && title.length() >= 2) {
        title.chop(2);
        title += QLatin1Char('~');
        measured.chop(2);
        measured += QLatin1Char('~');
        m_bTitleShortened = true;
    }
    QString bare = title;
    bare.remove(QStringLiteral("<b>"));
    bare.remove(QStringLiteral("</b>"));
    m_iTitleTextX = m_iTitleX + (tw - fm.boundingRect(bare).width() - zone) / 2;

    {
        QPainter p(this);
        p.setFont(m_font);
        p.eraseRect(m_iTitleX + 2, m_iTitleY + 2, tw - zone - 4, th - 4);
        drawMarkedText(p, m_iTitleTextX, m_iTitleBaseline, title);
    }
    m_pFrames->drawRaisedNoneFrame(m_iTitleX, m_iTitleY, tw, th);
    m_pLegendBox->move(m_iTitleX + tw - 110, m_iTitleY + th + 2);
    m_pAutoscaleBox->move(m_iTitleX + tw - 110, m_iTitleY + th + 14);
}

void ZChart::drawStatusBar()
{
    m_pFrames->drawStatusBarFrame(m_iStatusX, m_iStatusY, m_iStatusW, m_iStatusH, &m_iFirstPanelWidth);
    QPainter p(this);
    p.setFont(m_font);
    QString first;
    kit::fixTextLength(p, m_iFirstPanelWidth - 7, m_firstText, first);
    p.eraseRect(m_iStatusX + 2, m_iStatusY + 2, m_iFirstPanelWidth - 3, m_iStatusH - 4);
    p.drawText(m_iFirstTextX, m_iStatusBaseline, first);
    p.eraseRect(m_iStatusX + m_iFirstPanelWidth + 2, m_iStatusY + 2, m_iStatusW - m_iFirstPanelWidth - 4,
                m_iStatusH - 4);
    if (!m_secondText.isEmpty()) {
        QString second;
        kit::fixTextLength(p, m_iStatusW - m_iFirstPanelWidth - 7, m_secondText, second);
        drawMarkedText(p, m_iSecondTextX, m_iStatusBaseline, second);
    }
}

void ZChart::drawGraphPanel()
{
    {
        QPainter p(this);
        p.setFont(m_font);
        m_iPanelY = m_iTitleY + m_iTitleH + m_iSpacing;
        p.eraseRect(2, m_iPanelY, m_iPanelW - 4, m_iPanelH - 4);
        drawXScale(p);
        drawYScale(p);
        drawGrid(p);
        drawAxes(p);
        const int dx = 2;
        const int dy = 0;
        p.setClipRect(m_iPlotX - dx, m_iPlotY - dy, m_iPlotW, m_iPlotH, Qt::ReplaceClip);
        for (ZChartSeries* s : qAsConst(m_series)) {
            if (!s)
                continue;
            ZGraphArea a = graphArea();
            a.left -= dx;
            a.right -= dx;
            a.top -= dy;
            a.bottom -= dy;
            a.painter = &p;
            s->setGraphArea(a);
            s->draw();
        }
        if (m_bLegend)
            drawLegend(p);
    }
    drawZoomButtons();
    drawAutoscaleButton();
    if (m_iPanelFrameType == 1)
        m_pFrames->drawRaisedNoneFrame(m_iPanelX, m_iPanelY, m_iPanelW, m_iPanelH);
    else if (m_iPanelFrameType == 2)
        m_pFrames->drawRaisedLoweredFrame(m_iPanelX, m_iPanelY, m_iPanelW, m_iPanelH);
}

void ZChart::drawXScale(QPainter& p)
{
    const int dx = 2;
    const int dy = 0;
    const int fh = m_iTextHeight;
    p.setFont(m_font);
    const QFontMetrics fm(m_font);
    const int baseline = m_iXScaleY + fh - 1 - dy;
    int lastRight = m_iPanelX - dx;
    const int rightLimit = m_iXScaleX + m_iXScaleW - dx;
    const bool fake = m_labelMin != m_labelMax;
    const long double ticksInView = m_xStep != 0 ? (m_xMax - m_xMin) / m_xStep : 0;
    const long double fakeStep = fake && ticksInView != 0 ? (m_labelMax - m_labelMin) / ticksInView : 0;
    bool drawnAny = false;
    long double v = m_xFirstTick;
    long double fv = m_labelMin;
    for (int i = 0; i < kMaxTicks && lastRight < rightLimit; ++i, v += m_xStep, fv += fakeStep) {
        QString text;
        if (!drawnAny && !m_zeroLabel.isEmpty())
            text = m_zeroLabel;
        else if (fake)
            text = QString::number(double(fv), 'f', 0);
        else
            text = xLabel(v);
        const int w = fm.horizontalAdvance(text);
        const int left = xToScreen(v) - (w / 2 + dx);
        const int right = left + w;
        if (left - 8 > lastRight && right <= rightLimit) {
            p.drawText(left, baseline, text);
            lastRight = right;
            drawnAny = true;
        }
    }
    p.setFont(m_boldFont);
    p.drawText(rightLimit - fontMetrics().horizontalAdvance(m_xName + QStringLiteral("  ")), baseline - 15,
               m_xName);
    p.setFont(m_font);
}

void ZChart::drawYScale(QPainter& p)
{
    const int dx = 2;
    const int dy = 0;
    const int fh = m_iTextHeight;
    p.setFont(m_font);
    const QFontMetrics fm(m_font);
    int lastTop = m_iPlotY + m_iPlotH - dy;
    const int topLimit = m_iPanelY - dy;
    const int labelRight = m_iPlotX - m_iSpacing - dx;
    long double v = m_yFirstTick;
    for (int i = 0; i < kMaxTicks && lastTop > topLimit; ++i, v += m_yStep) {
        const int baseline = yToScreen(v) + fh / 2 - 2 - dy;
        const int labelTop = baseline - fh;
        if (baseline < lastTop && labelTop >= topLimit) {
            const QString text = yLabel(v);
            p.drawText(labelRight - fm.horizontalAdvance(text) - 2, baseline, text);
            lastTop = labelTop;
        }
    }
    p.setFont(m_boldFont);
    p.drawText(labelRight + 5, fh + topLimit, m_yName);
    p.setFont(m_font);
}

void ZChart::drawGrid(QPainter& p)
{
    const int dx = 2;
    const int dy = 0;
    p.setPen(m_gridPen);
    long double v = m_yFirstTick;
    for (int i = 0; i < kMaxTicks; ++i, v += m_yStep) {
        const int y = yToScreen(v);
        if (!(y > m_iPlotY))
            break;
        p.drawLine(m_iPlotX - dx, y - dy, m_iPlotX + m_iPlotW - dx, y - dy);
    }
    v = m_xFirstTick;
    for (int i = 0; i < kMaxTicks; ++i, v += m_xStep) {
        const int x = xToScreen(v);
        if (!(x < m_iPlotX + m_iPlotW))
            break;
        p.drawLine(x - dx, m_iPlotY - dy, x - dx, m_iPlotY + m_iPlotH - dy);
    }
}

void ZChart::drawAxes(QPainter& p)
{
    const int dx = 2;
    const int dy = 0;
    p.setPen(m_axesPen);
    p.drawLine(m_iPlotX - dx, m_iPlotY - dy, m_iPlotX - dx, m_iPlotY + m_iPlotH - dy);
    p.drawLine(m_iPlotX - dx, m_iPlotY + m_iPlotH - dy, m_iPlotX + m_iPlotW - dx, m_iPlotY + m_iPlotH - dy);
}

QList<ZChartSeries*> ZChart::legendSeries() const
{
    // Only series that show something: visible, named and with points to draw.
    QList<ZChartSeries*> listed;
    for (ZChartSeries* s : qAsConst(m_series))
        if (s && s->isVisible() && !s->name().isEmpty() && s->hasPoints())
            listed.append(s);
    return listed;
}

QRect ZChart::legendBox() const
{
    const QList<ZChartSeries*> listed = legendSeries();
    const int n = listed.size();
    const QFontMetrics fm(m_font);
    int nameWidth = 0;
    for (ZChartSeries* s : listed)
        nameWidth = qMax(nameWidth, fm.horizontalAdvance(s->name()));
    const int line = fm.height() + 2;
    const int mark = 7;
    const int rows = qMin((m_iPanelH - 60) / line, n);
    if (rows <= 0)
        return QRect();
    const int columns = n / rows + (n % rows ? 1 : 0);
    const int columnWidth = mark + nameWidth + 4;
    const int boxWidth = columnWidth * columns + 2;
    return QRect(m_iPanelW - boxWidth - 10, m_iPanelY + 30, boxWidth, line * rows);
}

void ZChart::drawLegend(QPainter& p)
{
    if (m_legendBox.isNull())
        return;
    const QList<ZChartSeries*> listed = legendSeries();
    const QFontMetrics fm(m_font);
    const int line = fm.height() + 2;
    const int mark = 7;
    const int rows = m_legendBox.height() / line;
    if (rows <= 0 || listed.isEmpty())
        return;
    int nameWidth = 0;
    for (ZChartSeries* s : listed)
        nameWidth = qMax(nameWidth, fm.horizontalAdvance(s->name()));
    const int columnWidth = mark + nameWidth + 4;
    const int boxX = m_legendBox.x();
    const int boxY = m_legendBox.y();
    const int boxWidth = m_legendBox.width();
    p.setClipping(false);
    p.setPen(m_legendFramePen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(boxX, boxY, boxWidth, line * rows);
    p.setPen(m_legendTextPen);
    p.setFont(m_font);
    int r = 0;
    int c = 0;
    for (ZChartSeries* s : qAsConst(listed)) {
        p.setBrush(s->color());
        p.drawRect(boxX + 2 + columnWidth * c, boxY + 4 + line * r, mark, mark);
        p.setBrush(Qt::NoBrush);
        p.drawText(boxX + mark + columnWidth * c + 6, boxY + line * r + fm.height() / 2 + 4, s->name());
        if (++r >= rows) {
            r = 0;
            ++c;
        }
    }
}

void ZChart::drawZoomButtons()
{
    QPainter p(this);
    const int th = m_iTitleH;
    const int tw = m_iTitleW;
    const int q = th - 4;
    const int by = m_iTitleY + 2;
    const int backX = tw - 3 * th + 8;
    const int fwdX = tw - 2 * th + 6;
    p.setPen(m_buttonPen);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(backX, by, q, q, 35, 35, Qt::RelativeSize);
    p.drawRoundedRect(fwdX, by, q, q, 35, 35, Qt::RelativeSize);
    p.setPen(QPen(Qt::darkGreen));
    p.setBrush(Qt::darkGreen);
    const QPoint back[3] = {QPoint(backX + 2, by + q / 2), QPoint(backX + 3 * q / 4, by + 2),
                            QPoint(backX + 3 * q / 4, by + th - 6)};
    p.drawPolygon(back, 3);
    const QPoint fwd[3] = {QPoint(fwdX + th - 6, by + q / 2), QPoint(fwdX + q / 4, by + 2),
                           QPoint(fwdX + q / 4, by + th - 6)};
    p.drawPolygon(fwd, 3);
    p.setBrush(Qt::NoBrush);
}

void ZChart::drawAutoscaleButton()
{
    QPainter p(this);
    const int th = m_iTitleH;
    const int tw = m_iTitleW;
    const int q = th - 4;
    const int bx = tw - th + 4;
    const int by = m_iTitleY + 2;
    p.setPen(m_buttonPen);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(bx, by, q, q, 35, 35, Qt::RelativeSize);
    p.setPen(QPen(Qt::darkGreen));
    p.setBrush(Qt::darkGreen);
    const int cx = bx + q / 2;
    const int cy = by + q / 2;
    const QPoint diamond[4] = {QPoint(cx, by + 2), QPoint(cx + (cx - bx - 2), cy),
                               QPoint(cx, cy + (cy - by - 2)), QPoint(bx + 2, cy)};
    p.drawPolygon(diamond, 4);
    p.setBrush(Qt::NoBrush);
}

void ZChart::drawRubberBand()
{
    if (!m_bBandVisible)
        return;
    QPainter p(this);
    p.setPen(m_rubberBandPen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(m_bandRect.normalized());
}

bool ZChart::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip && m_bTitleShortened) {
        const QHelpEvent* he = static_cast<QHelpEvent*>(e);
        const QPoint pos = he->pos();
        if (pos.x() >= m_iTitleX && pos.x() <= m_iTitleX + m_iTitleW && pos.y() >= m_iTitleY &&
            pos.y() <= m_iTitleY + m_iTitleH)
            QToolTip::showText(he->globalPos(), m_title, this);
    }
    return QWidget::event(e);
}

void ZChart::paintEvent(QPaintEvent*)
{
    draw();
}

void ZChart::resizeEvent(QResizeEvent*)
{
    fixSize();
}

void ZChart::showLegend(bool show)
{
    m_bLegend = show;
    m_pLegendBox->setChecked(show);
    update();
}

void ZChart::setAutoscale(bool _autoscale)
{
    m_bAutoscale = _autoscale;
    m_pAutoscaleBox->setChecked(_autoscale);
}

void ZChart::zoomIn()
{
    if (m_iZoomIndex < int(m_zoom.size()) - 1) {
        ++m_iZoomIndex;
        // The view follows at once, so a navigation step before the next paint starts from this entry.
        applyZoomEntry();
        update();
    }
}

void ZChart::zoomOut()
{
    if (m_iZoomIndex > 0 && !m_zoom.empty()) {
        --m_iZoomIndex;
        applyZoomEntry();
        update();
    }
}

void ZChart::chCurrStack()
{
    if (m_zoom.empty()) {
        m_zoom.push_back(graphArea());
        m_iZoomIndex = 0;
    } else {
        m_zoom[m_iZoomIndex] = graphArea();
    }
}

void ZChart::scaleIn()
{
    const long double w = m_xMax - m_xMin;
    const long double h = m_yMax - m_yMin;
    setXRange(m_xMin + w / 10, m_xMax - w / 10);
    setYRange(m_yMin + h / 10, m_yMax - h / 10);
    chCurrStack();
    update();
}

void ZChart::scaleOut()
{
    const long double w = m_xMax - m_xMin;
    const long double h = m_yMax - m_yMin;
    setXRange(m_xMin - w / 10, m_xMax + w / 10);
    setYRange(m_yMin - h / 10, m_yMax + h / 10);
    chCurrStack();
    update();
}

void ZChart::autoscale()
{
    if (!m_bAutoscale)
        return;
    double maxX = -1000000, maxY = -1000000, minX = 1000000, minY = 1000000;
    for (ZChartSeries* s : qAsConst(m_series)) {
        if (!s)
            continue;
        const double ax = s->getMaxX(), ay = s->getMaxY(), ix = s->getMinX(), iy = s->getMinY();
        if (ax > maxX)
            maxX = ax;
        if (ay > maxY)
            maxY = ay;
        if (ix < minX)
            minX = ix;
        if (iy < minY)
            minY = iy;
    }
    const double mx = 0.05 * (std::fabs(maxX) + std::fabs(minX));
    setXRange(minX - 0.05 - mx, maxX + 0.05 + mx);
    const double my = 0.05 * (std::fabs(maxY) + std::fabs(minY));
    setYRange(minY - 0.05 - my, maxY + 0.05 + my);
    update();
}

void ZChart::autoscale1(double x0, double x1)
{
    if (!m_bAutoscale)
        return;
    double maxY = -1000000, minY = 1000000;
    for (ZChartSeries* s : qAsConst(m_series)) {
        if (!s)
            continue;
        const double ay = s->getMaxYy(x0, x1), iy = s->getMinYy(x0, x1);
        if (ay > maxY)
            maxY = ay;
        if (iy < minY)
            minY = iy;
    }
    const double m = 0.01 * (std::fabs(maxY) + std::fabs(minY));
    setYRange(minY - 0.0001 - m, maxY + 0.0001 + m);
    setXRange(x0, x1);
    update();
}

void ZChart::autoscaleWindow(double window)
{
    if (!m_bAutoscale)
        return;
    double maxX = -1000000, minX = 1000000;
    for (ZChartSeries* s : qAsConst(m_series)) {
        if (!s)
            continue;
        const double ax = s->getMaxX(), ix = s->getMinX();
        if (ax > maxX)
            maxX = ax;
        if (ix < minX)
            minX = ix;
    }
    if (maxX == -1000000 || minX == 1000000)
        return;
    if (maxX - minX >= window)
        autoscale1(maxX - window, maxX);
    else
        autoscale1(minX, minX + window);
}

bool ZChart::inPlot(int x, int y) const
{
    return x >= m_iPlotX && x <= m_iPlotX + m_iPlotW && y >= m_iPlotY && y <= m_iPlotY + m_iPlotH;
}

bool ZChart::isZoomOutButton(int x, int y) const
{
    const int tw = m_iTitleW, th = m_iTitleH, ty = m_iTitleY;
    return x >= tw - 3 * th + 7 && x <= tw - 2 * th + 3 && y >= ty + 1 && y <= ty + th - 3;
}

bool ZChart::isZoomInButton(int x, int y) const
{
    const int tw = m_iTitleW, th = m_iTitleH, ty = m_iTitleY;
    return x >= tw - 2 * th + 5 && x <= tw - th + 1 && y >= ty + 1 && y <= ty + th - 3;
}

bool ZChart::isAutoscaleButton(int x, int y) const
{
    const int tw = m_iTitleW, th = m_iTitleH, ty = m_iTitleY;
    return x >= tw - th + 3 && x <= tw - 1 && y >= ty + 1 && y <= ty + th - 3;
}

bool ZChart::isStatusBarFirstBaffle(int x, int y) const
{
    const int bx = m_iStatusX + m_iFirstPanelWidth;
    return x >= bx - 2 && x <= bx + 2 && y >= m_iStatusY && y <= m_iStatusY + m_iStatusH;
}

int ZChart::isPositionStatusBarFirstBafflePossible(int x) const
{
    const int p = x - m_iStatusX;
    return (p > 30 && p < m_iStatusW - 30) ? p : 0;
}

void ZChart::updateRubberBandRegion()
{
    const QRect r = m_bandRect.normalized();
    update(r.left(), r.top(), r.width(), 1);
    update(r.left(), r.top(), 1, r.height());
    update(r.left(), r.bottom(), r.width(), 1);
    update(r.right(), r.top(), 1, r.height());
}

void ZChart::mousePressEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    const int x = pos.x();
    const int y = pos.y();
    m_iPressPixX = m_iCurrPixX = x;
    m_iPressPixY = m_iCurrPixY = y;
    if (isZoomInButton(x, y))
        zoomIn();
    if (isZoomOutButton(x, y))
        zoomOut();
    if (isAutoscaleButton(x, y))
        autoscale();
    if (isStatusBarFirstBaffle(x, y)) {
        m_bDividerDrag = true;
        return;
    }
    if (!inPlot(x, y))
        return;
    m_pressX = m_currX = xToReal(x);
    m_pressY = m_currY = yToReal(y);
    if (e->button() == Qt::LeftButton) {
        m_bRubberBand = true;
        emit clickCoord(double(m_pressX), double(m_pressY));
        emit clickCoordX(double(m_pressX));
        emit clickCoordY(double(m_pressY));
        m_bBandVisible = true;
        m_bandRect = QRect(pos, pos);
        updateRubberBandRegion();
    } else if (e->button() == Qt::RightButton) {
        m_bPanning = true;
    }
}

void ZChart::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    const int x = pos.x();
    const int y = pos.y();
    if (m_bDividerDrag) {
        const int p = isPositionStatusBarFirstBafflePossible(x);
        if (p > 0) {
            m_iFirstPanelWidth = p;
            m_iSecondTextX = m_iStatusX + p + 4;
            update();
        }
    }
    if (isStatusBarFirstBaffle(x, y)) {
        setCursor(Qt::SizeHorCursor);
        return;
    }
    if (!inPlot(x, y)) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    setCursor(Qt::CrossCursor);
    const int xDigits = m_iXExp < 0 ? 2 - m_iXExp : 2;
    const int yDigits = m_iYExp < 0 ? 2 - m_iYExp : 2;
    if (m_bRubberBand) {
        m_iCurrPixX = x;
        m_iCurrPixY = y;
        m_currX = xToReal(x);
        m_currY = yToReal(y);
        updateRubberBandRegion();
        m_bandRect.setBottomRight(pos);
        updateRubberBandRegion();
        setFirstText(QStringLiteral("%1; ").arg(double(std::fabs(m_currX - m_pressX)), 0, 'f', xDigits) +
                     QStringLiteral("%1").arg(double(std::fabs(m_currY - m_pressY)), 0, 'f', yDigits));
    } else if (m_bPanning) {
        m_currX = xToReal(x);
        m_currY = yToReal(y);
        const long double ddx = m_currX - m_pressX;
        const long double ddy = m_currY - m_pressY;
        setXRange(m_xMin - ddx, m_xMax - ddx);
        setYRange(m_yMin - ddy, m_yMax - ddy);
        chCurrStack();
        update();
    } else {
        setFirstText(QStringLiteral("%1; ").arg(double(xToReal(x)), 0, 'f', xDigits) +
                     QStringLiteral("%1").arg(double(yToReal(y)), 0, 'f', yDigits));
    }
}

void ZChart::mouseReleaseEvent(QMouseEvent*)
{
    if (m_bRubberBand) {
        m_bBandVisible = false;
        updateRubberBandRegion();
        if (std::abs(m_iCurrPixX - m_iPressPixX) > 20 && std::abs(m_iCurrPixY - m_iPressPixY) > 20) {
            // The entry being left keeps the view it had; an empty history first records it.
            if (m_zoom.empty())
                chCurrStack();
            if (m_iCurrPixX > m_iPressPixX) {
                m_xMin = m_pressX;
                m_xMax = m_currX;
            } else {
                m_xMin = m_currX;
                m_xMax = m_pressX;
            }
            if (m_iCurrPixY > m_iPressPixY) {
                m_yMin = m_currY;
                m_yMax = m_pressY;
            } else {
                m_yMin = m_pressY;
                m_yMax = m_currY;
            }
            fixXTicks();
            fixYTicks();
            fixSize();
            m_zoom.resize(m_iZoomIndex + 1);
            m_zoom.push_back(graphArea());
            zoomIn();
        }
    }
    m_bRubberBand = false;
    m_bPanning = false;
    m_bDividerDrag = false;
    update();
}

void ZChart::wheelEvent(QWheelEvent* e)
{
    const QPoint d = e->angleDelta();
    const int delta = d.y() != 0 ? d.y() : d.x();
    if (delta > 0)
        scaleIn();
    else
        scaleOut();
}

void ZChart::keyPressEvent(QKeyEvent* e)
{
    const long double w = m_xMax - m_xMin;
    const long double h = m_yMax - m_yMin;
    switch (e->key()) {
    case Qt::Key_Plus:
        zoomIn();
        return;
    case Qt::Key_Minus:
        zoomOut();
        return;
    case Qt::Key_Left:
        setXRange(m_xMin - w / 10, m_xMax - w / 10);
        break;
    case Qt::Key_Right:
        setXRange(m_xMin + w / 10, m_xMax + w / 10);
        break;
    case Qt::Key_Up:
        setYRange(m_yMin + h / 10, m_yMax + h / 10);
        break;
    case Qt::Key_Down:
        setYRange(m_yMin - h / 10, m_yMax - h / 10);
        break;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    chCurrStack();
    update();
}

} // namespace dolk
