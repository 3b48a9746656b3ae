#include "aal5dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace vmt
{

Aal5Dialog::Aal5Dialog(QWidget* parent, Qt::WindowFlags flags) : EntryDialog(parent, flags)
{
    QGridLayout* grid = beginEntryForm(tr("Name"));
    pvcComboBox = new QComboBox(this);
    pvcComboBox->setEditable(false);
    grid->addWidget(new QLabel(tr("Profile PVC"), this), 1, 0);
    grid->addWidget(pvcComboBox, 1, 1);
    endEntryForm(grid, tr("Ok"), tr("Cancel"));
}

QString Aal5Dialog::pvcProfile() const
{
    return pvcComboBox->currentText();
}

void Aal5Dialog::setPvcList(const QStringList& names)
{
    pvcComboBox->addItems(names);
}

} // namespace vmt
