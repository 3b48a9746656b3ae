#pragma once

#include <QColor>
#include <QFrame>

// A small coloured lamp; double-clicking it asks its owner to toggle something.
class FrameBox : public QFrame
{
    Q_OBJECT
public:
    FrameBox(int width, int height, const QColor& color, QWidget* parent = nullptr);
    ~FrameBox() override;

signals:
    void signalDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int m_iWidth;
    int m_iHeight;
};
