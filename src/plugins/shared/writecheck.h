#pragma once

#include <QCoreApplication>
#include <QString>

class Adapter;

namespace kit
{

// A write or command the kernel did not take (no connection, no such device or parameter, its
// queries held back) is said in the message window, naming what was not sent.
class WriteCheck
{
    Q_DECLARE_TR_FUNCTIONS(kit::WriteCheck)
public:
    // Returns queued; when false, one warning line names the device and the parameter.
    static bool told(bool queued, const QString& device, const QString& param);
    static bool told(bool queued, const Adapter* adapter, int agentIndex);
};

} // namespace kit
