#include "testproto.h"

#include "abstractlog.h"
#include "asciiz.h"
#include "device.h"
#include "devicedb.h"
#include "param.h"
#include "share.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <cstring>

namespace
{
const int kMaxPending = 65536;
}

TestProto::TestProto(QObject* parent) : QObject(parent)
{
    m_pObject = this;
#ifdef TESTPROTO_UDP
    m_sName = QStringLiteral("testproto-udp");
    m_iSocketType = 1;
#else
    m_sName = QStringLiteral("testproto");
    m_iSocketType = 0;
#endif
    m_iPort = 3999;
    m_customVars.insert(QStringLiteral("community"), QStringLiteral("public"));
    m_customVars.insert(QStringLiteral("mode"), QStringLiteral("fast"));
    setProperty("initCount", 0);
    setProperty("selectCount", 0);
}

void TestProto::assignCustomVars(const QMap<QString, QString>& vars)
{
    QVariantMap map;
    for (auto it = vars.cbegin(); it != vars.cend(); ++it)
        map.insert(it.key(), it.value());
    setProperty("vars", map);
}

void TestProto::init()
{
    m_pending.clear();
    setProperty("initCount", property("initCount").toInt() + 1);
}

IProtocol* TestProto::cloneProtocol(QObject* parent)
{
    return new TestProto(parent);
}

bool TestProto::selectDeviceQuery(QVector<SelectedDeviceItem*>& items)
{
    Q_UNUSED(items);
    setProperty("selectCount", property("selectCount").toInt() + 1);
    static const char kSelect[] = "SELECT\n";
    int len = int(std::strlen(kSelect));
    if (m_pPdu)
        m_pPdu->sendWriteToSocketSignal(kSelect, len);
    setProperty("lastSendLen", len);
    return true;
}

void TestProto::parse(const char* data, int len)
{
    QVariantList sizes = property("parseSizes").toList();
    sizes.append(len);
    setProperty("parseSizes", sizes);
    if (data[len] != '\0')
        setProperty("missingNul", true);

    m_pending.append(data, len);
    int start = 0;
    for (int nl = m_pending.indexOf('\n'); nl >= 0; nl = m_pending.indexOf('\n', start)) {
        handleLine(m_pending.mid(start, nl - start));
        start = nl + 1;
    }
    m_pending.remove(0, start);
    if (m_pending.size() > kMaxPending) {
        if (share::pLog)
            share::pLog->addWarning(QStringLiteral("[TestProto::parse()] line too long, dropped"));
        m_pending.clear();
    }
}

void TestProto::handleLine(const QByteArray& line)
{
    DeviceDb* db = m_pPdu ? m_pPdu->m_pDeviceDb : nullptr;
    if (!db)
        return;
    const QList<QByteArray> words = line.trimmed().split(' ');
    if (words.isEmpty())
        return;
    if (words.at(0) == "DEVS") {
        db->clearSelectedDeviceList();
        QList<int> codes;
        for (int i = 1; i < words.size(); ++i) {
            const int colon = words.at(i).indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = words.at(i).left(colon);
            const int code = words.at(i).mid(colon + 1).toInt();
            db->addSelectedDevice(AsciiZ(name.constData()), code);
            codes.append(code);
        }
        db->workUpSelectedDeviceList(Vexo::PROTOCOL_NATIVE, QString());
        for (int code : std::as_const(codes)) {
            Device* device = db->getDeviceByCode(code);
            if (!device)
                continue;
            if (!device->isPopulated())
                device->populateDevice();
            for (int k = 0; k < device->m_listParams.size(); ++k) {
                Param* p = device->m_listParams.at(k);
                if (p && p->m_iArrayIndex == 0)
                    db->setParamCode(code, p->m_sName, k);
            }
        }
    } else if (words.at(0) == "VAL" && words.size() >= 4) {
        db->setParamValue(words.at(1).toInt(), words.at(2).toInt(), words.at(3).toUInt());
    }
}

void TestProto::appendBlock(ResultList& list, const QByteArray& bytes)
{
    char* data = new char[bytes.size()];
    std::memcpy(data, bytes.constData(), size_t(bytes.size()));
    list.append(new ResultItem(data, int(bytes.size())));
}

bool TestProto::getWorkUpResult(ResultList& list)
{
    const QVariantList extra = property("queueBlocks").toList();
    if (!extra.isEmpty()) {
        setProperty("queueBlocks", QVariant());
        char fill = 'a';
        for (const QVariant& size : extra) {
            QByteArray block(size.toInt(), fill);
            if (!block.isEmpty())
                block[block.size() - 1] = '\n';
            appendBlock(list, block);
            fill = fill == 'z' ? 'a' : char(fill + 1);
        }
    }
    if (!m_pPdu)
        return false;
    if (!m_pPdu->m_writeQueryMap.isEmpty()) {
        for (auto it = m_pPdu->m_writeQueryMap.cbegin(); it != m_pPdu->m_writeQueryMap.cend(); ++it) {
            QByteArray frame = "W " + QByteArray::number(it.key()->m_iCode);
            for (WriteItem* w : std::as_const(*it.value())) {
                frame += ' ' + QByteArray::number(w->m_pParam->m_iCode);
                if (w->m_pParam->isNumericType())
                    frame += '=' + QByteArray::number(qulonglong(w->m_ulValue));
                else
                    frame += ':' + w->m_baBytes.toHex();
            }
            appendBlock(list, frame + '\n');
            setProperty("writeFrames", property("writeFrames").toInt() + 1);
        }
        m_pPdu->clearWriteQueryMap();
    }
    if (!m_pPdu->m_readQueryMap.isEmpty()) {
        for (auto it = m_pPdu->m_readQueryMap.cbegin(); it != m_pPdu->m_readQueryMap.cend(); ++it) {
            QByteArray frame = "R " + QByteArray::number(it.key()->m_iCode);
            for (Param* p : std::as_const(*it.value()))
                frame += ' ' + QByteArray::number(p->m_iCode);
            appendBlock(list, frame + '\n');
            setProperty("readFrames", property("readFrames").toInt() + 1);
        }
        m_pPdu->clearReadQueryMap();
    }
    return true;
}

bool TestProto::canReadDevice(Device* device)
{
    Q_UNUSED(device);
    return !property("declineDevice").toBool();
}

bool TestProto::canReadParam(Device* device, Param* param)
{
    Q_UNUSED(device);
    return !property("declineRead").toStringList().contains(param->m_sName);
}

bool TestProto::canWriteDevice(Device* device)
{
    Q_UNUSED(device);
    return !property("declineDevice").toBool();
}

bool TestProto::canWriteParam(Device* device, Param* param)
{
    Q_UNUSED(device);
    return !property("declineWrite").toStringList().contains(param->m_sName);
}
