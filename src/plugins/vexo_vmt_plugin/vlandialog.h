#pragma once

#include "entrydialog.h"

class QSpinBox;

namespace vmt
{

// The values of a new VLAN profile.
class VlanDialog : public EntryDialog
{
    Q_OBJECT
public:
    explicit VlanDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    int id() const;
    int prio() const;

private:
    QSpinBox* idSpinBox = nullptr;
    QSpinBox* prioSpinBox = nullptr;
};

} // namespace vmt
