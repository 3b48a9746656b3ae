#pragma once

#include "iprotocol.h"

#include <QByteArray>
#include <QObject>

// Line protocol of the engine tests. The host sends
//   DEVS <device name>:<code> ...     device selection; every parameter gets its index as code
//   VAL <device code> <param code> <word>
// and the plug-in sends "SELECT" on connection, "R <device code> <param code>..." per device
// with reads and "W <device code> <param code>=<word or hex bytes>..." per device with writes.
// Tests steer and observe a clone through dynamic properties of its object: declineRead and
// declineWrite (parameter names), queueBlocks (sizes of extra blocks for the next tick),
// initCount, selectCount, lastSendLen, vars, parseSizes, readFrames and writeFrames (frames
// encoded so far).
class TestProto : public QObject, public IProtocol
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VEXO_IPROTOCOL_IID)
    Q_INTERFACES(IProtocol)
public:
    explicit TestProto(QObject* parent = nullptr);

    void assignCustomVars(const QMap<QString, QString>& vars) override;
    void init() override;
    IProtocol* cloneProtocol(QObject* parent) override;
    bool selectDeviceQuery(QVector<SelectedDeviceItem*>& items) override;
    bool serverStopQuery() override { return false; }
    void parse(const char* data, int len) override;
    bool getWorkUpResult(ResultList& list) override;
    bool canReadDevice(Device* device) override;
    bool canReadParam(Device* device, Param* param) override;
    bool canWriteDevice(Device* device) override;
    bool canWriteParam(Device* device, Param* param) override;

private:
    void handleLine(const QByteArray& line);
    static void appendBlock(ResultList& list, const QByteArray& bytes);

    QByteArray m_pending;
};
