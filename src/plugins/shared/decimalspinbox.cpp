#include "decimalspinbox.h"

#include "inputcheck.h"

#include <QLineEdit>
#include <QLocale>

namespace kit
{

DecimalSpinBox::DecimalSpinBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_bEdited = true; });
}

QString DecimalSpinBox::localSeparators(const QString& text) const
{
    const QString point = locale().decimalPoint();
    const QChar other = point == QLatin1String(",") ? QLatin1Char('.') : QLatin1Char(',');
    QString out = text;
    // The other separator is never a group separator here: groups are not shown.
    if (point.size() == 1)
        out.replace(other, point.at(0));
    return out;
}

QValidator::State DecimalSpinBox::validate(QString& input, int& pos) const
{
    input = localSeparators(input);
    return QDoubleSpinBox::validate(input, pos);
}

double DecimalSpinBox::valueFromText(const QString& text) const
{
    QString plain = text;
    if (!prefix().isEmpty() && plain.startsWith(prefix()))
        plain.remove(0, prefix().size());
    if (!suffix().isEmpty() && plain.endsWith(suffix()))
        plain.chop(suffix().size());
    double v = 0.0;
    if (InputCheck::parseDecimal(plain, &v))
        return v;
    return QDoubleSpinBox::valueFromText(localSeparators(text));
}

void DecimalSpinBox::stepBy(int steps)
{
    m_bEdited = true;
    QDoubleSpinBox::stepBy(steps);
}

} // namespace kit
