#include "ystddelegate.h"

#include "paramclass.h"
#include "templateprompt.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>

#include <climits>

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
    case SpinBox: {
        auto* spin = new QSpinBox(parent);
        if (pc) {
            spin->setMinimum(int(pc->minValue));
            spin->setMaximum(int(pc->maxValue));
            spin->setSingleStep(int(pc->step));
        }
        return spin;
    }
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
        if (auto* spin = qobject_cast<QSpinBox*>(editor))
            spin->setValue(text.toInt());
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
        if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
            spin->interpretText();
            value = spin->value();
        }
        break;
    default:
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            const QString typed = edit->text().simplified();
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
