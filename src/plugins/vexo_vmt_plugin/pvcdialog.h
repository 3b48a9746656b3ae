#pragma once

#include "entrydialog.h"

class QSpinBox;

namespace vmt
{

// The values of a new PVC profile.
class PvcDialog : public EntryDialog
{
    Q_OBJECT
public:
    explicit PvcDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    int vpi() const;
    int vci() const;

private:
    QSpinBox* vpiSpinBox = nullptr;
    QSpinBox* vciSpinBox = nullptr;
};

} // namespace vmt
