#pragma once

#include "iprotocol.h"
#include "jsontypes.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string>

class Device;
class DeviceDb;
class Param;

namespace wembjson
{

class json;

// The JSON-based protocol "wemb-json": one JSON object per message, no separators. Reads go out
// as one "ASK" per device and writes as one "SET" per device; the host answers with "ANS",
// announces its devices with "SET" and reports with "INFO". One object per connection; the
// stream splitter keeps a partial message between parse() calls.
//
// Addressing. A device whose parent text is empty is sent as {"TYPE":class,"NUM":tag}; one with
// a parent text as {"TYPE":parent text,"NUM":base tag,"PORT":{...}}; one that also has an outer
// type (the interfaces of a 2SHDSL_2E1 board) as {"TYPE":outer type,"NUM":outer number,
// "PORT":{"TYPE":parent text,"NUM":line,"CHAIN_IF":{"TYPE":class,"NUM":interface,...}}}.
// Such an interface carries the board number as its base tag and line * 16 + interface as its
// tag, so that every board keeps interfaces of its own (SOC_IF_0315: board 3, line 1,
// interface 5).
class Vexoproto_wembjson_plugin : public QObject, public IProtocol
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VEXO_IPROTOCOL_IID)
    Q_INTERFACES(IProtocol)
public:
    enum MessageKind { KIND_NONE = 0, KIND_SET = 1, KIND_ANS = 3, KIND_INFO = 4 };

    // Interfaces per SHDSL line of a 2SHDSL_2E1 board, and the lines per board.
    static const int kChainInterfaces = 16;
    static const int kBoardLines = 2;
    // Most bytes of a received text that go into one log line.
    static const int kMaxLoggedText = 300;

    explicit Vexoproto_wembjson_plugin(QObject* parent = nullptr);
    ~Vexoproto_wembjson_plugin() override;

    // --- IProtocol
    void init() override;
    IProtocol* cloneProtocol(QObject* parent) override;
    bool selectDeviceQuery(QVector<SelectedDeviceItem*>& items) override;
    bool serverStopQuery() override;
    void parse(const char* data, int len) override;
    bool getWorkUpResult(ResultList& list) override;
    bool canReadDevice(Device* device) override;
    bool canReadParam(Device* device, Param* param) override;
    bool canWriteDevice(Device* device) override;
    bool canWriteParam(Device* device, Param* param) override;

    // --- incoming
    void parse_json_handler_Message(pObject message);
    void disasm_Object(pElement member, pObject parent, bool nested);

    // --- outgoing
    bool readParamQuery();
    bool writeParamQuery();

    // A received message larger than this is dropped with a log line; the stream then goes on
    // with the next message.
    void setMaxMessageSize(int bytes);
    int maxMessageSize() const { return m_iMaxMessageSize; }

    // Copies with a backslash before every double quote, and without backslashes (each keeps
    // the character after it). new[] buffers sized to the text; the caller frees them. Message
    // texts do not need them: the codec's writer escapes and its reader decodes.
    static char* escapeStr(const char* text);
    static char* unescapeStr(const char* text);

    int logGroup() const { return m_iLogGroup; }

private:
    struct Walk;

    void resetStream();
    void handleMember(Walk& walk, const pElement& member);
    void announce(const QString& className, int tag, int parentNumber);
    void announceBoardDevices(int board);
    void storeAnswer(Walk& walk, const std::string& name, const pValue& value);
    Param* findParam(const QString& className, int tag, int parentNumber, const QString& name);
    QString walkDeviceName(const QString& className, int tag, int parentNumber) const;
    bool chainAddress(int tag, int parentNumber, int* kernelTag, int* kernelBaseTag) const;

    pObject deviceObject(Device* device, pObject* inner) const;
    void appendResult(const pObject& message, const char* debugFormat);

    DeviceDb* deviceDb() const;
    void logError(const QString& text) const;
    static QString shortText(const std::string& text);

    std::unique_ptr<json> m_pJson;
    int m_iMaxMessageSize;
    int m_iMessageKind;
    QString m_sOuterType;
    int m_iOuterNumber;
    ResultList* m_pResultList;
    int m_iLogGroup;
};

} // namespace wembjson
