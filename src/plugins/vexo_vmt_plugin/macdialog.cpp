#include "macdialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

MacDialog::MacDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    setupUi();
    connect(nameLineEdit, &QLineEdit::textChanged, this, &MacDialog::enableOkButton);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void MacDialog::setupUi()
{
    resize(292, 100);
    auto* vertical = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Name"), this), 0, 0);
    nameLineEdit = new QLineEdit(this);
    grid->addWidget(nameLineEdit, 0, 1);
    macLineEdit = new QLineEdit(this);
    macLineEdit->setInputMask(QStringLiteral("HH:HH:HH:HH:HH:HH;_"));
    grid->addWidget(new QLabel(tr("MAC Addres"), this), 1, 0);
    grid->addWidget(macLineEdit, 1, 1);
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

QString MacDialog::name() const
{
    return nameLineEdit->text();
}

QString MacDialog::mac() const
{
    return macLineEdit->text();
}

bool MacDialog::macComplete() const
{
    return macLineEdit->hasAcceptableInput();
}

void MacDialog::enableOkButton(const QString& name)
{
    okButton->setEnabled(!name.isEmpty());
}
