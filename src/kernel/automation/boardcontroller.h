#pragma once

#include "kernel_global.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class ObjectSlotFunctor;

// Watches, for the hosts of the observed-board files, whether their listed devices are present
// on the host's connection and reports each one with boardChaneged.
class VEXO_KERNEL_EXPORT BoardController : public QObject
{
    Q_OBJECT
public:
    struct DevNameList {
        DevNameList() : waiting(false) {}
        DevNameList(bool w, const QStringList& names) : waiting(w), deviceNames(names) {}
        bool waiting; // device notices of the host are ignored while set
        QStringList deviceNames;
    };

    explicit BoardController(QObject* parent = nullptr);
    ~BoardController() override;

    void loadDir(const QString& dir);
    void loadFromFile(const QString& file);
    void chechDevice(const QString& hostName);

    const QMap<QString, DevNameList>& hostMap() const { return m_hostMap; }
    // Adds the host's list unless the host is listed already (the first list wins).
    bool addHost(const QString& hostName, const QStringList& deviceNames);

    // Wait between a connection and its first check; 2000 ms unless set.
    int checkDelay() const { return m_iCheckDelayMs; }
    void setCheckDelay(int ms) { m_iCheckDelayMs = ms; }

signals:
    void boardChaneged(const QString& hostName, bool ok, const QString& devName = QString());

protected slots:
    void engineAppended(const QString& hostName, const QString& typeName = QString());
    void engineAppended(int key);
    void connectToHost(int index);
    void disconnectFromHost(int index);
    void deviceAppended(const QString& sClassName, int iTag, int iBaseTag);
    void deviceDeleted(const QString& sDevName);
    void assignSignals(const QString& hostName);

private:
    void wireEngine(QObject* engine);
    void deviceNotice(QObject* sender);

    QMap<QString, DevNameList> m_hostMap;
    int m_iCheckDelayMs;
    // First checks still pending; they have no parent and go with the controller.
    QList<QPointer<ObjectSlotFunctor>> m_pendingChecks;
};
