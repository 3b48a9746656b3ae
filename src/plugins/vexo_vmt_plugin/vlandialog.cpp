#include "vlandialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

VlanDialog::VlanDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    setupUi();
    connect(nameLineEdit, &QLineEdit::textChanged, this, &VlanDialog::enableOkButton);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void VlanDialog::setupUi()
{
    resize(292, 100);
    auto* vertical = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Name"), this), 0, 0);
    nameLineEdit = new QLineEdit(this);
    grid->addWidget(nameLineEdit, 0, 1);
    idSpinBox = new QSpinBox(this);
    // The IDs a VLAN can carry, and the priorities of a tag; the list editor takes the same.
    idSpinBox->setRange(1, 4094);
    grid->addWidget(new QLabel(tr("ID"), this), 1, 0);
    grid->addWidget(idSpinBox, 1, 1);
    prioSpinBox = new QSpinBox(this);
    prioSpinBox->setRange(0, 7);
    grid->addWidget(new QLabel(tr("Priority"), this), 2, 0);
    grid->addWidget(prioSpinBox, 2, 1);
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

QString VlanDialog::name() const
{
    return nameLineEdit->text();
}

int VlanDialog::id() const
{
    return idSpinBox->value();
}

int VlanDialog::prio() const
{
    return prioSpinBox->value();
}

void VlanDialog::enableOkButton(const QString& name)
{
    okButton->setEnabled(!name.isEmpty());
}
