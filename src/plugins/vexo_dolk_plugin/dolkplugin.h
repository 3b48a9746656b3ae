#pragma once

#include "dolkagentblock.h"
#include "iterminal.h"
#include "logmessage.h"
#include "paramcore.h"
#include "presentationinfo.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMessageBox>
#include <QStringList>
#include <QWidget>

class Adapter;
namespace kit { class BitBox64; }
namespace kit { class BitFrame; }
class Engine;
class ParamCore;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QTextEdit;
class QToolBox;
class QTranslator;
namespace kit { class TDump; }

namespace dolk
{

class TbCycleSeries;
class TbSynchronizer;
class ZChart;

// Accident kinds; also the rows of the accident state and the accident-type filter buttons.
enum AccidentMapper { Leakage = 0, ShortCircuit = 1, Overheat = 2, Overcurrent = 3, Idle = 4 };

// The remote-power switch board page: switches and constants, currents and voltages, the
// diagnosing layer with the accident log, and the flash layer, over the devices "dolk_0000" and
// "dolk_sc_0000" of one connection.
class DolkPlugin : public QWidget, public ITerminal
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VEXO_ITERMINAL_IID)
    Q_INTERFACES(ITerminal)

public:
    enum { ChannelCount = 67, LineCount = 16, AccidentKinds = 5 };

    DolkPlugin();
    ~DolkPlugin() override;

    ITerminal* cloneTerminal(QWidget* parent) override;
    void init() override;
    void querySaveConfig(Engine* engine) override;

    bool eventFilter(QObject* obj, QEvent* event) override;

    void assignScaling();
    void createGui();
    void checkReady();
    void completeDolkAdapter();
    void completeDolkScAdapter();
    void setAutoPeriod();
    void activateGui();
    void deactivateGui();
    void clearMemory();

    // Layers
    void createSwitchLayer(QToolBox* box);
    void createGraphLayer(QToolBox* box);
    void createDiagnosingLayer(QToolBox* toolBox);
    void createFlashLayer(QToolBox* toolBox);

    // Accident log
    void logAccident(int row, unsigned long bits, dolk::AccidentMapper kind);
    QList<LogMessage> filtrate(const QList<LogMessage>& list) const;
    void printLog(const QList<LogMessage>& list);
    // Entries the log keeps; the oldest go first.
    static void setLogLimit(int entries);
    static int logLimit();

    void printParam(int row, const ParamCore* pcore, const QString& name, PresentationInfo* info);

    static const QString m_sDolkDeviceName;
    static const QString m_sDolkClassName;
    static const QString m_sDolkScDeviceName;
    static const QString m_sDolkScClassName;
    // Custom data markers of flash_addr, flash_data and flash_clear.
    static int flashData[3];

    // Answers the page's question and warning boxes in place of the user when set (tests).
    using Prompt = QMessageBox::StandardButton (*)(QWidget* parent, QMessageBox::Icon icon,
                                                   const QString& title, const QString& text);
    static Prompt s_prompt;

    // The page's state, open to the layers and to the tests.
    float m_fScaleI = 0.0f;
    float m_fScaleU = 0.0f;
    float m_fScaleDP = 0.0f;
    float m_fScaleIU = 0.0f;
    float m_fScaleConstI = 0.0f;
    float m_fScaleConstUE = 0.0f;
    QStringList m_slChannelNames;
    bool m_bConnected = false;
    bool m_bDeviceExists = false;
    bool m_bScDeviceExists = false;
    Adapter* m_pAdapter = nullptr;
    Adapter* m_pScAdapter = nullptr;
    int m_iLogGroup = -1;
    PresentationInfo m_presI;
    PresentationInfo m_presU;
    PresentationInfo m_presDP;
    QMap<int, int> m_mapRowsI;
    QMap<int, int> m_mapRowsU;
    QMap<int, int> m_mapRowsDP;
    TbSynchronizer* m_pSync = nullptr;
    TbCycleSeries* m_series[ChannelCount];
    int m_iBufferIndex[ChannelCount];
    QToolBox* m_pToolBox = nullptr;
    QTranslator* m_pTranslator = nullptr;

    // Agent indices of "dolk_0000" (-1 while not registered or absent) and of "dolk_sc_0000".
    int m_iAgentSwitch = -1;
    int m_iAgentSwitchQueried = -1;
    int m_iAgentIdle = -1;
    int m_iAgentIdleValue = -1;
    int m_iAgentAccidentState = -1;
    int m_iAgentAccidentValue = -1;
    int m_iAgentLeakage = -1;
    int m_iAgentShortCircuit = -1;
    int m_iAgentOverheat = -1;
    int m_iAgentOvercurrent = -1;
    int m_iAgentConstI = -1;
    int m_iAgentConstU = -1;
    int m_iAgentConstE = -1;
    int m_iAgentDsl = -1;
    int m_iAgentLine = -1;
    int m_iAgentVersion = -1;
    int m_iAgentReset = -1;
    int m_iAgentFlashAddr = -1;
    int m_iAgentFlashData = -1;
    int m_iAgentFlashClear = -1;
    int m_iAgentSupplyU[3];
    int m_iAgentLeakageCounter[LineCount];
    int m_iAgentShortCircuitCounter[LineCount];
    int m_iAgentOverheatCounter[LineCount];
    int m_iAgentOvercurrentCounter[LineCount];
    int m_iAgentIMinus[LineCount];
    int m_iAgentIPlus[LineCount];
    int m_iAgentUMinus[LineCount];
    int m_iAgentUPlus[LineCount];
    int m_iAgentSaveConf = -1;

    DolkAgentBlock m_blocksDP[3];
    DolkAgentBlock m_blocksIU[64];
    DolkAgentBlock m_blocksLine[LineCount];

    // Switches and constants layer
    QPushButton* m_pbSaveConfig = nullptr;
    QPushButton* m_pbReset = nullptr;
    QLabel* m_lblConstI = nullptr;
    QLabel* m_lblConstIdle = nullptr;
    QLabel* m_lblConstU = nullptr;
    QLabel* m_lblConstE = nullptr;
    QLineEdit* m_leConstI = nullptr;
    QLineEdit* m_leConstIdle = nullptr;
    QLineEdit* m_leConstU = nullptr;
    QLineEdit* m_leConstE = nullptr;
    QPushButton* m_pbWriteI = nullptr;
    QPushButton* m_pbWriteIdle = nullptr;
    QPushButton* m_pbWriteU = nullptr;
    QPushButton* m_pbWriteE = nullptr;
    kit::BitBox64* m_bbActualSwitch = nullptr;
    kit::BitBox64* m_bbQueriedSwitch = nullptr;
    kit::BitBox64* m_bbAccidentState = nullptr;
    kit::BitBox64* m_bbIdle = nullptr;
    kit::BitBox64* m_bbLeakage = nullptr;
    kit::BitBox64* m_bbShortCircuit = nullptr;
    kit::BitBox64* m_bbOverheat = nullptr;
    kit::BitBox64* m_bbOvercurrent = nullptr;
    kit::BitFrame* m_bfLeakageCounters = nullptr;
    kit::BitFrame* m_bfShortCircuitCounters = nullptr;
    kit::BitFrame* m_bfOverheatCounters = nullptr;
    kit::BitFrame* m_bfOvercurrentCounters = nullptr;
    QLabel* m_counterLabels[AccidentKinds][LineCount];

    // Currents and voltages layer
    QStackedWidget* m_swView = nullptr;
    QTableWidget* m_twStatistics = nullptr;
    ZChart* m_chartI = nullptr;
    ZChart* m_chartU = nullptr;
    ZChart* m_chartDP = nullptr;
    QStackedWidget* m_swControl = nullptr;
    kit::BitBox64* m_bbChannelsI = nullptr;
    kit::BitBox64* m_bbChannelsU = nullptr;
    kit::BitBox64* m_bbChannelDP = nullptr;
    quint16 m_usTableMaskI = 0xFFFF;
    quint16 m_usTableMaskU = 0xFFFF;

    // Diagnosing layer and accident log
    QStringList m_slAccidentNames;
    bool m_bAccidentOn[AccidentKinds][LineCount];
    QDateTime m_dtAccidentStart[AccidentKinds][LineCount];
    QList<LogMessage> m_lstLog;
    int m_iSortMode = 0; // this page's: 0 time, 1 line, 2 accident kind
    qint64 m_iLogSerial = 0;
    quint16 m_iChannelMask = 0;
    quint16 m_iAccidentMask = 0;
    bool m_bChannelFilter = false;
    bool m_bAccidentFilter = false;
    kit::BitBox64* m_pDslBox = nullptr;
    kit::BitBox64* m_pLineBox = nullptr;
    QPushButton* m_pbChannel[LineCount];
    QPushButton* m_pbAccident[AccidentKinds];
    QCheckBox* m_chbChannels = nullptr;
    QCheckBox* m_chbAccidents = nullptr;
    QButtonGroup* m_bgSorting = nullptr;
    QTextEdit* m_teLog = nullptr;

    // Flash layer
    QLineEdit* m_pFlashAddrView = nullptr;
    QLineEdit* m_pFlashAddrEdit = nullptr;
    QLineEdit* m_pFlashDataView = nullptr;
    QLineEdit* m_pFlashDataEdit = nullptr;
    QPushButton* m_pbFlashAddrWrite = nullptr;
    QPushButton* m_pbFlashDataWrite = nullptr;
    QPushButton* m_pbFlashClear = nullptr;
    kit::TDump* m_pFlashDumpLow = nullptr;
    kit::TDump* m_pFlashDumpHigh = nullptr;
    quint16 m_usFlashAddr = 0;

public slots:
    void slotSocketConnected(int);
    void slotSocketDisconnected(int);
    void slotDeviceAppended(QString sClassName, int iTag, int iBaseTag);
    void slotAboutToDeviceDelete(QString sDevName);
    void slotParamHasRead(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    void checkForCapability();

    // Switches and constants layer
    void slotSwitchChanged(unsigned long value, int count);
    void slotConstWrite();
    void slotReset();
    void slotSaveConfig();

    // Currents and voltages layer
    void slotIChanged(unsigned long map, int count);
    void slotUChanged(unsigned long map, int count);
    void slotDPChanged(unsigned long map, int count);
    void slotButtonPressed(int id);
    void slotPbSettingsClicked();
    void slotChbGraphToggled(bool on);
    void slotChbTableToggled(bool on);
    void slotCmbNodeChanged(int figure);
    void rescaleGraphs();

    // Diagnosing layer
    void slotDslChanged(unsigned long value, int);
    void slotLineChanged(unsigned long value, int);
    void slotPbChannelFilterClicked(bool checked);
    void slotPbAccidentFilterClicked(bool checked);
    void slotChbChannelFilterClicked(bool checked);
    void slotChbAccidentFilterClicked(bool checked);
    void slotSorting(int id);

    // Flash layer
    void slotFlashAddressRead();
    void slotFlashAddressWrite();
    void slotFlashDataRead();
    void slotFlashDataWrite();
    void slotFlashClear();

private:
    QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton);
    void releaseAdapter();
    // One read of the four constants.
    void readConstants();
    bool capabilityAllowed() const;
    void applyCurrentSelection(unsigned long map, bool voltages);
    void applyLineSelection(int plusAgent, int minusAgent, bool selected, bool inTable, QMap<int, int>& rows);
    void updateRowCount();
    void boxUpdate(kit::BitBox64* box, unsigned long value);
    void showConstant(QLineEdit* edit, quint32 value, float scale);
    // The value a constant's field shows for a count, to the field's decimals.
    static double constantValue(quint32 count, float scale, int decimals);
    void refuseValue(const QString& title, const QString& text);
    bool passesFilters(const LogMessage& m) const;
    void addLogEntry(const LogMessage& m);
    // Takes the given shown line out of the log view.
    void removeLogLine(int row);
    void printLogEntry(const LogMessage& m);
    void printFlashWord(quint16 value);

    Q_DISABLE_COPY(DolkPlugin)
};

} // namespace dolk
