#pragma once

#include "vexotypes.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QVector>

class ClassDb;
struct NodeOptions;

// One parameter as the node holds it; array elements are parameters of their own.
struct NodeParam {
    QString name;      // as the client names it: "p", or "p_0", "p_1" ... for arrays
    QString className; // the class record's name
    Vexo::ParamType type = Vexo::UINT;
    int code = 0;
    int bit = -1; // bit parameters read and write one bit of their base word
    QString baseName;
    int baseIndex = -1; // index of the base parameter in the device
    quint32 value = 0;
    QByteArray bytes; // text and byte-array values; FILE: the file name
    bool statistical = false;
    int errorCode = 0;
    // Statistics over every value the parameter has held.
    quint32 statCount = 0;
    quint32 statSum = 0;
    quint32 statSquareSum = 0;
    quint32 statMin = 0;
    quint32 statMax = 0;

    bool isNumeric() const { return type == Vexo::UINT || type == Vexo::INT || type == Vexo::FLOAT; }
    void addSample(quint32 v);
};

struct NodeDevice {
    QString className;
    QString interfaceName;
    QString name; // class, "_", base tag and tag in two hex digits each
    int tag = 0;
    int baseTag = 0;
    int code = 0;
    bool system = false;
    // JSON-based protocol: how the device is addressed and whether it is announced itself.
    QString parentText;
    QString outerType;
    int outerNumber = 0;
    bool announced = false;
    QVector<NodeParam> params;
    QHash<QString, int> byName;
    QHash<int, int> byCode;

    NodeParam* param(const QString& n);
    NodeParam* paramByCode(int c);
};

// The devices, values and files of the simulated node, shared by all its connections.
class NodeModel
{
public:
    // Builds the device set from the classes and the options; false with a message.
    bool build(const ClassDb& classes, const NodeOptions& options, QString* error);

    NodeDevice* device(const QString& name);
    NodeDevice* deviceByCode(int code);
    // JSON-based protocol: the device an object path names (outermost level first).
    NodeDevice* jsonDevice(const QStringList& types, const QList<int>& numbers);

    quint32 readWord(const NodeDevice& dev, const NodeParam& p) const;
    void writeWord(NodeDevice& dev, NodeParam& p, quint32 value);
    // Text and byte-array writes; a board may answer some of them with a text of its own.
    void writeBytes(NodeDevice& dev, NodeParam& p, const QByteArray& bytes);

    // Carries out the profile list commands of the writes taken so far: devices come and go only
    // here, never while a session holds one of them. Returns the system device's notices of
    // what came and went ("class+BBTT,code", "class-BBTT").
    QList<QByteArray> settle();

    static QString deviceName(const QString& className, int tag, int baseTag);

    QVector<NodeDevice> devices;        // the system device first
    QMap<QByteArray, QByteArray> files; // file name -> contents

private:
    struct DeviceEntry {
        QString className;
        int tag;
        int baseTag;
        QString parentText = QString();
        QString outerType = QString();
        int outerNumber = 0;
        bool announced = false;
        // Values of this instance that stand in for the class's defaults, as (parameter, text).
        QVector<QPair<QString, QString>> values = {};
    };
    static bool parseDeviceList(const QString& text, QVector<DeviceEntry>* out, QString* error);
    bool addDevice(const ClassDb& classes, const DeviceEntry& entry, const NodeOptions& options, QString* error);
    static void expandJsonBoards(const ClassDb& classes, QVector<DeviceEntry>* entries);

    struct ListCommand {
        QString device;
        QString param;
        QByteArray bytes;
    };
    QByteArray removeDevice(const QString& name);

    QVector<ListCommand> m_listCommands;
    // Each class's device as first built: what a profile made later starts from.
    QHash<QString, NodeDevice> m_prototypes;
    int m_nextCode = 1;
    QHash<QString, int> m_byName;
    QHash<int, int> m_byCode;
    QByteArray m_initialFile;
};
