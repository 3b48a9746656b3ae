#ifndef TEXTRECORDER_H
#define TEXTRECORDER_H

#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QString>
#include <QTransform>

// A paint device that keeps every text item drawn on it (text, baseline position, bold) and
// ignores all other drawing, so tests can read what a widget wrote where.
struct TextItem {
    QString text;
    QPointF pos;
    bool bold = false;
};

class TextRecorderEngine : public QPaintEngine
{
public:
    TextRecorderEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    QList<TextItem> items;
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTextItem(const QPointF& p, const QTextItem& ti) override
    {
        items.append(TextItem{ti.text(), m_transform.map(p), ti.font().bold()});
    }
    Type type() const override { return QPaintEngine::User; }

private:
    QTransform m_transform;
};

class TextRecorder : public QPaintDevice
{
public:
    TextRecorder(int w, int h) : m_w(w), m_h(h) {}
    ~TextRecorder() override = default;
    QPaintEngine* paintEngine() const override { return &m_engine; }
    QList<TextItem>& items() { return m_engine.items; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_w;
        case PdmHeight:
            return m_h;
        case PdmWidthMM:
            return m_w * 254 / 960;
        case PdmHeightMM:
            return m_h * 254 / 960;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    int m_w;
    int m_h;
    mutable TextRecorderEngine m_engine;
};

#endif
