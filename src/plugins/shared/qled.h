#pragma once

#include <QColor>
#include <QWidget>

namespace kit
{

// A round LED that keeps a number; a plain left click reports that number.
class QLed : public QWidget
{
    Q_OBJECT
public:
    explicit QLed(int number, QWidget* parent = nullptr);
    ~QLed() override;

    int number() const { return m_number; }
    QColor color() const { return m_color; }
    bool value() const { return m_value; }

    void setColor(const QColor& color);
    void setValue(bool value);

    QSize sizeHint() const override;

signals:
    void linkClicked(int number);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_number;
    QColor m_color;
    bool m_value = false;
};

} // namespace kit
