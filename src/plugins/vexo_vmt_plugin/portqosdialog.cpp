#include "portqosdialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

PortQosDialog::PortQosDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    setupUi();
    connect(nameLineEdit, &QLineEdit::textChanged, this, &PortQosDialog::enableOkButton);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void PortQosDialog::setupUi()
{
    resize(292, 100);
    auto* vertical = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Name"), this), 0, 0);
    nameLineEdit = new QLineEdit(this);
    grid->addWidget(nameLineEdit, 0, 1);
    prio0SpinBox = new QSpinBox(this);
    prio0SpinBox->setRange(0, 100);
    grid->addWidget(new QLabel(tr("Prio0"), this), 1, 0);
    grid->addWidget(prio0SpinBox, 1, 1);
    prio1SpinBox = new QSpinBox(this);
    prio1SpinBox->setRange(0, 100);
    grid->addWidget(new QLabel(tr("Prio1"), this), 2, 0);
    grid->addWidget(prio1SpinBox, 2, 1);
    prio2SpinBox = new QSpinBox(this);
    prio2SpinBox->setRange(0, 100);
    grid->addWidget(new QLabel(tr("Prio2"), this), 3, 0);
    grid->addWidget(prio2SpinBox, 3, 1);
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

QString PortQosDialog::name() const
{
    return nameLineEdit->text();
}

int PortQosDialog::prio0() const
{
    return prio0SpinBox->value();
}

int PortQosDialog::prio1() const
{
    return prio1SpinBox->value();
}

int PortQosDialog::prio2() const
{
    return prio2SpinBox->value();
}

void PortQosDialog::setName(const QString& name)
{
    nameLineEdit->setText(name);
}

void PortQosDialog::setPrio0(int prio)
{
    prio0SpinBox->setValue(prio);
}

void PortQosDialog::setPrio1(int prio)
{
    prio1SpinBox->setValue(prio);
}

void PortQosDialog::setPrio2(int prio)
{
    prio2SpinBox->setValue(prio);
}

void PortQosDialog::enableOkButton(const QString& name)
{
    okButton->setEnabled(!name.isEmpty());
}
