#include "macdialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace vmt
{

MacDialog::MacDialog(QWidget* parent, Qt::WindowFlags flags) : EntryDialog(parent, flags)
{
    QGridLayout* grid = beginEntryForm(tr("Name"));
    macLineEdit = new QLineEdit(this);
    macLineEdit->setInputMask(QStringLiteral("HH:HH:HH:HH:HH:HH;_"));
    grid->addWidget(new QLabel(tr("MAC Addres"), this), 1, 0);
    grid->addWidget(macLineEdit, 1, 1);
    endEntryForm(grid, tr("Ok"), tr("Cancel"));
}

QString MacDialog::mac() const
{
    return macLineEdit->text();
}

bool MacDialog::macComplete() const
{
    return macLineEdit->hasAcceptableInput();
}

} // namespace vmt
