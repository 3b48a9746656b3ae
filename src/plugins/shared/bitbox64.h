#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace kit
{

class Z4Frames;

// A 32-bit mask as a titled grid of up to 32 numbered cells (cell i = bit i), with a status lamp
// and an activity bar that advances with every value shown. The operator toggles cells (or picks
// one in radio-group mode), locks cells and selects all from the context menu; every operator
// change is reported by changeGroup.
class BitBox64 : public QWidget
{
    Q_OBJECT
public:
    enum LampState { LampGreen = 0, LampPale = 1, LampYellow = 2, LampRed = 3 };

    BitBox64(const QString& title, int rows, int columns, bool actived, QWidget* parent = nullptr);
    ~BitBox64() override;

    void setValue(ulong value);
    ulong getMap() const { return m_ulMap; }
    // States outside 0..3 are ignored.
    void setLampState(int state, bool update = true);
    LampState lampState() const { return m_lampState; }
    void setBitColor(const QColor& colour) { m_bitColor = colour; }
    void setCellName(int index, const QString& name);
    QString cellName(int index) const;
    void setActived(bool actived) { m_bActived = actived; }
    bool isActived() const { return m_bActived; }
    void setRadioGroupMode(bool on);
    bool isRadioGroupMode() const { return m_bRadioGroupMode; }
    void touchIndex(bool update);
    void offWaiting();
    int restrictSize(int count);

    int cellCount() const { return m_iCellCount; }
    ulong checkMap() const { return m_ulCheckMap; }
    ulong pendingMask() const { return m_ulPendingMask; }
    int barCounter() const { return m_iBarCounter; }
    int barIndex() const { return m_iBarIndex; }
    int barLength() const { return m_iBarLength; }
    int titleHeight() const { return m_iTitleHeight; }
    QRect lampRect() const { return QRect(m_iLampX, m_iLampY, m_iLampWidth, m_iLampHeight); }
    // Rectangle of the cell in row j, column k of the grid.
    QRect cellRect(int index) const;
    int convertPosToIndex(const QPoint& pos) const;

    virtual void drawCell(QPainter& painter, const QPalette& palette, int index, QRect* rect);

signals:
    void changeGroup(ulong mask, int cellCount);

public slots:
    void slotViewContextMenu(const QPoint& position);
    void slotCheckMapChanged();
    void slotClearCheckMap();
    void slotSelectGroup();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    void fixMinGeometry();
    void fixGeometry();
    void incrementBarIndex();
    void touch(int index);
    void clearMap();

    Z4Frames* m_pFrames;
    QString m_sTitle;
    int m_iRows;
    int m_iColumns;
    int m_iCellCount;
    bool m_bActived;
    QString m_asCellNames[32];
    int m_iCellWidth = 0;
    int m_iCellHeight = 0;
    int m_iTitleHeight = 12;
    int m_iSpacing = 2;
    int m_iMarginX = 4;
    int m_iTop = 24;
    int m_iOffsetX = 0;
    int m_iOffsetY = 0;
    QColor m_bitColor;
    int m_iLampX = 0;
    int m_iLampY = 3;
    int m_iLampWidth = 10;
    int m_iLampHeight = 10;
    QColor m_aLampColors[4];
    LampState m_lampState = LampPale;
    int m_iBarLength = 0;
    int m_iBarX = 2;
    int m_iBarY = 18;
    int m_iBarCounter = 0;
    int m_iBarIndex = 0;
    QColor m_aBarColors[2];
    bool m_bRadioGroupMode = false;
    int m_iLastTouched = -1;
    ulong m_ulMap = 0;
    ulong m_ulCheckMap = 0;
    ulong m_ulPendingMask = 0;
};

} // namespace kit
