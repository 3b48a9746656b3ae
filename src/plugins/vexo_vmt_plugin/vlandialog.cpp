#include "vlandialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

namespace vmt
{

VlanDialog::VlanDialog(QWidget* parent, Qt::WindowFlags flags) : EntryDialog(parent, flags)
{
    QGridLayout* grid = beginEntryForm(tr("Name"));
    idSpinBox = new QSpinBox(this);
    // The IDs a VLAN can carry, and the priorities of a tag; the list editor takes the same.
    idSpinBox->setRange(1, 4094);
    grid->addWidget(new QLabel(tr("ID"), this), 1, 0);
    grid->addWidget(idSpinBox, 1, 1);
    prioSpinBox = new QSpinBox(this);
    prioSpinBox->setRange(0, 7);
    grid->addWidget(new QLabel(tr("Priority"), this), 2, 0);
    grid->addWidget(prioSpinBox, 2, 1);
    endEntryForm(grid, tr("Ok"), tr("Cancel"));
}

int VlanDialog::id() const
{
    return idSpinBox->value();
}

int VlanDialog::prio() const
{
    return prioSpinBox->value();
}

} // namespace vmt
