#pragma once

#include "kernel_global.h"

#include <QObject>
#include <QString>
#include <QTime>

// What a device and a parameter have in common: the identity a protocol addresses them by
// and the state of the code negotiation with the host.
class VEXO_KERNEL_EXPORT DbEntity : public QObject
{
    Q_OBJECT
public:
    enum State {
        Reset = 0,        // no code; it must be (re)negotiated
        Coded = 1,        // code assigned; the entity can be read and written
        Absent = 2,       // the host has no such device
        CodeRequested = 3 // a code request is under way; the time stamp holds its deadline
    };

    // Error notices that protocols report for a device or a parameter.
    // A fixed type: hosts send numbers beyond the list, which must stay representable.
    enum NotifyMessage : int {
        InvalidParamCode = 0,
        DataNotReady = 1,
        DeviceTimeout = 2,
        InvalidData = 3,
        HandlerNotFound = 4,
        DriverError = 5,
        InvalidModuleNumber = 6,
        InvalidDeviceNumber = 7
    };
    Q_ENUM(State)
    Q_ENUM(NotifyMessage)

    explicit DbEntity(QObject* parent = nullptr);
    ~DbEntity() override;

    // State Reset, code -1, time stamp now (ms 0) or now plus ms (wrapping at midnight).
    void reset(int ms);
    void setState(State state) { m_iState = state; }
    State state() const { return State(m_iState); }

    // The QObject parent as an entity (a parameter's device); null when it is none.
    DbEntity* parentEntity() const;

    // Called by the device database after it reported an error notice for this entity.
    virtual void notify(DbEntity::NotifyMessage msg);

    const QString& getName() const { return m_sName; }
    int getCode() const { return m_iCode; }
    int getTag() const { return m_iTag; }
    int getBaseTag() const { return m_iBaseTag; }
    bool isSystem() const { return m_bSystem; }

    // Fields are read and written directly by the device database and the protocols.
    QString m_sName;      // device name, or parameter name (array elements carry their index)
    QString m_sClassName; // parameter: name of its parameter class (shared by array elements)
    int m_iBaseCode;      // parameter: code of element 0 of its array
    int m_iArrayIndex;    // parameter: position within its array
    int m_iArraySize;     // parameter: dimension on element 0, 1 when single, 0 on elements 1..
    int m_iCode;          // code the host assigned; -1 none
    qint64 m_iTimeStamp;  // earliest time of the next code request, on utils::monotonicMs()
    int m_iState;         // DbEntity::State
    int m_iTag;           // device: low byte of its four name digits
    int m_iBaseTag;       // device: high byte
    bool m_bSystem;       // system device and its control parameter
};
