#include "pvcdialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

namespace vmt
{

PvcDialog::PvcDialog(QWidget* parent, Qt::WindowFlags flags) : EntryDialog(parent, flags)
{
    QGridLayout* grid = beginEntryForm(tr("Name"), 3);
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
    endEntryForm(grid, tr("Ok"), tr("Cancel"));
}

int PvcDialog::vpi() const
{
    return vpiSpinBox->value();
}

int PvcDialog::vci() const
{
    return vciSpinBox->value();
}

} // namespace vmt
