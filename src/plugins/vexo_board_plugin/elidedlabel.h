#pragma once

#include <QLabel>

namespace board
{

// A one-line label that never asks its layout for more than the room it is given: a long text is
// elided at its end, and the whole text is its tool tip.
class ElidedLabel : public QLabel
{
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The whole text; the label shows what fits of it.
    void setText(const QString& text);
    void clear();
    QString text() const { return m_sText; }
    QString shownText() const { return QLabel::text(); }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();

    QString m_sText;
};

} // namespace board
