#include "aal5dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

Aal5Dialog::Aal5Dialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    setupUi();
    connect(nameLineEdit, &QLineEdit::textChanged, this, &Aal5Dialog::enableOkButton);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void Aal5Dialog::setupUi()
{
    resize(292, 100);
    auto* vertical = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Name"), this), 0, 0);
    nameLineEdit = new QLineEdit(this);
    grid->addWidget(nameLineEdit, 0, 1);
    pvcComboBox = new QComboBox(this);
    pvcComboBox->setEditable(false);
    grid->addWidget(new QLabel(tr("Profile PVC"), this), 1, 0);
    grid->addWidget(pvcComboBox, 1, 1);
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

QString Aal5Dialog::name() const
{
    return nameLineEdit->text();
}

QString Aal5Dialog::pvcProfile() const
{
    return pvcComboBox->currentText();
}

void Aal5Dialog::setPvcList(const QStringList& names)
{
    pvcComboBox->addItems(names);
}

void Aal5Dialog::enableOkButton(const QString& name)
{
    okButton->setEnabled(!name.isEmpty());
}
