#pragma once

#include "entrydialog.h"

class QSpinBox;

namespace vmt
{

// The values of a new port QoS profile.
class PortQosDialog : public EntryDialog
{
    Q_OBJECT
public:
    explicit PortQosDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    int prio0() const;
    int prio1() const;
    int prio2() const;

public slots:
    void setName(const QString& name);
    void setPrio0(int prio);
    void setPrio1(int prio);
    void setPrio2(int prio);

private:
    QSpinBox* prio0SpinBox = nullptr;
    QSpinBox* prio1SpinBox = nullptr;
    QSpinBox* prio2SpinBox = nullptr;
};

} // namespace vmt
