#pragma once

// A small parameter table (one device row, two parameter rows) on a QmevTableView, a style
// that records what the delegates ask it to draw, and a paint device that records text.

#include "qmevbuttondelegate.h"
#include "qmevcheckindicatordelegate.h"
#include "qmevclockdelegate.h"
#include "qmevlabeldelegate.h"
#include "qmevlineeditdelegate.h"
#include "qmevtableview.h"
#include "statedata.h"

#include <QApplication>
#include <QHeaderView>
#include <QPaintEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTime>

struct StyleCall {
    QString what; // "button", "check", "panel", "text"
    QStyle::State state;
    QRect rect;
    QString text;
    QColor base;
    QFont font;
    QColor pen;
};

class RecordingStyle : public QProxyStyle
{
public:
    RecordingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_PushButton) {
            const auto* b = static_cast<const QStyleOptionButton*>(option);
            calls.append({QStringLiteral("button"), b->state, b->rect, b->text, QColor(), QFont(), QColor()});
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_IndicatorCheckBox)
            calls.append({QStringLiteral("check"), option->state, option->rect, QString(),
                          option->palette.color(QPalette::Base), QFont(), QColor()});
        else if (element == PE_PanelLineEdit)
            calls.append({QStringLiteral("panel"), option->state, option->rect, QString(),
                          option->palette.color(QPalette::Base), QFont(), QColor()});
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                      const QString& text, QPalette::ColorRole textRole) const override
    {
        calls.append({QStringLiteral("text"), QStyle::State(flags), rect, text, QColor(), painter->font(),
                      painter->pen().color()});
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
    }

    QList<StyleCall> callsOf(const QString& what) const
    {
        QList<StyleCall> out;
        for (const StyleCall& c : calls) {
            if (c.what == what)
                out << c;
        }
        return out;
    }

    mutable QList<StyleCall> calls;
};

// Records the text items painted on it; everything else is dropped.
class TextRecorder : public QPaintDevice
{
public:
    explicit TextRecorder(QSize size) : m_size(size), m_engine(this) {}
    ~TextRecorder() override = default;

    QPaintEngine* paintEngine() const override { return &m_engine; }
    QString text() const { return m_texts.join(QString()); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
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
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(TextRecorder* owner) : QPaintEngine(QPaintEngine::AllFeatures), m_owner(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawRects(const QRect*, int) override {}
        void drawRects(const QRectF*, int) override {}
        void drawLines(const QLine*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawEllipse(const QRect&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPoints(const QPointF*, int) override {}
        void drawPoints(const QPoint*, int) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { m_owner->m_texts << item.text(); }
        Type type() const override { return QPaintEngine::User; }

    private:
        TextRecorder* m_owner;
    };

    QSize m_size;
    mutable Engine m_engine;
    QStringList m_texts;
};

// Rows: 0 a device (enable and auto-read switches, bold name), 1 a readable and writable
// parameter, 2 a read-only parameter. Cells get states as the parameter table gives them.
struct CellTable {
    CellTable()
    {
        model = new QStandardItemModel(3, 8, &view);
        view.setModel(model);
        checks = new QmevCheckIndicatorDelegate(&view);
        label = new QmevLabelDelegate(&view);
        clock = new QmevClockDelegate(&view);
        readValue = new QmevLineEditDelegate(&view);
        readButton = new QmevButtonDelegate(QStringLiteral("Read"), &view);
        writeValue = new QmevLineEditDelegate(&view);
        writeButton = new QmevButtonDelegate(QStringLiteral("Write"), &view);
        view.setItemDelegateForColumn(0, checks);
        view.setItemDelegateForColumn(1, label);
        view.setItemDelegateForColumn(2, checks);
        view.setItemDelegateForColumn(3, clock);
        view.setItemDelegateForColumn(4, readValue);
        view.setItemDelegateForColumn(5, readButton);
        view.setItemDelegateForColumn(6, writeValue);
        view.setItemDelegateForColumn(7, writeButton);
        view.setEditTriggers(QAbstractItemView::NoEditTriggers);
        view.setSelectionMode(QAbstractItemView::NoSelection);
        view.setMouseTracking(true);
        view.horizontalHeader()->setMinimumSectionSize(10);
        for (int c = 0; c < 8; ++c)
            view.setColumnWidth(c, 80);
        for (int r = 0; r < 3; ++r)
            view.setRowHeight(r, 25);

        const StateData off(QStyle::State_Enabled | QStyle::State_Off);
        const StateData raised(QStyle::State_Enabled | QStyle::State_Raised);
        setState(0, 0, off);
        setState(0, 2, off);
        set(0, 1, QStringLiteral("DEV_0001"), Qt::EditRole);
        set(0, 1, true, Qt::UserRole);

        set(1, 1, QStringLiteral("param"), Qt::EditRole);
        set(1, 1, false, Qt::UserRole);
        setState(1, 2, off);
        set(1, 3, QTime(0, 0, 5), Qt::EditRole);
        setState(1, 3, QStyle::State_Enabled);
        set(1, 4, QStringLiteral("UNDEF"), Qt::EditRole);
        setState(1, 4, StateData(QStyle::State_Enabled | QStyle::State_ReadOnly));
        setState(1, 5, raised);
        setState(1, 6, QStyle::State_Enabled);
        set(1, 6, QColor(Qt::white), Qt::BackgroundRole);
        setState(1, 7, raised);

        set(2, 1, QStringLiteral("readonly"), Qt::EditRole);
        set(2, 1, false, Qt::UserRole);
        setState(2, 5, raised);

        view.resize(8 * 80 + 40, 3 * 25 + 60);
    }

    // Shows the table with the pointer parked below the rows, so that the first move of a
    // test is a real move (a move to where the pointer already is would be dropped).
    bool show()
    {
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            return false;
        QTest::mouseMove(viewport(), QPoint(3, viewport()->height() - 3));
        return !view.indexAt(QPoint(3, viewport()->height() - 3)).isValid();
    }

    QModelIndex at(int row, int col) const { return model->index(row, col); }
    void set(int row, int col, const QVariant& v, int role) { model->setData(at(row, col), v, role); }
    void setState(int row, int col, StateData s) { set(row, col, s.toVariant(), Qt::UserRole); }
    StateData state(int row, int col) const { return StateData::ofCell(at(row, col)); }
    StateData hover(int row, int col) const { return StateData::hoverOfCell(at(row, col)); }
    QRect cellRect(int row, int col) const { return view.visualRect(at(row, col)); }
    QPoint center(int row, int col) const { return cellRect(row, col).center(); }
    QWidget* viewport() { return view.viewport(); }

    // Paint options of a cell as the view would give them.
    QStyleOptionViewItem option(const QRect& rect) const
    {
        QStyleOptionViewItem opt;
        opt.initFrom(&view);
        opt.rect = rect;
        opt.font = view.font();
        opt.fontMetrics = QFontMetrics(view.font());
        opt.widget = &view;
        return opt;
    }

    QmevTableView view;
    QStandardItemModel* model = nullptr;
    QmevCheckIndicatorDelegate* checks = nullptr;
    QmevLabelDelegate* label = nullptr;
    QmevClockDelegate* clock = nullptr;
    QmevLineEditDelegate* readValue = nullptr;
    QmevButtonDelegate* readButton = nullptr;
    QmevLineEditDelegate* writeValue = nullptr;
    QmevButtonDelegate* writeButton = nullptr;
};

// Installs a recording style for the lifetime of the test case.
inline RecordingStyle* installRecordingStyle()
{
    auto* style = new RecordingStyle;
    QApplication::setStyle(style);
    return style;
}
