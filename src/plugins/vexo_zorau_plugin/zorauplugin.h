#pragma once

#include "iterminal.h"
#include "zoraurecords.h"

#include <QColor>
#include <QFileInfo>
#include <QHash>
#include <QMessageBox>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>

class Adapter;
namespace kit { class BitFrame; }
class EngineBroker;
namespace kit { class KColorButton; }
class ParamCore;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
namespace kit { class QLed; }
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolBox;

namespace zorau
{

class Functor;

// The ZOR-AU board terminal: up to sixteen AU boards of one node, one shown at a time.
class ZorAuPlugin : public QWidget, public ITerminal
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VEXO_ITERMINAL_IID)
    Q_INTERFACES(ITerminal)

public:
    enum { BoardCount = 16, EthPortCount = 3, IfaceSlotCount = 3, AkPortCount = 2, DolkMaskCount = 7 };
    // Reads of an interface's name asked again after empty answers, per binding.
    enum { EmptyNameReReads = 3 };
    // A log read fails when a window this long passes with no byte of a file received on the
    // connection; a slow transfer that keeps coming is waited for (see slotLogWindow).
    static constexpr int LogWindowMs = 60000;

    // Deferred steps go through this; a test may take them over and run them itself.
    typedef std::function<void(int ms, std::function<void()> run)> DeferHook;
    // The message and question boxes; a test answers them without a modal loop.
    typedef std::function<QMessageBox::StandardButton(QMessageBox::Icon icon, const QString& title,
                                                      const QString& text,
                                                      QMessageBox::StandardButtons buttons)>
        PromptHook;
    // The file dialogs (save = true: a file to write).
    typedef std::function<QString(bool save, const QString& caption, const QString& dir,
                                  const QString& filter)>
        FileDialogHook;

    ZorAuPlugin();
    ~ZorAuPlugin() override;

    ITerminal* cloneTerminal(QWidget* parent) override;
    void init() override;
    void message(int srcTerminalIndex, int code, const QString& msg) override;
    void querySaveConfig(Engine* engine) override;

    void resetGui();
    void updateLeds();
    void createGui();
    void updateEthPortFields(int board);
    void updateFirmwareFields(int board);
    void updateSwitchDpButton(int board);
    void updateAkPortFields(int board);
    void resetAkPortFields(int port, int board);
    void parsePath(const QString& path);
    // Writes the switch of interface row of the shown board and schedules its follow-up steps;
    // false (and nothing written) while the interface is not known.
    bool disableEth(int row);
    void findDeviceFromDb();
    // Back to the state of a page just built and initialised, bound to no device: a fuzz target
    // reuses one page for every input. Devices still in the database stay unbound.
    void resetState();

    void requestZorAuProxyParam(const QString& devName, int number);
    void requestBoardParam(const QString& devName, int number);
    void requestZorAuPortEthParam(const QString& devName, int number);
    void requestZorAuPortAkParam(const QString& devName, int number);
    void requestDolkParam(const QString& devName, int number);

    void setDeferHook(const DeferHook& hook) { m_deferHook = hook; }
    void setPromptHook(const PromptHook& hook) { m_promptHook = hook; }
    void setFileDialogHook(const FileDialogHook& hook) { m_fileDialogHook = hook; }

    // Uptime in seconds as "%1 d. %2 h. %3 min." (translated).
    static QString uptimeText(quint32 seconds);
    // "> 500 kOm" above 500000, else up to six significant digits; "UNDEF" for -1.
    static QString resistanceText(float value);
    // Three decimals; "UNDEF" for -1.
    static QString voltageText(float value);

    // --- member data (declaration order as the terminal keeps it)
    int firmwareCheckState;
    EngineBroker* broker;
    QFileInfo firmwareFile;

    QComboBox* boardCombo;
    kit::KColorButton* dpButton;
    QPushButton* resetConfigButton;
    kit::QLed* akLed[AkPortCount][BoardCount];
    kit::QLed* ethLed[EthPortCount][BoardCount];
    QToolBox* toolBox;
    QLabel* fwVersionLabel;
    QLabel* releaseDateLabel;
    QLabel* uptimeLabel;
    QPushButton* rebootButton;
    QLabel* linkStateLabel[3];
    QLabel* ifaceStateLabel[3];
    QPushButton* ethDisableButton[3];
    QLineEdit* logPathEdit;
    QPushButton* logBrowseButton;
    QPushButton* logReadButton;
    QGroupBox* loadFirmwareGroup;
    QCheckBox* flashAllCheck;
    QLineEdit* firmwarePathEdit;
    QPushButton* firmwareBrowseButton;
    QLabel* fileTypeLabel;
    QLabel* fileVersionLabel;
    QPushButton* updateButton;
    QLabel* fileStateIcon;
    QProgressBar* uploadProgress;
    QLabel* uploadStatusLabel;
    QLabel* hookStateLabel[AkPortCount];
    QLabel* measuringLabel[AkPortCount];
    QPushButton* measureButton[AkPortCount];
    kit::BitFrame* voltageFrame[AkPortCount];
    kit::BitFrame* insulationFrame[AkPortCount];
    kit::BitFrame* phoneFrame[AkPortCount];
    QLabel* voltageLabel[AkPortCount][6];
    QLabel* insulationLabel[AkPortCount][3];
    QLabel* phoneLabel[AkPortCount][2];

    ZorAuBoard boards[BoardCount];
    ZorAuPortEth ethPorts[EthPortCount][BoardCount];
    ZorAuPortIface ifaces[IfaceSlotCount][BoardCount];
    ZorAuPortIface ifaceEth0[BoardCount];
    ZorAuPortIface ifaceNas3[BoardCount];
    ZorAuPortAk akPorts[AkPortCount][BoardCount];
    int fwSendState;
    QStringList dolkParamNames;
    int dolkMasks[DolkMaskCount];
    quint16 fwUpdateMask;
    bool logRequested;
    // The receipt count of the connection when the log was asked for (see readLogs).
    quint64 logReceiptSerial = 0;
    // Numbers the log reads, so that a window of an earlier read ends nothing; the connection's
    // count of received file bytes when the present window began.
    int logFetch = 0;
    quint64 logFileBytes = 0;
    // Buttons held off by a pending step; the capability check keeps them off meanwhile.
    bool ethBusy = false;
    bool dpBusy = false;
    bool measureBusy[AkPortCount] = {false, false};

public slots:
    void slotParamHasRead(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    void slotIfaceParamHasRead(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    void slotParamDolkHasRead(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    void slotParamBoardHasRead(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    void slotDeviceAppended(QString sClassName, int iTag, int iBaseTag);
    void slotAboutToDeviceDelete(QString sDevName);
    void slotNotifyFileTransfer(QString sFileName, qint64 iFileSize);
    // A board that refuses the log's read ends the awaited read at once.
    void slotReadRefused(int iDevCode, int iPrmCode, int msgCode);
    void slotSocketConnected(int key);
    void slotSocketDisconnected(int key);
    void slotLinkClicked(int num);
    void slotToggleGroupParameters(int currentIndex);
    void pageChanged(int page);
    void slotWriteDP();
    void slotStartMeasure();
    void slotMeasureRead(int port, int board);
    void slotFinishMeasure(int port, int board);
    void requestSingleZorAuChannelParams(int lineNum, int customerPort);
    void requestSingleBoardParams(int tag, int baseTag);
    void requestSingleZorAuPortEthParams(int tag, int baseTag);
    void requestSingleNetIfaceParams(int lineNum, int customerPort);
    void slotSetPath();
    void slotTextChanged(const QString& text);
    void slotLoadFirmware();
    void slotResetConf();
    void slotReboot();
    void openFileName();
    void readLogs();
    void slotLogWindow(int fetch, int ignored);
    void slotDisabledEth0();
    void slotDisabledEth1();
    void slotDisabledEth2();
    void slotNetworkWrite(int board, int ignored);
    void slotNetworkRestart(int board, int ignored);
    void slotNetworkWriteIp(int sw, int board);
    void slotEnabledButton(int num, int ignored);
    void slotEnableSwitchDpButton(int, int);
    void checkForCapability();

private:
    enum FieldKind { FieldInt, FieldUInt, FieldFloat, FieldText, FieldBytes };

    DeviceDb* db() const;
    bool granted(const char* key) const;
    void startEthToggle(int row);
    // True, after telling the user, when board b is not there to take a command.
    bool refuseAbsentBoard(int b);
    int currentBoard() const;
    // A fresh adapter on the device, replacing one the broker holds for it already.
    Adapter* makeAdapter(const QString& devName, int number, const char* caller);
    int completeField(Adapter* adapter, const QString& paramName, int tag, void* field, FieldKind kind);
    // Stores a value into an agent's field when the value's type fits the field; with
    // onlyIfChanged, reports false for an unchanged value.
    bool storeValue(void* field, const ParamCore* pcore, bool onlyIfChanged);
    void writeLogFile(const QByteArray& bytes);
    // The log read that is awaited ends without a log: one warning line and a message.
    void logFailed(const QString& why);
    void defer(int ms, void (ZorAuPlugin::*member)(int, int), int first, int second);
    void deferCall(int ms, void (ZorAuPlugin::*member)());
    QMessageBox::StandardButton prompt(QMessageBox::Icon icon, const QString& title, const QString& text,
                                       QMessageBox::StandardButtons buttons);
    void setLed(kit::QLed* led, const QColor& color);
    static QString linkText(int ethLink);
    static QString ifaceText(int opDisabled);

    QHash<const void*, FieldKind> m_fieldKinds;
    QHash<QString, int> m_emptyNameReads;
    QSet<const void*> m_warnedFields;
    DeferHook m_deferHook;
    PromptHook m_promptHook;
    FileDialogHook m_fileDialogHook;
};

} // namespace zorau
