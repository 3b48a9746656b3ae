#pragma once

#include "entrydialog.h"

#include <QStringList>

class QComboBox;

namespace vmt
{

// The values of a new AAL5 interface on the ATM port on screen.
class Aal5Dialog : public EntryDialog
{
    Q_OBJECT
public:
    explicit Aal5Dialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    QString pvcProfile() const;
    void setPvcList(const QStringList& names);

private:
    QComboBox* pvcComboBox = nullptr;
};

} // namespace vmt
