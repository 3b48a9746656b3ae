#pragma once

#include "dbentity.h"
#include "elidedlabel.h"
#include "largetextview.h"
#include "transferbounds.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class Adapter;
class DeviceDb;
class Engine;
class EngineBroker;
class ParamCore;
class QIODevice;
class QLabel;
class QMovie;
class QTemporaryDir;
class QTimer;
class QTreeWidgetItem;
class Ui_LogView;

class TstLogView;

namespace board
{

// The board's server log: fetches the gzip archive of "logfiles" from "board_0000", keeps it as
// "out.gz" and its text as "out" in a folder of the view's own, shows the text paged, searches and
// filters it.
class LogView : public QWidget
{
    Q_OBJECT
public:
    // The unpacked text written to "out" is cut here; getFromGzFile keeps at most the smaller limit.
    static constexpr qint64 maxUnpackedBytes = qint64(1) << 30;
    static constexpr qint64 maxInMemoryBytes = qint64(64) << 20;
    // A fetched archive larger than this is refused: the bound of a file the node sends.
    static constexpr qint64 maxArchiveBytes = transfer::kMaxFileBytes;

    LogView(Engine* engine, DeviceDb* db, int terminalIndex, QWidget* parent);
    ~LogView() override;

    void setSearchEditColor(const QColor& color);

    static QByteArray getFromGzFile(const QString& fileName);
    // Unpacks a gzip (or plain) file into out, at most limit bytes; false on an open or read error.
    static bool unpackGzFile(const QString& fileName, QIODevice* out, qint64 limit);

    // The filters of the options tree; each returns line numbers in file order.
    QList<int> filterByServer();
    QList<int> filterByKernel();
    QList<int> filterByOther();
    QList<int> filterByLines();
    void filteringLog();
    void sortingLog();
    void sortByDate();
    void sortBySender();

    // What Save as and Open do once the dialog has answered.
    // Replaces an existing file; a failure is logged and shown. False on failure.
    bool saveGzFileTo(const QString& fileName);
    void openLogFile(const QString& fileName);

    // Folder of "out.gz" and "out" (a temporary folder of the view's own unless set) and the
    // fetch time-out.
    void setWorkDir(const QString& dir) { m_sWorkDir = dir; }
    QString filesDir() const;
    QString outGzPath() const;
    QString outPath() const;
    // A fetch fails when a whole window passes with no byte of a file received.
    void setFetchTimeout(int ms) { m_iFetchTimeoutMs = ms; }
    // What the last fetch came to when it brought no log (empty otherwise).
    QString statusText() const;

    Ui_LogView* ui;
    LargeTextView::SearchData searchData;

private slots:
    void slotDeviceAppended(QString sClassName, int iTag, int iBaseTag);
    void slotAboutToDeviceDelete(QString sDevName);
    void slotSocketConnected(int);
    void slotSocketDisconnected(int);
    void slotParamHasRead(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    void loadLog();
    // The fetch's window has passed: another one when the log's file moved in it, else timeout().
    void windowPassed();
    // The node refused the log's read: the fetch ends at once.
    void slotReadRefused(int iDevCode, int iPrmCode, DbEntity::NotifyMessage msgCode);
    void timeout();
    void saveGzFileAs();
    void loadFile();
    void setCaseSensitive(bool checked);
    void findNext();
    void findPrevious();
    void findCurrentText(QString text);
    void updateButtons(QString text);
    void find(QString text, bool forward);
    void updateLog(QTreeWidgetItem* item, int column);

private:
    friend class ::TstLogView;

    void findDeviceFromDb();
    void detach();
    void endFetch();
    // Save as is there while a fetched archive is.
    void updateSaveAs();
    // The archive's name as the board gave it.
    QString receivedName(const ParamCore* pcore) const;
    // The fetch ends without a log: the earlier one stays shown, the page says why.
    void noLogCame(const QString& why);
    void fetchFailed(const QString& why);
    bool writeArchive(const ParamCore* pcore, qint64* size);
    // Unpacks archive into the shown text; whole, when given, says whether all of it was read.
    bool writeText(const QString& archive, bool* whole = nullptr);
    bool chosen(QTreeWidgetItem* item) const;
    QTreeWidgetItem* showItem(int child) const;
    // Reads line i of the shown file into the fixed line buffer; false when it cannot.
    bool readFilterLine(int line, QByteArray& buffer) const;
    QList<int> filterBySender(int kind);

    QPointer<Engine> engine;
    QPointer<DeviceDb> deviceDb;
    EngineBroker* broker;
    Adapter* adapter;
    int logParamIndex;
    int terminalIndex;
    QMovie* busyMovie;
    QTimer* timeoutTimer;
    QString m_sWorkDir;
    QTemporaryDir* m_pFilesDir = nullptr;
    int m_iFetchTimeoutMs = 60000;
    // The receipt count of the connection when the fetch began: only a file received after it
    // is this fetch's log.
    quint64 m_iFetchSerial = 0;
    // The connection's count of received file bytes when the present window began.
    quint64 m_iWindowFileBytes = 0;
    ElidedLabel* m_pStatus = nullptr;
    // "out.gz" holds an archive a fetch brought (not one left by anything else).
    bool m_bFetchedArchive = false;
};

} // namespace board
