#include "inputcheck.h"

#include "kitcatalogue.h"

#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>

#include <cmath>

namespace kit
{

namespace
{
QString tr(const char* text)
{
    installCatalogue();
    return QCoreApplication::translate("kit::InputCheck", text);
}
} // namespace

bool InputCheck::parseIPv4(const QString& text, quint32* address)
{
    QString plain = text;
    plain.remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    const QStringList parts = plain.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    quint32 word = 0;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return false;
        for (const QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        const uint octet = part.toUInt();
        if (octet > 255)
            return false;
        word = (word << 8) | octet;
    }
    if (address)
        *address = word;
    return true;
}

bool InputCheck::isBlankAddress(const QString& text)
{
    for (const QChar c : text)
        if (c != QLatin1Char('.') && c != QLatin1Char('_') && !c.isSpace())
            return false;
    return true;
}

bool InputCheck::parseInteger(const QString& text, qint64 min, qint64 max, qint64* value)
{
    static const QRegularExpression rx(QStringLiteral("^[+-]?[0-9]{1,18}$"));
    const QString t = text.trimmed();
    if (!rx.match(t).hasMatch())
        return false;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok, 10);
    if (!ok || v < min || v > max)
        return false;
    if (value)
        *value = v;
    return true;
}

bool InputCheck::parseDecimal(const QString& text, double* value)
{
    static const QRegularExpression rx(
        QStringLiteral("^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)([eE][+-]?[0-9]{1,3})?$"));
    QString t = text.trimmed();
    if (!rx.match(t).hasMatch())
        return false;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    if (value)
        *value = v;
    return true;
}

bool InputCheck::isMacAddress(const QString& text)
{
    static const QRegularExpression rx(QStringLiteral("^[0-9A-Fa-f]{2}(:[0-9A-Fa-f]{2}){5}$"));
    return rx.match(text).hasMatch();
}

bool InputCheck::isAddressPortList(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    for (const QString& item : t.split(QLatin1Char(','))) {
        const QString entry = item.trimmed();
        const int colon = entry.indexOf(QLatin1Char(':'));
        const QString address = colon < 0 ? entry : entry.left(colon);
        if (address.contains(QLatin1Char('_')) || address.contains(QLatin1Char(' ')) || !parseIPv4(address))
            return false;
        if (colon >= 0 && !parseInteger(entry.mid(colon + 1), 1, 65535))
            return false;
        if (colon >= 0 && entry.mid(colon + 1) != entry.mid(colon + 1).trimmed())
            return false;
    }
    return true;
}

bool InputCheck::isAddressPrefixList(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString& entry : text.split(blanks, Qt::SkipEmptyParts)) {
        const int slash = entry.indexOf(QLatin1Char('/'));
        const QString address = slash < 0 ? entry : entry.left(slash);
        if (address.contains(QLatin1Char('_')) || !parseIPv4(address))
            return false;
        if (slash >= 0 && !parseInteger(entry.mid(slash + 1), 0, 32))
            return false;
    }
    return true;
}

QString InputCheck::integerRule(const QString& field, qint64 min, qint64 max)
{
    return tr("%1: enter a whole number from %2 to %3.").arg(field).arg(min).arg(max);
}

QString InputCheck::decimalText(double value, int decimals)
{
    // No group separators: the text shows what may be typed back.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

QString InputCheck::decimalRule(const QString& field, double min, double max, int decimals)
{
    return tr("%1: enter a number from %2 to %3.")
        .arg(field, decimalText(min, decimals), decimalText(max, decimals));
}

QString InputCheck::ipv4Rule(const QString& field)
{
    return tr("%1: enter an IPv4 address, four numbers from 0 to 255 separated by dots.").arg(field);
}

QString InputCheck::macRule(const QString& field)
{
    return tr("%1: enter a MAC address, six pairs of hexadecimal digits separated by colons.").arg(field);
}

QString InputCheck::addressPortListRule(const QString& field)
{
    return tr("%1: enter IPv4 addresses, each with an optional port from 1 to 65535 after a colon, "
              "separated by commas.")
        .arg(field);
}

QString InputCheck::addressPrefixListRule(const QString& field)
{
    return tr("%1: enter IPv4 addresses, each with an optional prefix length from 0 to 32 after a slash, "
              "separated by blanks.")
        .arg(field);
}

void InputCheck::refuse(QWidget* parent, const QString& rule)
{
    QMessageBox box(QMessageBox::Warning, tr("Invalid value"), rule, QMessageBox::Ok, parent);
    box.exec();
}

void InputCheck::refuseLater(QWidget* widget, const QString& rule)
{
    QPointer<QWidget> window = widget ? widget->window() : nullptr;
    QTimer::singleShot(0, [window, rule] { refuse(window, rule); });
}

} // namespace kit
