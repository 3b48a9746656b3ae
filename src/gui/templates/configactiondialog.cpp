#include "configactiondialog.h"

#include "paramclass.h"
#include "templateprompt.h"
#include "ystddelegate.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QDoubleSpinBox>
#include <QVBoxLayout>

ConfigActionDialog::ConfigActionDialog(int number, QWidget* parent)
    : QDialog(parent), m_iNumAction(number), m_iKind(YStdDelegate::LineEdit)
{
    createForm();
    auto* edit = new QLineEdit(this);
    m_pEditor = edit;
    paramValueLayout->addWidget(edit);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(pbNext, &QPushButton::clicked, this, &ConfigActionDialog::next);
    connect(pbPrev, &QPushButton::clicked, this, &ConfigActionDialog::previous);
    connect(pbOk, &QPushButton::clicked, this, &ConfigActionDialog::apply);
}

void ConfigActionDialog::createForm()
{
    setObjectName(QStringLiteral("ConfigActionDialog"));
    setWindowTitle(tr("Config action dialog"));
    resize(573, 391);
    auto* top = new QVBoxLayout(this);

    auto* headRow = new QHBoxLayout;
    headRow->setSpacing(2);
    auto* gbParamOpt = new QGroupBox(this);
    gbParamOpt->setObjectName(QStringLiteral("gbParamOpt"));
    auto* optLayout = new QHBoxLayout(gbParamOpt);
    optLayout->setContentsMargins(9, 4, 9, 4);
    lbDeviceClass = new QLabel(gbParamOpt);
    lbParamName = new QLabel(gbParamOpt);
    for (QLabel* l : {lbDeviceClass, lbParamName}) {
        l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        l->setMargin(1);
    }
    optLayout->addWidget(new QLabel(tr("Device class"), gbParamOpt));
    optLayout->addWidget(lbDeviceClass);
    optLayout->addWidget(new QLabel(tr("Param name"), gbParamOpt));
    optLayout->addWidget(lbParamName);
    auto* groupBox2 = new QGroupBox(this);
    auto* numLayout = new QHBoxLayout(groupBox2);
    lbNumAction = new QLabel(QStringLiteral("1"), groupBox2);
    lbNumAction->setMinimumWidth(25);
    numLayout->addWidget(lbNumAction);
    headRow->addWidget(gbParamOpt, 1);
    headRow->addWidget(groupBox2);
    top->addLayout(headRow);

    auto* valueBox = new QGroupBox(this);
    paramValueLayout = new QHBoxLayout(valueBox);
    paramValueLayout->setContentsMargins(9, 4, 9, 4);
    paramValueLayout->addWidget(new QLabel(tr("Param value"), valueBox));
    top->addWidget(valueBox);

    auto* gbCondOpt = new QGroupBox(tr("Condition"), this);
    gbCondOpt->setObjectName(QStringLiteral("gbCondOpt"));
    auto* grid = new QGridLayout(gbCondOpt);
    grid->addWidget(new QLabel(tr("Tag"), gbCondOpt), 0, 1);
    grid->addWidget(new QLabel(tr("BaseTag"), gbCondOpt), 0, 2);
    rbDeviceTag = new QRadioButton(tr("Device tag"), gbCondOpt);
    leTag = new QLineEdit(gbCondOpt);
    leBaseTag = new QLineEdit(gbCondOpt);
    grid->addWidget(rbDeviceTag, 1, 0);
    grid->addWidget(leTag, 1, 1);
    grid->addWidget(leBaseTag, 1, 2);
    grid->addWidget(new QLabel(tr("Param name"), gbCondOpt), 2, 1);
    grid->addWidget(new QLabel(tr("Param value"), gbCondOpt), 2, 2);
    rbParamName = new QRadioButton(tr("Param class name"), gbCondOpt);
    cbCondPrmName = new QComboBox(gbCondOpt);
    leCondPrmValue = new QLineEdit(gbCondOpt);
    grid->addWidget(rbParamName, 3, 0);
    grid->addWidget(cbCondPrmName, 3, 1);
    grid->addWidget(leCondPrmValue, 3, 2);
    grid->addWidget(new QLabel(gbCondOpt), 4, 1);
    rbUnused = new QRadioButton(tr("Unused"), gbCondOpt);
    rbUnused->setChecked(true);
    grid->addWidget(rbUnused, 5, 0);
    for (QWidget* w : {static_cast<QWidget*>(leTag), static_cast<QWidget*>(leBaseTag),
                       static_cast<QWidget*>(cbCondPrmName), static_cast<QWidget*>(leCondPrmValue)})
        w->setEnabled(false);
    connect(rbDeviceTag, &QRadioButton::toggled, leTag, &QWidget::setEnabled);
    connect(rbDeviceTag, &QRadioButton::toggled, leBaseTag, &QWidget::setEnabled);
    connect(rbParamName, &QRadioButton::toggled, cbCondPrmName, &QWidget::setEnabled);
    connect(rbParamName, &QRadioButton::toggled, leCondPrmValue, &QWidget::setEnabled);
    top->addWidget(gbCondOpt);

    top->addWidget(new QLabel(tr("Comments"), this));
    teComments = new QPlainTextEdit(this);
    teComments->setReadOnly(true);
    top->addWidget(teComments);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    pbOk = new QPushButton(tr("Ok"), this);
    pbPrev = new QPushButton(tr("<< Prev"), this);
    pbNext = new QPushButton(tr("Next >>"), this);
    buttons->addWidget(pbOk);
    buttons->addWidget(pbPrev);
    buttons->addWidget(pbNext);
    top->addLayout(buttons);
}

void ConfigActionDialog::setPrmValue(ParamClass* pc, const QVariant& value)
{
    m_value = value;
    m_pClass = pc;
    const QString text = value.toString();
    if (pc && pc->dim <= 1 && !pc->valueNames.isEmpty())
        m_iKind = YStdDelegate::ValueNames;
    else if (pc && pc->hasMinValue && pc->hasMaxValue)
        m_iKind = YStdDelegate::SpinBox;
    else if (!pc || (pc->type != Vexo::BYTE_ARRAY && pc->type != Vexo::FILE))
        m_iKind = YStdDelegate::LineEdit;
    else
        m_iKind = YStdDelegate::FileChooser;

    if (m_pEditor) {
        paramValueLayout->removeWidget(m_pEditor);
        delete m_pEditor.data();
    }

    QWidget* editor = nullptr;
    switch (m_iKind) {
    case YStdDelegate::ValueNames: {
        auto* combo = new QComboBox(this);
        for (const QString& name : pc->valueNames)
            combo->addItem(name);
        combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
        editor = combo;
        break;
    }
    case YStdDelegate::SpinBox: {
        QDoubleSpinBox* spin = YStdDelegate::createNumberEditor(pc, this);
        YStdDelegate::setNumberEditorText(spin, text);
        editor = spin;
        break;
    }
    case YStdDelegate::LineEdit: {
        auto* edit = new QLineEdit(this);
        if (pc && pc->dim > 1) {
            edit->setInputMask(YStdDelegate::bitMask(pc->dim));
            edit->setText(
                YStdDelegate::intToBinaryStr(YStdDelegate::decimalWord(text), pc->dim).simplified());
        } else {
            edit->setText(YStdDelegate::withoutMarker(text, pc).simplified());
        }
        editor = edit;
        break;
    }
    default: {
        auto* box = new QWidget(this);
        auto* layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* edit = new QLineEdit(box);
        edit->setText(text);
        layout->addWidget(edit);
        auto* button = new QPushButton(QStringLiteral("..."), box);
        button->setFixedWidth(35);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, &ConfigActionDialog::getFile);
        editor = box;
    }
    }
    editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_pEditor = editor;
    paramValueLayout->addWidget(editor);
}

QString ConfigActionDialog::prmValue() const
{
    switch (m_iKind) {
    case YStdDelegate::SpinBox:
        if (auto* spin = qobject_cast<QDoubleSpinBox*>(m_pEditor.data()))
            return YStdDelegate::numberEditorText(spin);
        return QString();
    case YStdDelegate::ValueNames:
        if (auto* combo = qobject_cast<QComboBox*>(m_pEditor.data()))
            return combo->currentText();
        return QString();
    case YStdDelegate::FileChooser:
        if (QLineEdit* edit = m_pEditor ? m_pEditor->findChild<QLineEdit*>() : nullptr)
            return edit->text();
        return QString();
    default:
        if (auto* edit = qobject_cast<QLineEdit*>(m_pEditor.data())) {
            const QString typed = edit->text().simplified();
            if (!edit->inputMask().isEmpty())
                return YStdDelegate::maskedTextToValue(typed);
            return YStdDelegate::withMarkerOf(typed, m_value.toString(), m_pClass);
        }
        return QString();
    }
}

void ConfigActionDialog::getFile()
{
    auto* button = qobject_cast<QWidget*>(sender());
    QWidget* box = button ? button->parentWidget() : nullptr;
    QLineEdit* edit = box ? box->findChild<QLineEdit*>() : nullptr;
    const QString file = TemplatePrompt::current()->openFileName(
        nullptr, tr("Open File"), tr("."), tr("firmware image file, (*.dat);;All files (*)"));
    if (!file.isEmpty() && edit)
        edit->setText(file);
}
