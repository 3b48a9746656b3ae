#include "pvcdialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

PvcDialog::PvcDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    setupUi();
    connect(nameLineEdit, &QLineEdit::textChanged, this, &PvcDialog::enableOkButton);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void PvcDialog::setupUi()
{
    resize(292, 100);
    auto* vertical = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Name"), this), 0, 0);
    nameLineEdit = new QLineEdit(this);
    grid->addWidget(nameLineEdit, 0, 1, 1, 3);
    grid->addWidget(new QLabel(tr("PVC"), this), 1, 0);
    vpiSpinBox = new QSpinBox(this);
    vpiSpinBox->setRange(0, 63);
    vciSpinBox = new QSpinBox(this);
    vciSpinBox->setRange(33, 127);
    for (QSpinBox* spin : {vpiSpinBox, vciSpinBox})
        spin->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    grid->addWidget(vpiSpinBox, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("/"), this), 1, 2);
    grid->addWidget(vciSpinBox, 1, 3);
    vertical->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    okButton = new QPushButton(tr("Ok"), this);
    okButton->setEnabled(false);
    buttons->addWidget(okButton);
    cancelButton = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(cancelButton);
    vertical->addLayout(buttons);
}

QString PvcDialog::name() const
{
    return nameLineEdit->text();
}

int PvcDialog::vpi() const
{
    return vpiSpinBox->value();
}

int PvcDialog::vci() const
{
    return vciSpinBox->value();
}

void PvcDialog::enableOkButton(const QString& name)
{
    okButton->setEnabled(!name.isEmpty());
}
