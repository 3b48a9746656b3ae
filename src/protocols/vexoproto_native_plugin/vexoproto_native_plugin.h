#pragma once

#include "asciiz.h"
#include "dbentity.h"
#include "iprotocol.h"
#include "protocoldataunit.h"
#include "transferbounds.h"

#include <QFile>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTemporaryFile>
#include <QTimer>
#include <QVector>

#include <memory>

class Device;
class Param;

namespace native
{

// The native protocol: ASCII frames of the Tq1 format with numeric device and parameter codes
// that the node hands out on request. One object per connection; the decoder state survives
// between parse() calls.
class Vexoproto_native_plugin : public QObject, public IProtocol
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VEXO_IPROTOCOL_IID)
    Q_INTERFACES(IProtocol)
    // Settable per connection so that tests need neither hundreds of megabytes nor seconds.
    Q_PROPERTY(qint64 maxFileBytes MEMBER m_iMaxFileBytes)
    Q_PROPERTY(int fileFrameWindowMs MEMBER m_iFrameWindowMs)
    Q_PROPERTY(int codeWaitMs MEMBER m_iCodeWaitMs)
public:
    enum FmsState {
        FMS_START = 0,
        FMS_LEN_HEADER = 1,
        FMS_LEN = 2,
        FMS_COMMAND = 3,
        FMS_DATA = 4,
        FMS_CS = 5
    };

    // Commands by number.
    enum Command {
        CMD_DEVICE_CODE_QUERY = 3,
        CMD_DEVICE_CODE = 4,
        CMD_SELECT_DEVICE_QUERY = 5,
        CMD_SELECT_DEVICE = 6,
        CMD_PARAM_CODE_QUERY = 7,
        CMD_PARAM_CODE = 8,
        CMD_READ_QUERY = 9,
        CMD_READ_NUM = 10,
        CMD_READ_STAT = 11,
        CMD_READ_STR = 12,
        CMD_WRITE_NUM = 13,
        CMD_WRITE_STR = 14,
        CMD_WRITE_ACK = 15,
        CMD_ERROR = 16,
        CMD_STOP = 17,
        CMD_KEEP_ALIVE = 18,
        CMD_FILE = 19,
        CMD_FILE_NOTICE = 20
    };

    // Largest data length of a frame held in memory (every frame but a file frame); a longer
    // frame is bad input: it is dropped and reading goes on at the next ':'.
    static const int kMaxDataLength = int(transfer::kMaxFrameData);
    // Longest file name a command-19 frame may carry.
    static const int kMaxFileNameLength = transfer::kMaxFileNameLength;

    Vexoproto_native_plugin();
    ~Vexoproto_native_plugin() override;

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

    // --- frame codec
    // One whole frame with its terminating NUL in a new[] buffer of exactly *size bytes (the
    // caller owns it); null on refusal.
    char* encodeToTq1Format(int command, const char* data, int xcode, int* size);
    // Start, length and command of a frame whose data are streamed after it; sum gets the
    // running checksum of what was appended after ':'.
    bool encodeHeaderToTq1Format(AsciiZ& out, int& sum, int command, int length, int xcode);
    bool encodeFooterToTq1Format(AsciiZ& out, int sum);
    int fixLenSize(int length);

    // --- queries
    bool deviceCodeQuery();
    bool paramCodeQuery();
    bool readParamQuery();
    bool writeParamQuery();
    QPair<char*, int> getSelectDeviceQueryString(QVector<SelectedDeviceItem*>& items);
    // A code is waited for this long after its request has left the socket (been taken by the
    // node's side, however long it queued behind other bytes); the wait does not run out while a
    // frame is arriving (over a slow link the answer may be that frame, or right behind it).
    static const int kCodeWaitMs = 2000;
    static constexpr qint64 kRequestNotLeft = ProtocolDataUnit::kRequestNotLeft;
    bool frameArriving() const { return m_iFmsState != FMS_START && !m_bResetting; }
    // Answers come in the order they were asked: bytes of any answer (not of a keep-alive) may be
    // those ahead of the awaited one, so the wait goes on for a while after each of them.
    bool answersArriving(qint64 now) const { return frameArriving() || now - m_iLastAnswerMs < m_iCodeWaitMs; }
    void prepareDeviceCodeData(Device* device);
    void prepareParamCodeData(Device* device, Param* param);
    void clearParamCodeMap();
    // Starts a file frame; its blocks follow as the socket takes them. False when nothing or
    // only part of it could be sent.
    bool sendFile(const QString& path);
    // Most bytes that an upload leaves waiting in the socket.
    static const qint64 kMaxFileBytesInSocket = transfer::kMaxFileBytesInSocket;

    // --- answers
    // Every frame with a correct checksum except command 19 ends here.
    virtual void commandDecoding(int command, const AsciiZ& data);
    void ackDeviceCode(const AsciiZ& data);
    void ackSelectDevice(const AsciiZ& data);
    void ackParamCode(const AsciiZ& data);
    void ackReadParam(const AsciiZ& data, bool isString);
    void ackReadParamStat(const AsciiZ& data);
    void ackWriteParam(const AsciiZ& data);
    void ackWriteFile(const AsciiZ& data);
    void ackError(const AsciiZ& data);
    void makeUpFileData();

    // The transfer bounds of this connection: a frame being received that brings none of its
    // own bytes for a whole window, and an upload of which no byte leaves for a whole window,
    // end with one line and a new connection. Called by a timer while either is under way, and
    // after every received block.
    void checkProgress();

    // Decoder state; read by the tests.
    int m_iFmsState;
    int m_iLenSize;
    int m_iDataLen;
    int m_iCommand;
    int m_iCounter;
    int m_iCheckSum;
    int m_iRecvCheckSum;
    AsciiZ m_azData;
    int m_iIgnored;
    int m_iPosition;
    int m_iMsgCounter;
    AsciiZ m_azFileName;
    int m_iFileFlag; // 0 name in progress, 1 writing, 2 refused or failed: rest of the frame dropped
    // The file of the current command-19 frame, written beside its target until the frame's
    // checksum decides.
    std::unique_ptr<QTemporaryFile> m_pReceivedFile;
    // Bounds of this connection (transfer::kMaxFileBytes and kTransferWindowMs unless set).
    qint64 m_iMaxFileBytes = transfer::kMaxFileBytes;
    int m_iFrameWindowMs = transfer::kTransferWindowMs;
    int m_iCodeWaitMs = kCodeWaitMs;

    int m_iGroupQueries;
    int m_iGroupSys;
    int m_iGroupNum;
    int m_iGroupStr;
    int m_iBlockSize;

    // Devices and parameters whose codes are to be requested. Devices are guarded: entries of
    // the parameter queue may wait several ticks while devices come and go.
    QList<QPointer<Device>> m_lsDevCodeQueue;
    struct ParamCodeEntry {
        QPointer<Device> device;
        QList<Param*> params;
    };
    QMap<Device*, ParamCodeEntry*> m_mapParamCodeQueue;
    ResultList* m_pResultList;

private:
    void resetDecoder();
    void receivedFileFailed();
    bool commitReceivedFile();
    bool dropReceivedFile();
    bool sendFileBlocks();
    // Ends the upload; one that is not whole is said with its own line unless quiet, and resets
    // the connection when reset is set.
    void stopSendFile(bool whole, bool reset = true, bool quiet = false);
    // Ends the connection; nothing more is read until the engine's next init().
    void resetConnection();
    // A name from the node as a log line shows it: control characters (a NUL among them) escaped.
    static QString logText(const QString& text);
    void checkFrameProgress(qint64 now);
    void checkSendProgress(qint64 now);
    // Code requests whose frame has not yet been taken by the node's side: their entities'
    // waits start once it has.
    struct CodeRequest {
        const char* frame = nullptr; // identity only: the engine frees the frame
        qint64 end = -1;             // the stream's sent count after its last byte, once handed
        QList<QPointer<DbEntity>> entities;
    };
    QList<CodeRequest> m_codeRequests;
    void trackCodeRequest(char* frame, const QList<QPointer<DbEntity>>& entities);
    qint64 codeDeadline() const;
    void codeRequestHanded(const char* frame, qint64 end);
    void updateCodeRequests();
    // An upload the node has not confirmed yet: after its last byte was handed to the socket,
    // it is done only with the node's notice.
    void endUpload(bool confirmed);
    bool uploadTracked() const { return m_pSendFile || !m_sUploadName.isEmpty(); }
    void startProgressTimer();
    // Takes n data bytes of a file frame: counts those that are the file's own, not other frames
    // that a wrong length made the body carry.
    void scanFileData(const char* p, int n);
    void takeFileBytes(qint64 bytes);
    void startFrame();
    void frameComplete();
    void headerError(const char* field, unsigned char c);
    // One hex digit of a frame header read at p, or -1 once a bad character is reported (and
    // skipped, unless it is the ':' that starts the next frame).
    int headerDigit(const char* field, const char*& p);
    void appendResult(char* frame, int size);
    bool sendNow(const char* data, int len);
    void queriesDebugLine(const char* label, const char* frame, int size);
    bool debugOn(int group) const;
    void debugLine(int group, const QString& text) const;
    void errorLine(const QString& text) const;
    void messageLine(const QString& text) const;
    DeviceDb* deviceDb() const;
    void storeParamCode(int devCode, const QByteArray& name, int code, bool last);
    void storeValue(int devCode, int paramCode, quint32 value, const char* text, int textLen, int chars,
                    bool isString);

    // The file being sent and where it stands.
    std::unique_ptr<QFile> m_pSendFile;
    qint64 m_iSendSize = 0;
    qint64 m_iSendLeft = 0;
    qint64 m_iSendProgressMs = 0; // when a byte of the upload last left the socket or the kernel
    qint64 m_iLastAnswerMs = -(qint64(1) << 40); // when bytes of an answer (not a keep-alive) last came
    QString m_sUploadName;        // the file's name as the node notices it, until it does
    QString m_sUploadPath;
    qint64 m_iUploadStart = 0;    // the stream's sent count before the frame
    qint64 m_iUploadEnd = -1;     // after its last byte; -1 while it streams
    qint64 m_iUploadTaken = 0;    // the stream's taken count at the last look
    int m_iSendSum = 0;
    QByteArray m_sendBlock;

    // The frame in progress: its announced length, the data bytes taken so far, and when it last
    // brought a byte of its own.
    qint64 m_iFrameLength = 0;
    qint64 m_iFrameTaken = 0;
    qint64 m_iFrameBytes = 0; // every byte since the ':'
    qint64 m_iProgressMs = 0;
    qint64 m_iOwnBytes = 0;      // bytes of its own in the present parse() call
    qint64 m_iFramesInBody = 0;  // whole frames found inside the body of a file frame
    // Inside a file frame's body: a run that may be a whole frame of its own (':' header data
    // checksum NUL) is held apart until it turns out to be one or not.
    struct BodyScan {
        int state = 0; // 0 none, 1 length header, 2 length digits, 3 command, 4 data, 5 checksum, 6 NUL
        int digits = 0;
        qint64 length = 0;
        int command = 0;
        qint64 taken = 0;
        unsigned sum = 0;
        int checksum = 0;
        qint64 pending = 0;
    } m_bodyScan;
    bool m_bDropping = false;   // a frame above its bound was dropped: the bytes up to the next ':' go silently
    bool m_bFileTooLarge = false;
    QTimer m_progressTimer;
    bool m_bResetting = false;
    bool m_bFileGranted = false; // one file write handed out per tick

    int m_iInitCount; // changes with every init(): a parse interrupted by a reconnect stops
    const char* m_pBlock;
    int m_iBlockLen;
};

} // namespace native
