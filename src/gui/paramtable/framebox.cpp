#include "framebox.h"

#include <QPalette>

FrameBox::FrameBox(int width, int height, const QColor& color, QWidget* parent)
    : QFrame(parent), m_iWidth(width), m_iHeight(height)
{
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setFixedSize(m_iWidth, m_iHeight);
    setPalette(QPalette(color));
}

FrameBox::~FrameBox() = default;

void FrameBox::mouseDoubleClickEvent(QMouseEvent*)
{
    emit signalDoubleClicked();
}
