#pragma once

#include <QColor>
#include <QPushButton>

namespace kit
{

// A push button showing a colour swatch; the caller connects clicked().
class KColorButton : public QPushButton
{
    Q_OBJECT
public:
    KColorButton(const QColor& color, const QColor& defaultColor, QWidget* parent = nullptr);
    ~KColorButton() override;

    QColor color() const { return m_color; }
    QColor defaultColor() const { return m_defaultColor; }
    bool hasDefaultColor() const { return m_hasDefaultColor; }
    // Repaints only when the colour changes.
    void setColor(const QColor& color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    QColor m_defaultColor;
    bool m_hasDefaultColor = false;
};

} // namespace kit
