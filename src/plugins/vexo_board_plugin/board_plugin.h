#pragma once

#include "iterminal.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPointer>
#include <QString>
#include <QWidget>

class Adapter;
class EngineBroker;
class ParamCore;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimerEvent;
class QToolBox;
class QTranslator;

class TstBoardPlugin;

namespace board
{

class LogView;

// The terminal of the node's system board "board_0000": firmware information and upload, MAC
// addresses, clock, time zone, NTP, trap servers, service password, reboot, reset, server log.
class BoardPlugin : public QWidget, public ITerminal
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VEXO_ITERMINAL_IID)
    Q_INTERFACES(ITerminal)
public:
    static const QString devName;
    static const QString className;

    // Registered parameters, in registration order.
    enum ParamSlot {
        P_TYPE,
        P_FWVERSION,
        P_BUILD,
        P_FWUPDATESTATE,
        P_SERVICEPASSWD,
        P_MAC0,
        P_MAC1,
        P_UPTIME,
        P_DATETIME,
        P_TIMEZONE,
        P_NTPSERVER,
        P_SNMPTRAPSERVERS,
        P_RESETCONFIGS,
        P_REBOOT,
        P_FIRMWARE,
        P_COUNT
    };
    // Re-read timer slots, in the order timerEvent compares them.
    enum ReReadSlot { R_MAC0, R_MAC1, R_DATETIME, R_TIMEZONE, R_NTPSERVER, R_SNMPTRAPSERVERS, R_COUNT };

    explicit BoardPlugin(QWidget* parent = nullptr);
    ~BoardPlugin() override;

    ITerminal* cloneTerminal(QWidget* parent) override;
    void init() override;
    void querySaveConfig(Engine* engine) override;

    // Time-zone list index <-> the value `timezone` holds (offset from Moscow time in hours).
    static int timeZoneIndexToValue(int index);
    static int timeZoneValueToIndex(int value);
    static QString uptimeText(quint32 seconds);
    // The firmware header check: 1 no firmware, 2 unknown header version, 3 other type, 4 same
    // type; type and version texts out. -1 when the file cannot be opened.
    static int checkFirmwareHeader(const QString& path, const QString& boardType, QString* type,
                                   QString* version);

    // Widgets and state the tests look at.
    QToolBox* toolBox = nullptr;
    LogView* logView = nullptr;
    QLineEdit* fwTypeEdit = nullptr;
    QLineEdit* fwVersionEdit = nullptr;
    QLineEdit* fwBuildEdit = nullptr;
    QGroupBox* loadFirmwareGroup = nullptr;
    QLineEdit* firmwarePathEdit = nullptr;
    QPushButton* pathButton = nullptr;
    QLineEdit* fileTypeEdit = nullptr;
    QLineEdit* fileVersionEdit = nullptr;
    QLabel* fileStateIcon = nullptr;
    QPushButton* updateButton = nullptr;
    QProgressBar* uploadProgress = nullptr;
    QLabel* statusLabel = nullptr;
    QGroupBox* passwdGroup = nullptr;
    QLineEdit* passwdEdit = nullptr;
    QLineEdit* passwdRepeatEdit = nullptr;
    QPushButton* passwdButton = nullptr;
    QLineEdit* mac0Edit = nullptr;
    QLineEdit* mac1Edit = nullptr;
    QPushButton* mac0Button = nullptr;
    QPushButton* mac1Button = nullptr;
    QDateTimeEdit* dateTimeEdit = nullptr;
    QCheckBox* syncCheckBox = nullptr;
    QPushButton* dateTimeButton = nullptr;
    QComboBox* timeZoneCombo = nullptr;
    QPushButton* timeZoneButton = nullptr;
    QLineEdit* ntpEdit = nullptr;
    QPushButton* ntpButton = nullptr;
    QLineEdit* trapEdit = nullptr;
    QPushButton* trapButton = nullptr;
    QLineEdit* uptimeEdit = nullptr;
    QPushButton* rebootButton = nullptr;
    QPushButton* resetButton = nullptr;

    bool connected = false;
    bool devicePresent = false;
    Adapter* adapter = nullptr;
    EngineBroker* broker = nullptr;
    int agentIndex[P_COUNT];
    int reReadTimer[R_COUNT];
    bool timeZoneKnown = false;
    int firmwareCheckState = 0;
    QFileInfo loadedFile;
    bool updateAnswered = false;
    int uptimeWatchdog = -1;
    // An upload handed to the kernel and not yet acknowledged whole by the board.
    bool uploading = false;
    // The last upload was cut short (connection lost or reset): the page says so until the next
    // upload starts, through the reconnection and its new devices.
    bool uploadCut = false;
    // Re-read delay after a write, in ms; settable for the tests.
    int reReadDelayMs = 2000;

    static const char* const defaultMacPrefix;

protected:
    void timerEvent(QTimerEvent* event) override;

private slots:
    void checkForCapability();
    void slotSocketConnected(int);
    void slotSocketDisconnected(int);
    void slotDeviceAppended(QString sClassName, int iTag, int iBaseTag);
    void slotAboutToDeviceDelete(QString sDevName);
    void slotNotifyFileTransfer(QString sFileName, qint64 iFileSize);
    void slotParamHasRead(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    void slotSetPasswd();
    void slotSetMacAddress0();
    void slotSetMacAddress1();
    void slotSetDateTime();
    void slotSetTimeZone();
    void slotSetNtpServer();
    void slotSetSnmpTrapServers();
    void slotReboot();
    void slotResetConf();
    void slotCheckBoxSync(bool checked);
    void slotSetPath();
    void slotTextChanged(QString text);
    void slotLoadFirmware();
    void gotoLogPage();
    void gotoMainPage();

private:
    friend class ::TstBoardPlugin;

    bool granted() const;
    void createGui();
    QGroupBox* createFirmwareGroup();
    void createLoadFirmwareGroup();
    void checkReady();
    void detach();
    void completeAdapter();
    void readRequest();
    void resetGui();
    void parsePath(const QString& path);
    void startReRead(ReReadSlot slot);
    // False, with one line, while the page has no board to write to.
    bool canWrite(ParamSlot slot);
    void writeBytes(ParamSlot slot, const QByteArray& bytes);
    // The field's text in the node's code page; false (with a message, nothing written) when it cannot go.
    bool writeText(ParamSlot slot, const QString& text);

    QTranslator* m_pTranslator = nullptr;
};

} // namespace board
