#include "entrydialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace vmt
{

EntryDialog::EntryDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

QGridLayout* EntryDialog::beginEntryForm(const QString& nameLabel, int nameColumns)
{
    resize(292, 100);
    vertical = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(nameLabel, this), 0, 0);
    nameLineEdit = new QLineEdit(this);
    grid->addWidget(nameLineEdit, 0, 1, 1, nameColumns);
    return grid;
}

void EntryDialog::endEntryForm(QGridLayout* grid, const QString& okText, const QString& cancelText)
{
    vertical->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    okButton = new QPushButton(okText, this);
    okButton->setEnabled(false);
    buttons->addWidget(okButton);
    cancelButton = new QPushButton(cancelText, this);
    buttons->addWidget(cancelButton);
    vertical->addLayout(buttons);
    connect(nameLineEdit, &QLineEdit::textChanged, this, &EntryDialog::enableOkButton);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QString EntryDialog::name() const
{
    return nameLineEdit->text();
}

void EntryDialog::enableOkButton(const QString& name)
{
    okButton->setEnabled(!name.isEmpty());
}

} // namespace vmt
