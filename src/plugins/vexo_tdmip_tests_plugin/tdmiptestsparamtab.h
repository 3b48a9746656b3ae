#pragma once

#include <QLatin1String>
#include <QRegularExpression>
#include <QString>
#include <QWidget>

#include "dbentity.h"

#include <functional>

class QAbstractItemModel;
class QLabel;
class QPlainTextEdit;
class QTimer;
class Ui_TdmIpTestsForm;

namespace tdmiptests
{

class TdmIpTestsComboBoxDelegate;
class TdmIpTestsPlugin;

// The self-test page: starts the board's production tests group by group, judges each from two
// reads of the board's test status text and keeps the results in three panes.
class TdmIpTestsParamTab : public QWidget
{
    Q_OBJECT
public:
    // Cell-binding item data of the page's tables.
    enum CellRole {
        DeviceIndexRole = Qt::UserRole,
        AgentIndexRole = Qt::UserRole + 1,
        WriteKindRole = Qt::UserRole + 2,
        RadixRole = Qt::UserRole + 10
    };

    explicit TdmIpTestsParamTab(QWidget* parent);
    ~TdmIpTestsParamTab() override;

    void createRep(TdmIpTestsPlugin* plugin);
    void setConnected();
    void setDisconnected();

    void readParamQuery(const QLatin1String& devName, const QLatin1String& paramName);
    // One of the two status reads of the test on its way; the second starts the verdict's bound.
    void readStatusQuery(const QLatin1String& devName, const QLatin1String& paramName);
    // The board answered the status parameter with an error notice.
    void statusRefused(DbEntity::NotifyMessage msg);

    void createWidget();
    void createTable();
    void createDelegate();
    void updateTableSize(QWidget* widget);
    // Sizes that let every caption of the form show whole.
    void fitTexts();

    void checkIfTestsStep1Finished();
    void checkIfTestsStep2Finished();

    // Result side.
    void analyseTestResult(QString* text);
    // Counters run up to 64 bits; a text beyond that is no number.
    quint64 regexFindErrs(const QString& text, const QRegularExpression& rx, bool& ok);
    void detailedErrors(int step, int group, int test, const QString& html);
    void showProcTdm(QString* text);
    // The text that slotSaveResults writes.
    QString resultFileText() const;
    // Writes the result text to path; false, with the reason in error, when the file cannot be
    // written. replaced gets the characters the report's code page lacks, blank-separated.
    bool saveResultsTo(const QString& path, QString* error = nullptr, QString* replaced = nullptr) const;

    // Stands in for the save dialog when set (tests): returns the chosen name, empty to cancel.
    std::function<QString()> m_saveFileHook;

    // Delays of the two status reads after a test starts (500 and 1000 ms).
    void setReadDelays(int baselineMs, int verdictMs);
    // How long the verdict may take once its read has left without any answer of the status
    // coming (2000 ms).
    void setVerdictBound(int ms);
    static constexpr int kVerdictBoundMs = 2000;
    QTimer* verdictTimer() const { return m_pVerdictTimer; }

    Ui_TdmIpTestsForm* ui = nullptr;
    TdmIpTestsPlugin* m_pPlugin = nullptr;
    bool m_bBaselineRead = false;
    int m_iCurrentGroup = -1;
    int m_iCycleCount = 0;
    quint64 m_aBaseline[4] = {0, 0, 0, 0};
    bool m_aPending[4][3];
    int m_aErrorCount[4][3];
    TdmIpTestsComboBoxDelegate* m_pDelegate = nullptr;

public slots:
    void createWriteQuery(QAbstractItemModel* model, int row, int column);
    void slotStartGroup1(int numTest);
    void slotStartGroup2(int numTest);
    void slotStartGroup3(int numTest);
    void slotStartGroup4(int numTest);
    void slotStartStep1(int group = 0, int numTest = 0);
    void slotStartStep2(int group = 4, int numTest = 0);
    void slotGetProcInfo();
    void slotGetLogInfo();
    void slotResetStep1();
    void slotResetStep2();
    void slotSaveResults();

private slots:
    // Bytes from the node or a status answer: the wait for the verdict makes progress.
    void noteProgress();

private:
    struct GroupSettings {
        const char* status;
        quint32 loop;
        quint32 tdmLoop;
        quint32 ethLoop;
        quint32 testRunRd;
        quint32 testRunWr;
    };
    void startGroup(int groupIndex, int numTest);
    void setStepControlsEnabled(bool on);
    // Step 1 or 2 has a test on its way or waits to start its next one.
    bool isStepRunning(int step) const;
    // Enables the start buttons and the choices from the two steps' states and the connection.
    void updateControls();
    // Drops the test on its way when it belongs to the step.
    void abandonTest(int step);
    void resetLabels(int firstGroup, int lastGroup);
    QLabel* resultLabel(int group, int test) const;
    bool engineConnected() const;

    // The bound ran out, or the status read was refused: the test on its way is failed.
    void verdictOverdue();
    void endWithoutAnswer(const QString& why);
    bool statusReadLeft() const;

    int m_iBaselineDelayMs = 500;
    QTimer* m_pVerdictTimer = nullptr;
    // The test on its way: the board's test number asked for, its status reads asked, the
    // progress seen (bytes or answers from the node) and the refused write said.
    int m_iCurrentTest = -1;
    int m_iStatusReadsAsked = 0;
    int m_iProgress = 0;
    int m_iProgressAtBound = 0;
    bool m_bSelectRefusalTold = false;
    int m_iVerdictDelayMs = 1000;
    // The plug-in tells the page its connection state as soon as it builds it.
    bool m_bConnected = true;
    // The editors' connection flag of a page that no terminal carries: never connected.
    int m_iNoTerminal = 0;
};

} // namespace tdmiptests
