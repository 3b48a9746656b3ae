#pragma once

#include <QFont>
#include <QWidget>

namespace kit
{

// Read-only hex dump of 256 16-bit words, 16 rows of 16; words never given show "----".
class TDump : public QWidget
{
public:
    explicit TDump(QWidget* parent = nullptr);
    ~TDump() override;

    // Stores the word (positions 0..255; others are ignored) and repaints at once.
    void printValue(ushort position, ushort value);
    // Marks every position empty; no repaint.
    void tdumpInit();
    void fixGeometry();
    void fillDump(QPainter* painter);

    // The text of one row as painted ("0x0020: 0000 ... | ...", single spaces), for checks.
    QString rowText(int row) const;
    bool isFilled(int position) const;
    ushort valueAt(int position) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static QString wordText(bool filled, ushort value);
    static QString addressText(int row);

    QFont m_font;
    int m_iCharWidth = 0;
    int m_iLineSpacing = 0;
    int m_iMargin = 4;
    int m_iGap = 0;
    int m_iRowStep = 0;
    int m_iAddrWidth = 0;
    int m_iSeparatorX = 0;
    ushort m_aValues[256] = {};
    bool m_aFilled[256] = {};
};

} // namespace kit
