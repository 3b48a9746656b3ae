#pragma once

#include <QDoubleSpinBox>

namespace kit
{

// A number editor that takes "." and "," alike as the decimal separator, whatever the locale,
// and knows whether the user has changed what it was given.
class DecimalSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit DecimalSpinBox(QWidget* parent = nullptr);

    // True once the user typed or stepped since the last markUnedited().
    bool isEdited() const { return m_bEdited; }
    void markUnedited() { m_bEdited = false; }

    QValidator::State validate(QString& input, int& pos) const override;
    double valueFromText(const QString& text) const override;
    void stepBy(int steps) override;

private:
    // The text with the locale's separator in place of the other one.
    QString localSeparators(const QString& text) const;

    bool m_bEdited = false;
};

} // namespace kit
