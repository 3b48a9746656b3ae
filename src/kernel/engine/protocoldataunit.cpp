#include "protocoldataunit.h"

#include "devicedb.h"
#include "param.h"

ProtocolDataUnit::ProtocolDataUnit(QObject* parent) : QObject(parent), m_pDeviceDb(nullptr) {}

ProtocolDataUnit::~ProtocolDataUnit()
{
    init();
}

void ProtocolDataUnit::init()
{
    clearReadQueryMap();
    clearWriteQueryMap();
    m_bStreaming = false;
    m_bUploadUnconfirmed = false;
}

void ProtocolDataUnit::clearReadQueryMap()
{
    for (LsParams* list : std::as_const(m_readQueryMap))
        delete list;
    m_readQueryMap.clear();
}

void ProtocolDataUnit::clearWriteQueryMap()
{
    for (LsParamsToWrite* list : std::as_const(m_writeQueryMap)) {
        if (!list)
            continue;
        for (WriteItem* item : std::as_const(*list))
            delete item;
        delete list;
    }
    m_writeQueryMap.clear();
    m_writeOrder.clear();
}

void ProtocolDataUnit::prepareReadData(Device* device, Param* param)
{
    LsParams*& list = m_readQueryMap[device];
    if (!list)
        list = new LsParams;
    if (!list->contains(param))
        list->append(param);
}

void ProtocolDataUnit::prepareWriteData(Device* device, WriteItem* item)
{
    if (!item)
        return;
    // Writes to the system device's control parameter are commands for the kernel itself.
    if (item->m_pParam && item->m_pParam->m_bSystem) {
        if (m_pDeviceDb)
            m_pDeviceDb->systemDeviceMessageParsing(item->m_baBytes);
        delete item;
        return;
    }
    LsParamsToWrite*& list = m_writeQueryMap[device];
    if (!list) {
        list = new LsParamsToWrite;
        m_writeOrder.removeAll(device);
        m_writeOrder.append(device);
    }
    list->append(item);
}

void ProtocolDataUnit::addToWriteList(QList<WriteItem*>** list, WriteItem* item)
{
    if (!list)
        return;
    if (!*list)
        *list = new QList<WriteItem*>;
    (*list)->append(item);
}

void ProtocolDataUnit::sendWriteToSocketSignal(const char* data, int& len)
{
    // Without a connected engine nothing is written.
    const int requested = len;
    len = 0;
    if (!receivers(SIGNAL(signalWriteToSocket(const char*, int&))))
        return;
    len = requested;
    emit signalWriteToSocket(data, len);
}

qint64 ProtocolDataUnit::unsentBytes()
{
    qint64 bytes = 0;
    emit signalUnsentBytes(bytes);
    return bytes;
}

void ProtocolDataUnit::notifySocketBytesWritten()
{
    emit signalSocketBytesWritten();
}

void ProtocolDataUnit::sendPosition(qint64& sent, qint64& taken)
{
    sent = 0;
    taken = 0;
    emit signalSendPosition(sent, taken);
}

void ProtocolDataUnit::notifyBlockHanded(const char* data, qint64 end)
{
    emit signalBlockHanded(data, end);
}

bool ProtocolDataUnit::tracksSendPosition() const
{
    return receivers(SIGNAL(signalSendPosition(qint64&, qint64&))) > 0;
}

void ProtocolDataUnit::notifyProgress(int kind)
{
    emit signalProgress(kind);
}

void ProtocolDataUnit::notifyUploadEnded(const QString& fileName, bool confirmed)
{
    emit signalUploadEnded(fileName, confirmed);
}

void ProtocolDataUnit::requestConnectionReset()
{
    emit signalConnectionReset();
}
