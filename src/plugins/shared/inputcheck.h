#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

namespace kit
{

// The rules a typed value meets before it is written to a node: one rule per kind of field, each
// with the text that tells the user what the field takes. Texts are in the context "kit::InputCheck".
namespace InputCheck
{
// Four dotted decimal octets 0..255 and nothing else; blanks and a mask's empty places ("_") are
// dropped first, so "010.000.000.001" from a mask reads as 10.0.0.1.
bool parseIPv4(const QString& text, quint32* address = nullptr);
// An IPv4 mask with no digit typed ("...", "___.___.___.___"): the user cleared the field.
bool isBlankAddress(const QString& text);
// A whole decimal number (an optional sign, digits) from min to max.
bool parseInteger(const QString& text, qint64 min, qint64 max, qint64* value = nullptr);
// A decimal number with "." or "," as its separator, whatever the locale, and an optional
// exponent ("1e5"); no group separators.
bool parseDecimal(const QString& text, double* value = nullptr);
// Six pairs of hexadecimal digits separated by ":".
bool isMacAddress(const QString& text);
// A comma-separated list of IPv4 addresses, each with an optional ":port" (1..65535); an empty
// list is allowed.
bool isAddressPortList(const QString& text);

// Blank-separated IPv4 addresses, each with an optional "/prefix" (0..32); an empty list is allowed.
bool isAddressPrefixList(const QString& text);

// The texts of the rules; field is the field's name in the user's words.
QString integerRule(const QString& field, qint64 min, qint64 max);
QString decimalRule(const QString& field, double min, double max, int decimals);
QString ipv4Rule(const QString& field);
QString macRule(const QString& field);
QString addressPortListRule(const QString& field);
QString addressPrefixListRule(const QString& field);

// A decimal number in the user's locale, with the given number of decimals.
QString decimalText(double value, int decimals);

// The refusal box: modal, warning icon, title "Invalid value", the rule as its text.
void refuse(QWidget* parent, const QString& rule);
// The same box once the event loop turns again, over the window of that widget if it is still
// there: an editor's commit or key handling must not run a modal loop under itself.
void refuseLater(QWidget* widget, const QString& rule);
} // namespace InputCheck

} // namespace kit
