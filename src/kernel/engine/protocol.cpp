#include "protocol.h"

#include "device.h"
#include "devicedb.h"
#include "iprotocol.h"
#include "param.h"

Protocol::Protocol(QObject* parent) : QObject(parent), m_pPlugin(nullptr) {}

Protocol::~Protocol()
{
    // The clone goes before the unit it points to.
    delete m_pPlugin;
    m_pPlugin = nullptr;
}

void Protocol::setPlugin(IProtocol* plugin)
{
    if (plugin == m_pPlugin)
        return;
    delete m_pPlugin;
    m_pPlugin = plugin;
    if (!m_pPlugin)
        return;
    if (QObject* object = m_pPlugin->asQObject())
        object->setParent(this);
    m_pPlugin->assignPdu(&m_pdu);
}

void Protocol::assignDeviceDb(DeviceDb* db)
{
    if (m_pdu.m_pDeviceDb)
        disconnect(m_pdu.m_pDeviceDb, nullptr, this, nullptr);
    m_pdu.m_pDeviceDb = db;
    if (!db)
        return;
    // A plug-in may leave work in the maps across ticks; a removed device must not stay there.
    connect(db, &DeviceDb::signalAboutToDeviceDelete, this, [this](const QString& name) {
        Device* device = m_pdu.m_pDeviceDb ? m_pdu.m_pDeviceDb->findDevice(name) : nullptr;
        if (!device)
            return;
        delete m_pdu.m_readQueryMap.take(device);
        m_pdu.m_writeOrder.removeAll(device);
        if (LsParamsToWrite* list = m_pdu.m_writeQueryMap.take(device)) {
            qDeleteAll(*list);
            delete list;
        }
    });
}

void Protocol::assignCustomVars(const QMap<QString, QString>& vars)
{
    if (m_pPlugin)
        m_pPlugin->assignCustomVars(vars);
}

void Protocol::init()
{
    m_pdu.init();
    if (m_pPlugin)
        m_pPlugin->init();
}

void Protocol::parse(const char* data, int len)
{
    if (m_pPlugin)
        m_pPlugin->parse(data, len);
}

bool Protocol::selectDeviceQuery(QVector<SelectedDeviceItem*>& items)
{
    return m_pPlugin ? m_pPlugin->selectDeviceQuery(items) : false;
}

bool Protocol::getWorkUpResult(ResultList& list)
{
    return m_pPlugin ? m_pPlugin->getWorkUpResult(list) : false;
}

int Protocol::getSocketType() const
{
    return m_pPlugin ? m_pPlugin->getSocketType() : 0;
}

// The current arrays are walked by index with the size read at every step: a command run from
// prepareWriteData may null entries, and slots may append new work that this pass then serves.

void Protocol::workUpWriteQueries(ArraysHandler<Device>& writeList)
{
    DeviceDb* db = m_pdu.m_pDeviceDb;
    if (!m_pPlugin || !db || db->getSchedulerMode() != DeviceDb::SchedulerEnabled)
        return;

    enum Kind { None, Numeric, NonNumeric };
    Kind kind = None;
    ArraysHandler<Device>::Array* current = nullptr;
    ArraysHandler<Device>::Array* other = nullptr;
    writeList.getArrays(&current, &other);
    if (current->isEmpty())
        return;

    for (int i = 0; i < current->size(); ++i) {
        Device* device = current->at(i);
        if (!device)
            continue;
        if (!m_pPlugin->canWriteDevice(device)) {
            if (device->m_iDeviceIndex >= 0)
                other->append(device);
            continue;
        }
        QList<WriteItem*>* items = device->m_pWriteItems;
        if (!items)
            continue;
        // The list stays on the device while it is walked, so a write queued meanwhile (by a
        // command interpreted below) lands at its end and is served in this pass.
        QList<WriteItem*>* remaining = nullptr;
        bool inOrder = true;
        for (int k = 0; device->m_pWriteItems == items && k < items->size(); ++k) {
            WriteItem* w = items->at(k);
            // The slot is emptied before the item moves on: whoever drops this list meanwhile
            // frees only what is still waiting in it.
            (*items)[k] = nullptr;
            Param* p = w ? w->m_pParam : nullptr;
            if (!p) {
                delete w;
                continue;
            }
            const bool numeric = p->isNumericType();
            if (!m_pPlugin->canWriteParam(device, p)) {
                m_pdu.addToWriteList(&remaining, w);
                inOrder = false;
            } else if (!inOrder) {
                m_pdu.addToWriteList(&remaining, w);
            } else if (kind == None || (kind == Numeric) == numeric) {
                kind = numeric ? Numeric : NonNumeric;
                m_pdu.prepareWriteData(device, w);
            } else {
                m_pdu.addToWriteList(&remaining, w);
                inOrder = false;
            }
        }
        if (device->m_pWriteItems != items) {
            // The device's queue was dropped under the walk; what was deferred goes with it.
            if (remaining)
                qDeleteAll(*remaining);
            delete remaining;
            continue;
        }
        delete items;
        device->m_pWriteItems = remaining;
        // A device taken out of the database (index -1) is not queued again; its destructor
        // frees what is left on it.
        if (remaining && device->m_iDeviceIndex >= 0)
            other->append(device);
    }
    current->clear();
    writeList.swapArrays();
}

void Protocol::workUpReadQueries(ArraysHandler<Device>& readList)
{
    DeviceDb* db = m_pdu.m_pDeviceDb;
    if (!m_pPlugin || !db)
        return;
    const bool preblocked = db->getSchedulerMode() == DeviceDb::SchedulerPreblocked;
    ArraysHandler<Device>::Array* current = nullptr;
    ArraysHandler<Device>::Array* other = nullptr;
    readList.getArrays(&current, &other);
    if (current->isEmpty())
        return;

    for (int i = 0; i < current->size(); ++i) {
        Device* device = current->at(i);
        if (!device)
            continue;
        if (!m_pPlugin->canReadDevice(device)) {
            if (device->m_iDeviceIndex >= 0)
                other->append(device);
            continue;
        }
        bool allDone = true;
        ArraysHandler<Param>::Array* params = nullptr;
        ArraysHandler<Param>::Array* deferred = nullptr;
        device->m_readList.getArrays(&params, &deferred);
        for (int j = 0; j < params->size(); ++j) {
            Param* p = params->at(j);
            if (!p)
                continue;
            const bool eligible = !preblocked || p->m_bSchedulerBlock;
            if (eligible && m_pPlugin->canReadParam(device, p)) {
                m_pdu.prepareReadData(device, p);
                if (preblocked)
                    db->setSchedulerEnabled(false, QStringLiteral("Vexo"));
                if (--p->m_iOutstandingReads > 0) {
                    deferred->append(p);
                    allDone = false;
                }
            } else {
                deferred->append(p);
                allDone = false;
            }
        }
        params->clear();
        if (allDone) {
            device->m_bQueuedForRead = false;
        } else {
            if (device->m_iDeviceIndex >= 0)
                other->append(device);
            device->m_readList.swapArrays();
        }
    }
    current->clear();
    readList.swapArrays();
}
