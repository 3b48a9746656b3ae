#include "ystddelegate.h"
#include "utils.h"

#include "decimalspinbox.h"
#include "inputcheck.h"
#include "paramclass.h"
#include "templateprompt.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

YStdDelegate::YStdDelegate(QObject* parent) : QItemDelegate(parent) {}

ParamClass* YStdDelegate::paramClassOf(const QModelIndex& index)
{
    return index.data(ClassRole).value<ParamClass*>();
}

quint32 YStdDelegate::decimalWord(const QString& text, bool* ok)
{
    bool good = false;
    const qlonglong v = text.trimmed().toLongLong(&good, 10);
    good = good && v >= qlonglong(INT_MIN) && v <= qlonglong(UINT_MAX);
    if (ok)
        *ok = good;
    return good ? quint32(v) : 0;
}

namespace
{
double wordAsNumber(quint32 word, Vexo::ParamType type)
{
    if (type == Vexo::FLOAT) {
        float f;
        std::memcpy(&f, &word, sizeof f);
        return std::isfinite(f) ? double(f) : 0.0;
    }
    if (type == Vexo::INT)
        return double(qint32(word));
    return double(word);
}

// How many decimals show x exactly, as far as a float holds it; 6 at most.
int decimalsOf(double x)
{
    for (int d = 0; d < 6; ++d) {
        const double scaled = x * std::pow(10.0, d);
        if (std::fabs(scaled - std::round(scaled)) <= 1e-5 * std::max(1.0, std::fabs(scaled)))
            return d;
    }
    return 6;
}
} // namespace

QDoubleSpinBox* YStdDelegate::createNumberEditor(const ParamClass* pc, QWidget* parent)
{
    auto* spin = new kit::DecimalSpinBox(parent);
    spin->setDecimals(0);
    spin->setRange(0.0, double(UINT_MAX));
    spin->setSingleStep(1.0);
    if (!pc)
        return spin;
    const Vexo::ParamType type = pc->type == Vexo::INT || pc->type == Vexo::FLOAT ? pc->type : Vexo::UINT;
    double low = wordAsNumber(pc->minValue, type);
    double high = wordAsNumber(pc->maxValue, type);
    if (low > high)
        std::swap(low, high);
    double step = wordAsNumber(pc->step, type);
    if (type == Vexo::FLOAT) {
        // A step too small to press (no step given leaves the word 1, a denormal) is one unit.
        const bool stepGiven = step >= 1e-6;
        if (!stepGiven)
            step = 1.0;
        int decimals = std::max({decimalsOf(low), decimalsOf(high), decimalsOf(step), 1});
        if (!stepGiven)
            decimals = std::max(decimals, 3);
        spin->setDecimals(decimals);
    } else if (step < 1.0) {
        step = 1.0;
    }
    spin->setRange(low, high);
    spin->setSingleStep(step);
    spin->setProperty("floatValue", type == Vexo::FLOAT);
    return spin;
}

void YStdDelegate::setNumberEditorText(QDoubleSpinBox* spin, const QString& text)
{
    if (!spin)
        return;
    double v = 0.0;
    const bool ok = kit::InputCheck::parseDecimal(text, &v);
    // Enough decimals to show the value as it stands; the step's decimals may be fewer.
    if (ok && spin->property("floatValue").toBool())
        spin->setDecimals(std::max(spin->decimals(), decimalsOf(v)));
    spin->setValue(ok ? v : 0.0);
    spin->setProperty("originalText", text);
    if (auto* decimal = qobject_cast<kit::DecimalSpinBox*>(spin))
        decimal->markUnedited();
}

QString YStdDelegate::numberEditorText(QDoubleSpinBox* spin)
{
    if (!spin)
        return QString();
    // What the user did not change goes back as it came, not as the editor would print it.
    auto* decimal = qobject_cast<kit::DecimalSpinBox*>(spin);
    const QVariant original = spin->property("originalText");
    if (decimal && !decimal->isEdited() && original.isValid())
        return original.toString();
    spin->interpretText();
    const double v = spin->value();
    if (spin->property("floatValue").toBool())
        return QString::number(v, 'g', QLocale::FloatingPointShortest);
    return QString::number(qint64(std::llround(v)));
}

QString YStdDelegate::intToBinaryStr(unsigned long value, int count)
{
    QString out;
    for (int i = 0; i < count; ++i)
        out.append(i < 32 && ((value >> i) & 1UL) ? QLatin1Char('1') : QLatin1Char('0'));
    return out;
}

int YStdDelegate::binaryStrToInt(const QString& text)
{
    quint32 v = 0;
    for (int i = 0; i < text.size() && i < 32; ++i)
        if (text.at(i) == QLatin1Char('1'))
            v |= quint32(1) << i;
    return int(v);
}

QString YStdDelegate::bitMask(int dim)
{
    QString mask = QStringLiteral("B|").repeated(dim);
    mask.chop(1);
    return mask + QStringLiteral(";0");
}

int YStdDelegate::markerLength(const QString& text, const ParamClass* pc)
{
    if (text.isEmpty())
        return 0;
    const QChar c = text.at(0);
    if (c == QLatin1Char('+') || c == QLatin1Char('@'))
        return 1;
    if (c != QLatin1Char('-'))
        return 0;
    const bool numeric = pc && (pc->type == Vexo::UINT || pc->type == Vexo::INT || pc->type == Vexo::FLOAT);
    if (numeric && text.size() > 1 && (text.at(1).isDigit() || text.at(1) == QLatin1Char('.')))
        return 0;
    return 1;
}

QString YStdDelegate::withoutMarker(const QString& text, const ParamClass* pc)
{
    return text.mid(markerLength(text, pc));
}

QString YStdDelegate::withMarkerOf(const QString& typed, const QString& old, const ParamClass* pc)
{
    QString out = typed;
    if (out.size() > 2 && old.size() > 2 && markerLength(old, pc) == 1) {
        if (old.at(1) == QLatin1Char(' '))
            out.prepend(QLatin1Char(' '));
        out.prepend(old.at(0));
    }
    return out;
}

QString YStdDelegate::maskedTextToValue(const QString& typed)
{
    const QStringList parts = typed.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    QString digits;
    for (const QString& part : parts)
        digits.append(part.isEmpty() ? QLatin1Char('0') : QLatin1Char('1'));
    return QString::number(binaryStrToInt(digits));
}

QWidget* YStdDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const
{
    m_iKind = index.data(KindRole).toInt();
    const ParamClass* pc = paramClassOf(index);
    switch (m_iKind) {
    case ValueNames: {
        auto* combo = new QComboBox(parent);
        if (pc)
            for (const QString& name : pc->valueNames)
                combo->addItem(name);
        return combo;
    }
    case FileChooser: {
        auto* box = new QWidget(parent);
        auto* layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new QLineEdit(box));
        auto* button = new QPushButton(tr("..."), box);
        button->setFixedWidth(35);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, &YStdDelegate::getFile);
        return box;
    }
    case SpinBox:
        return createNumberEditor(pc, parent);
    default: {
        auto* edit = new QLineEdit(parent);
        if (pc && pc->dim > 1)
            edit->setInputMask(bitMask(pc->dim));
        return edit;
    }
    }
}

void YStdDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    QString text = index.data(Qt::EditRole).toString();
    const ParamClass* pc = paramClassOf(index);
    switch (m_iKind) {
    case ValueNames:
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
        return;
    case FileChooser:
        if (auto* edit = editor->findChild<QLineEdit*>())
            edit->setText(text);
        return;
    case SpinBox:
        setNumberEditorText(qobject_cast<QDoubleSpinBox*>(editor), text);
        return;
    default:
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            if (pc && pc->dim >= 2)
                text = intToBinaryStr(decimalWord(text), pc->dim);
            else
                text = withoutMarker(text, pc);
            edit->setText(text.simplified());
        }
    }
}

void YStdDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    QVariant value;
    const ParamClass* pc = paramClassOf(index);
    switch (m_iKind) {
    case ValueNames:
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            value = combo->currentText();
        break;
    case FileChooser:
        if (QLineEdit* edit = editor ? editor->findChild<QLineEdit*>() : nullptr)
            value = edit->text();
        break;
    case SpinBox:
        if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor))
            value = numberEditorText(spin);
        break;
    default:
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            const QString typed = edit->text().simplified();
            if (pc && pc->type == Vexo::ASCIIZ) {
                // The value goes to the node in its code page; one it cannot carry keeps the old.
                const QString refusal = utils::asciizRefusal(typed);
                if (!refusal.isEmpty()) {
                    TemplatePrompt::current()->warning(editor, tr("Error"), refusal);
                    return;
                }
            }
            if (!edit->inputMask().isEmpty())
                value = maskedTextToValue(typed);
            else
                value = withMarkerOf(typed, index.data(Qt::EditRole).toString(), pc);
        }
    }
    model->setData(index, value, Qt::EditRole);
}

void YStdDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

void YStdDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    if (index.data(KindRole).toInt() != LineEdit) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    const ParamClass* pc = paramClassOf(index);
    QString text = index.data(Qt::EditRole).toString();
    if (pc && pc->dim >= 2) {
        const QString digits = intToBinaryStr(decimalWord(text), pc->dim);
        text.clear();
        for (const QChar d : digits) {
            text.append(d);
            text.append(QLatin1Char('|'));
        }
        text.chop(1);
    } else {
        text = withoutMarker(text, pc);
    }
    drawDisplay(painter, option, option.rect, text.simplified());
    drawFocus(painter, option, option.rect);
}

void YStdDelegate::getFile()
{
    auto* button = qobject_cast<QWidget*>(sender());
    QWidget* box = button ? button->parentWidget() : nullptr;
    QLineEdit* edit = box ? box->findChild<QLineEdit*>() : nullptr;
    const QString file = TemplatePrompt::current()->openFileName(
        nullptr, tr("Open File"), tr("."), tr("firmware image file, (*.dat);;All files (*)"));
    if (!file.isEmpty() && edit)
        edit->setText(file);
}
