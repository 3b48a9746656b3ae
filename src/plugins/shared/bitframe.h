#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace kit
{

class Z4Frames;

// The title band and lamp of a BitBox64 with the same size rules, without cells: the owner lays
// out child widgets inside (a top margin of 24 keeps them below the title band).
class BitFrame : public QWidget
{
    Q_OBJECT
public:
    enum LampState { LampGreen = 0, LampPale = 1, LampYellow = 2, LampRed = 3 };

    BitFrame(const QString& title, int rows, int columns, bool actived, QWidget* parent = nullptr);
    ~BitFrame() override;

    // States 0..3 (LampState); others are ignored. Repaints later when update is true.
    void setLampState(int state, bool update = true);
    LampState lampState() const { return m_lampState; }
    QColor lampColor() const { return m_aLampColors[m_lampState]; }
    int restrictSize(int count);
    int cellCount() const { return m_iCellCount; }
    int titleHeight() const { return m_iTitleHeight; }
    QRect lampRect() const { return QRect(m_iLampX, m_iLampY, m_iLampWidth, m_iLampHeight); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    void fixMinGeometry();
    void fixGeometry();

    Z4Frames* m_pFrames;
    QString m_sTitle;
    int m_iRows;
    int m_iColumns;
    int m_iCellCount;
    bool m_bActived;
    int m_iCellWidth = 0;
    int m_iCellHeight = 0;
    int m_iTitleHeight = 12;
    int m_iSpacing = 2;
    int m_iMarginX = 4;
    int m_iTop = 24;
    int m_iOffsetX = 0;
    int m_iOffsetY = 0;
    int m_iLampX = 0;
    int m_iLampY = 3;
    int m_iLampWidth = 10;
    int m_iLampHeight = 10;
    QColor m_aLampColors[4];
    LampState m_lampState = LampPale;
};

} // namespace kit
