#include "portqosdialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace vmt
{

PortQosDialog::PortQosDialog(QWidget* parent, Qt::WindowFlags flags) : EntryDialog(parent, flags)
{
    QGridLayout* grid = beginEntryForm(tr("Name"));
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
    endEntryForm(grid, tr("Ok"), tr("Cancel"));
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

} // namespace vmt
