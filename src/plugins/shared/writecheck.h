#pragma once

#include <QCoreApplication>
#include <QString>

class Adapter;
class Engine;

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

    // True while the host is connected. Otherwise one error line says that device.param was not
    // sent: the kernel would hold the write and drop it unseen when the host connects again.
    static bool hostTakes(const Engine* engine, const QString& device, const QString& param);
    // A cell edit committed once its page no longer takes writes (the link dropped while the
    // editor was open): the cell keeps what it showed, and one error line says so.
    static void editRefused();
};

} // namespace kit
