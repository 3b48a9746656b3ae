#pragma once

#include "entrydialog.h"

namespace vmt
{

// The values of a new MAC profile.
class MacDialog : public EntryDialog
{
    Q_OBJECT
public:
    explicit MacDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    QString mac() const;
    // Whether all six octets of the address are filled in.
    bool macComplete() const;

private:
    QLineEdit* macLineEdit = nullptr;
};

} // namespace vmt
