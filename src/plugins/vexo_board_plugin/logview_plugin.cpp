#include "logview_plugin.h"
#include "utils.h"

#include "adapter.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebroker.h"
#include "param.h"
#include "paramcore.h"
#include "regularfile.h"
#include "abstractlog.h"
#include "share.h"
#include "treewidget.h"
#include "ui_logview.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMovie>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidgetItem>

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace board
{

namespace
{

const char* const kBoardClass = "board";
const char* const kLogParam = "logfiles";
const int kFilterLineBuffer = 4096;

// Blank-separated tokens of a zero-terminated line; runs of blanks count as one.
struct Token {
    int begin = -1;
    int end = -1;
};

Token token(const QByteArray& line, int number)
{
    const int n = int(line.size());
    int i = 0;
    for (int t = 1;; ++t) {
        while (i < n && line.at(i) == ' ')
            ++i;
        if (i >= n)
            return Token();
        const int begin = i;
        while (i < n && line.at(i) != ' ')
            ++i;
        if (t == number)
            return Token{begin, i};
    }
}

// Leading white space and a sign skipped, digits up to the first other character; none give 0.
long long leadingNumber(const char* p, const char* end)
{
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f'))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    long long v = 0;
    while (p < end && *p >= '0' && *p <= '9') {
        if (v < (1LL << 40))
            v = v * 10 + (*p - '0');
        ++p;
    }
    return negative ? -v : v;
}

bool hasText(const QByteArray& bytes, const char* text)
{
    return bytes.contains(text);
}

QTreeWidgetItem* checkItem(QTreeWidgetItem* parent, const QString& text, bool checked)
{
    QTreeWidgetItem* item = new QTreeWidgetItem(parent);
    item->setText(0, text);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

// The branches of the 16 lines under "Линии" in the options tree; the form holds the rest of it.
// Russian texts as the board's operators know them.
void addLineFilters(QTreeWidgetItem* lines)
{
    const QStringList kinds = {QStringLiteral("Короткое замыкание"), QStringLiteral("Утечка"),
                               QStringLiteral("Перегрев"), QStringLiteral("Сверхток"),
                               QStringLiteral("Холостой ход")};
    for (int k = 1; k <= 16; ++k) {
        QTreeWidgetItem* line = checkItem(lines, QStringLiteral("%1-я линия").arg(k), false);
        QTreeWidgetItem* sorn = checkItem(line, QStringLiteral("СОРН"), true);
        for (const QString& kind : kinds)
            checkItem(sorn, kind, true);
        QTreeWidgetItem* brix = checkItem(line, QStringLiteral("БРИКС7"), true);
        checkItem(brix, QStringLiteral("Линк поднят"), k != 5);
        checkItem(brix, QStringLiteral("Линк опущен"), k != 5);
    }
}

} // namespace

LogView::LogView(Engine* engine_, DeviceDb* db, int terminalIndex_, QWidget* parent)
    : QWidget(parent), ui(new Ui_LogView), engine(engine_), deviceDb(db), broker(nullptr), adapter(nullptr),
      logParamIndex(-1), terminalIndex(terminalIndex_), busyMovie(nullptr), timeoutTimer(nullptr)
{
    ui->setupUi(this);
    addLineFilters(ui->treeWidget->topLevelItem(1)->child(3));
    // "out.gz" and "out" are this view's own: two hosts' views must not share them.
    m_pFilesDir = new QTemporaryDir(QDir::temp().filePath(QStringLiteral("vexo-log-XXXXXX")));
    if (!m_pFilesDir->isValid() && share::pLog)
        share::pLog->addWarning(tr("[LogViewPlugin] No folder of its own for the log files (%1); the working "
                                   "folder is used")
                                    .arg(m_pFilesDir->errorString()));
    ui->stackedWidget->setCurrentIndex(0);
    busyMovie = new QMovie(QStringLiteral(":/images/images/busy_anim.gif"), QByteArray("gif"), this);
    ui->label->setMovie(busyMovie);
    timeoutTimer = new QTimer(this);
    timeoutTimer->setSingleShot(true);
    connect(timeoutTimer, &QTimer::timeout, this, &LogView::windowPassed);
    ui->pbLoad->setEnabled(engine && engine->isConnected());
    ui->pbSaveAs->setEnabled(false);
    // A long file name is elided, not let widen the page past its options tree.
    m_pStatus = new ElidedLabel(this);
    ui->horizontalLayout_2->addWidget(m_pStatus);
    broker = new EngineBroker(engine ? engine->nodeAttr() : nullptr, this);
    findDeviceFromDb();

    if (deviceDb) {
        connect(deviceDb, &DeviceDb::signalDeviceAppended, this, &LogView::slotDeviceAppended);
        connect(deviceDb, &DeviceDb::signalAboutToDeviceDelete, this, &LogView::slotAboutToDeviceDelete);
        connect(deviceDb, &DeviceDb::signalError, this, &LogView::slotReadRefused);
    }
    if (engine) {
        connect(engine, &Engine::signalSocketConnected, this, &LogView::slotSocketConnected);
        connect(engine, &Engine::signalSocketDisconnected, this, &LogView::slotSocketDisconnected);
    }
    connect(ui->pbLoad, &QPushButton::clicked, this, &LogView::loadLog);
    connect(ui->pbSaveAs, &QPushButton::clicked, this, &LogView::saveGzFileAs);
    connect(ui->pbOpen, &QPushButton::clicked, this, &LogView::loadFile);
    connect(ui->cbSens, &QCheckBox::toggled, this, &LogView::setCaseSensitive);
    connect(ui->leSearch, &QLineEdit::returnPressed, this, &LogView::findNext);
    connect(ui->tbNext, &QToolButton::clicked, this, &LogView::findNext);
    connect(ui->tbPrev, &QToolButton::clicked, this, &LogView::findPrevious);
    connect(ui->leSearch, &QLineEdit::textEdited, this, &LogView::findCurrentText);
    connect(ui->leSearch, &QLineEdit::textEdited, this, &LogView::updateButtons);
    connect(ui->treeWidget, &QTreeWidget::itemChanged, this, &LogView::updateLog);
}

LogView::~LogView()
{
    detach();
    // The text view keeps "out" open.
    ui->logview->closeFile();
    delete ui;
    delete m_pFilesDir;
}

void LogView::setSearchEditColor(const QColor& color)
{
    ui->label->setPalette(QPalette(color));
}

QString LogView::filesDir() const
{
    if (!m_sWorkDir.isEmpty())
        return m_sWorkDir;
    return m_pFilesDir && m_pFilesDir->isValid() ? m_pFilesDir->path() : QString();
}

QString LogView::outGzPath() const
{
    const QString folder = filesDir();
    return folder.isEmpty() ? QStringLiteral("out.gz") : QDir(folder).filePath(QStringLiteral("out.gz"));
}

QString LogView::outPath() const
{
    const QString folder = filesDir();
    return folder.isEmpty() ? QStringLiteral("out") : QDir(folder).filePath(QStringLiteral("out"));
}

// ---------------------------------------------------------------- device

void LogView::findDeviceFromDb()
{
    if (deviceDb && deviceDb->findDevice(QString::fromLatin1(kBoardClass), 0, 0))
        slotDeviceAppended(QString::fromLatin1(kBoardClass), 0, 0);
}

void LogView::slotDeviceAppended(QString sClassName, int iTag, int iBaseTag)
{
    if (sClassName != QLatin1String(kBoardClass) || iTag != 0 || iBaseTag != 0 || !deviceDb)
        return;
    QString name;
    if (!DeviceDb::makeUpDeviceName(name, sClassName, iTag, iBaseTag))
        return;
    Device* device = deviceDb->findDevice(name);
    if (!device) {
        qWarning(
            "WARNING failure in [LogViewPlugin::slotDeviceAppended] : Can't find %s in DeviceDb   (%s:%d)",
            qPrintable(name), "logview_plugin", __LINE__);
        return;
    }
    // One adapter and one connection: a connect notice and an announcement may both come.
    detach();
    adapter = device->createAdapter(this);
    adapter->m_iUserIndex = iTag;
    logParamIndex = deviceDb->completeAgent(adapter, QString::fromLatin1(kLogParam), -1, nullptr);
    connect(device, &Device::signalParamHasRead, this, &LogView::slotParamHasRead, Qt::UniqueConnection);
    broker->addAdapter(adapter);
}

void LogView::detach()
{
    if (!adapter)
        return;
    if (deviceDb)
        if (Device* device = deviceDb->findDevice(adapter->deviceName()))
            disconnect(device, &Device::signalParamHasRead, this, &LogView::slotParamHasRead);
    broker->takeAdapterByDeviceName(adapter->deviceName());
    broker->clearAdapterInList(adapter);
    delete adapter;
    adapter = nullptr;
    logParamIndex = -1;
}

void LogView::slotAboutToDeviceDelete(QString sDevName)
{
    if (sDevName == QLatin1String("board_0000"))
        detach();
}

void LogView::slotSocketConnected(int)
{
    findDeviceFromDb();
    ui->pbLoad->setEnabled(true);
}

void LogView::slotSocketDisconnected(int)
{
    detach();
    ui->pbLoad->setEnabled(false);
    // The answer can no longer come: the fetch ends now, not at its time-out, and as after a
    // time-out the earlier log and its archive stay.
    if (timeoutTimer->isActive()) {
        timeoutTimer->stop();
        noLogCame(tr("The connection was lost: the log was not received"));
    }
}

QString LogView::statusText() const
{
    return m_pStatus ? m_pStatus->text() : QString();
}

void LogView::fetchFailed(const QString& why)
{
    // Nothing of an earlier fetch, or of another host, is shown as this fetch's log.
    QFile::remove(outGzPath());
    m_bFetchedArchive = false;
    ui->logview->closeFile();
    QFile empty(outPath());
    if (empty.open(QIODevice::WriteOnly | QIODevice::Truncate))
        empty.close();
    searchData.pos = 0;
    ui->logview->loadFile(outPath());
    ui->pbSaveAs->setEnabled(false);
    m_pStatus->setText(why);
    if (share::pLog)
        share::pLog->addWarning(tr("[LogViewPlugin] %1").arg(why));
    endFetch();
}

// ---------------------------------------------------------------- fetching

void LogView::loadLog()
{
    // Without the board there is nothing to read, and a block would fall on whatever parameter
    // the database read last: the fetch does not start.
    if (!adapter || !deviceDb || logParamIndex < 0)
        return;
    if (!deviceDb->readQuery(adapter, logParamIndex, 1, false)) {
        if (share::pLog)
            share::pLog->addWarning(
                tr("[LogViewPlugin::loadLog] The read of '%1' was refused").arg(QLatin1String(kLogParam)));
        return;
    }
    m_iFetchSerial = deviceDb->receivedFilesSerial();
    m_iWindowFileBytes = deviceDb->fileBytesReceived();
    m_pStatus->clear();
    deviceDb->blockByLastReadQuery(terminalIndex, 90);
    ui->stackedWidget->setCurrentIndex(1);
    busyMovie->start();
    timeoutTimer->start(m_iFetchTimeoutMs);
    ui->pbSaveAs->setEnabled(false);
    ui->pbLoad->setEnabled(false);
}

void LogView::updateSaveAs()
{
    // Save as copies the fetched archive: a text opened from a file is none.
    ui->pbSaveAs->setEnabled(m_bFetchedArchive && QFileInfo(outGzPath()).isFile());
}

void LogView::endFetch()
{
    ui->stackedWidget->setCurrentIndex(0);
    busyMovie->stop();
    ui->pbLoad->setEnabled(engine && engine->isConnected());
}

void LogView::windowPassed()
{
    // An archive over a slow link takes many windows; only a window in which none of a file's
    // bytes came (other frames, keep-alives and values do not count) ends the fetch.
    if (deviceDb && deviceDb->fileBytesReceived() != m_iWindowFileBytes) {
        m_iWindowFileBytes = deviceDb->fileBytesReceived();
        timeoutTimer->start(m_iFetchTimeoutMs);
        return;
    }
    timeout();
}

void LogView::slotReadRefused(int iDevCode, int iPrmCode, DbEntity::NotifyMessage)
{
    if (!timeoutTimer->isActive() || !adapter || !deviceDb)
        return;
    const QPair<Device*, Param*> dp = deviceDb->getParamByCode(iDevCode, iPrmCode);
    if (!dp.first || !dp.second || dp.first->getName() != adapter->deviceName() ||
        dp.second->name != QLatin1String(kLogParam))
        return;
    // The board said no: the fetch ends now, not a window later.
    timeoutTimer->stop();
    noLogCame(tr("The board refused to give the log"));
}

void LogView::timeout()
{
    const bool fetching = timeoutTimer->isActive() || ui->stackedWidget->currentIndex() == 1;
    timeoutTimer->stop();
    endFetch();
    updateSaveAs();
    if (fetching)
        noLogCame(tr("The log was not received"));
}

void LogView::noLogCame(const QString& why)
{
    endFetch();
    updateSaveAs();
    // The text shown is the earlier log, not this fetch's: the page says that none came.
    m_pStatus->setText(why);
    if (share::pLog)
        share::pLog->addWarning(tr("[LogViewPlugin] %1").arg(why));
    // The answer is no longer awaited: the other pages' values go on now.
    if (engine)
        engine->resetScheduleBlock(terminalIndex);
}

bool LogView::writeArchive(const ParamCore* pcore, qint64* size)
{
    *size = 0;
    QSaveFile out(outGzPath());
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (pcore->type == Vexo::FILE) {
        // The answer names a file the protocol stored in the files folder: only its plain name
        // is used, so the node cannot point anywhere else.
        const qsizetype zero = pcore->readBytes.indexOf('\0');
        const QString given = utils::bytesToFileName(zero < 0 ? pcore->readBytes : pcore->readBytes.left(zero));
        const QString plain = QFileInfo(given).fileName();
        if (!given.isEmpty() && !share::isPlainFileName(plain)) {
            if (share::pLog)
                share::pLog->addWarning(
                    tr("[LogViewPlugin::slotParamHasRead] Refused log file name '%1'").arg(given));
            out.cancelWriting();
            return false;
        }
        // Only the file this connection received for this fetch: a file of that name left by
        // an earlier fetch, or received from another host, is not this log.
        const QString received = deviceDb ? deviceDb->receivedFileSince(plain, m_iFetchSerial) : QString();
        if (plain.isEmpty() || received.isEmpty()) {
            out.cancelWriting();
            *size = -1;
            return false;
        }
        {
            QFile in(received);
            if (!in.open(QIODevice::ReadOnly) || in.size() > maxArchiveBytes) {
                if (share::pLog)
                    share::pLog->addWarning(
                        tr("[LogViewPlugin::slotParamHasRead] Can't take log file '%1'").arg(plain));
                out.cancelWriting();
                return false;
            }
            char buffer[65536];
            for (qint64 got; (got = in.read(buffer, sizeof buffer)) > 0;) {
                if (out.write(buffer, got) != got) {
                    out.cancelWriting();
                    return false;
                }
                *size += got;
            }
        }
    } else {
        if (out.write(pcore->readBytes) != pcore->readBytes.size()) {
            out.cancelWriting();
            return false;
        }
        *size = pcore->readBytes.size();
    }
    return out.commit();
}

bool LogView::writeText(const QString& archive, bool* whole)
{
    QSaveFile out(outPath());
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const bool all = unpackGzFile(archive, &out, maxUnpackedBytes);
    if (whole)
        *whole = all;
    return out.commit();
}

void LogView::slotParamHasRead(int iParamIndex, int iDeviceIndex, int, const ParamCore* pcore)
{
    if (!adapter || !pcore || logParamIndex != iParamIndex)
        return;
    const Device* from = qobject_cast<const Device*>(sender());
    if (adapter->deviceIndex() != iDeviceIndex && !(from && from->m_sName == adapter->deviceName()))
        return;
    timeoutTimer->stop();
    qint64 size = 0;
    const bool written = writeArchive(pcore, &size);
    if (!written && size < 0) {
        fetchFailed(tr("The log was not received"));
        return;
    }
    bool whole = false;
    if (!written || !writeText(outGzPath(), &whole)) {
        // The answer is dropped, but the view goes back to its page and buttons.
        if (share::pLog)
            share::pLog->addWarning(
                tr("[LogViewPlugin::slotParamHasRead] Can't write '%1' or '%2'").arg(outGzPath(), outPath()));
        endFetch();
        updateSaveAs();
        return;
    }
    // A new text: the search starts again at its top.
    searchData.line = 0;
    searchData.pos = 0;
    ui->logview->loadFile(outPath());
    ui->stackedWidget->setCurrentIndex(0);
    busyMovie->stop();
    // An archive the board sent cut short shows what it holds, named as Open names it.
    if (whole) {
        m_pStatus->clear();
    } else {
        m_pStatus->setText(tr("The file %1 was read only in part").arg(receivedName(pcore)));
        if (share::pLog)
            share::pLog->addWarning(tr("[LogViewPlugin] %1").arg(m_pStatus->text()));
    }
    m_bFetchedArchive = size > 0;
    ui->pbSaveAs->setEnabled(m_bFetchedArchive);
    ui->pbLoad->setEnabled(true);
}

QString LogView::receivedName(const ParamCore* pcore) const
{
    if (pcore->type == Vexo::FILE) {
        const qsizetype zero = pcore->readBytes.indexOf('\0');
        const QString given =
            QFileInfo(utils::bytesToFileName(zero < 0 ? pcore->readBytes : pcore->readBytes.left(zero)))
                .fileName();
        if (!given.isEmpty())
            return given;
    }
    return QFileInfo(outGzPath()).fileName();
}

bool LogView::unpackGzFile(const QString& fileName, QIODevice* out, qint64 limit)
{
    // A FIFO would hold the client in its opening until something writes to it.
    if (!QFileInfo(fileName).isFile()) {
        qWarning("GZ ERROR: Can't open gz file.");
        return false;
    }
    gzFile gz = gzopen(QFile::encodeName(fileName).constData(), "rb");
    if (!gz) {
        qWarning("GZ ERROR: Can't open gz file.");
        return false;
    }
    bool ok = true;
    qint64 total = 0;
    char buffer[2048];
    while (!gzeof(gz)) {
        const int got = gzread(gz, buffer, sizeof buffer);
        if (got < 0) {
            qWarning("GZ ERROR: read failed");
            ok = false;
            break;
        }
        if (got == 0)
            break;
        const qint64 take = qMin<qint64>(got, limit - total);
        if (take > 0 && out->write(buffer, take) != take) {
            ok = false;
            break;
        }
        total += take;
        if (total >= limit) {
            qWarning("GZ ERROR: unpacked text cut at %lld bytes", static_cast<long long>(limit));
            break;
        }
    }
    // A truncated archive shows only here (its read ends early without an error).
    if (gzclose(gz) != Z_OK) {
        qWarning("GZ ERROR: Failed gz file close");
        ok = false;
    }
    return ok;
}

QByteArray LogView::getFromGzFile(const QString& fileName)
{
    QByteArray result;
    QBuffer buffer(&result);
    buffer.open(QIODevice::WriteOnly);
    unpackGzFile(fileName, &buffer, maxInMemoryBytes);
    return result;
}

// ---------------------------------------------------------------- save and open

namespace
{

QString withGzEnding(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".gz"), Qt::CaseSensitive) ? fileName
                                                                        : fileName + QLatin1String(".gz");
}

} // namespace

void LogView::saveGzFileAs()
{
    const QString name =
        QFileDialog::getSaveFileName(this, tr("Save File"), QStringLiteral("."), tr("Gz file (*.gz);"));
    if (name.isEmpty())
        return;
    // The dialog asked about the name it was given; the added ending may name another file.
    const QString target = withGzEnding(name);
    if (target != name && QFileInfo::exists(target) &&
        QMessageBox::question(this, tr("Saving the log archive"),
                              tr("%1 already exists.\nDo you want to replace it?").arg(target),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    saveGzFileTo(name);
}

bool LogView::saveGzFileTo(const QString& fileName)
{
    const QString target = withGzEnding(fileName);
    // A FIFO or a folder of that name is left as it is, not replaced by the archive.
    QString refused;
    const bool regular = SaveTarget::check(target, &refused);
    // Written aside and renamed: an existing file is replaced whole or left as it was.
    QFile in(outGzPath());
    QSaveFile out(target);
    bool ok = regular && in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly);
    char buffer[65536];
    for (qint64 got; ok && (got = in.read(buffer, sizeof buffer)) > 0;)
        ok = out.write(buffer, got) == got;
    ok = ok && in.error() == QFileDevice::NoError && out.commit();
    if (!ok) {
        const QString why = !regular                             ? refused
                            : in.error() != QFileDevice::NoError ? in.errorString()
                                                                 : out.errorString();
        if (share::pLog)
            share::pLog->addWarning(
                tr("[LogViewPlugin::saveGzFileTo] Can't save the log archive as '%1': %2").arg(target, why));
        QMessageBox::warning(this, tr("Saving the log archive"),
                             tr("The log archive could not be saved as %1.\n%2").arg(target, why));
    }
    return ok;
}

void LogView::loadFile()
{
    openLogFile(QFileDialog::getOpenFileName(this, tr("Open Log File")));
}

void LogView::openLogFile(const QString& fileName)
{
    QTreeWidgetItem* sortBy = ui->treeWidget->topLevelItem(0);
    QTreeWidgetItem* show = ui->treeWidget->topLevelItem(1);
    sortBy->child(0)->setCheckState(0, Qt::Unchecked);
    sortBy->child(1)->setCheckState(0, Qt::Unchecked);
    sortBy->child(2)->setCheckState(0, Qt::Checked);
    show->child(2)->setCheckState(0, Qt::Unchecked);
    show->child(3)->setCheckState(0, Qt::Unchecked);
    show->child(4)->setCheckState(0, Qt::Unchecked);
    show->child(1)->setCheckState(0, Qt::Unchecked);
    show->child(0)->setCheckState(0, Qt::Checked);
    if (fileName.isEmpty())
        return;
    // What could not be read is said; a file not read at all leaves the shown log as it was.
    const QFileInfo info(fileName);
    bool whole = false;
    const bool read = info.isFile() && info.isReadable() && writeText(fileName, &whole);
    if (!read)
        m_pStatus->setText(tr("The file %1 could not be read").arg(fileName));
    else
        m_pStatus->setText(whole ? QString() : tr("The file %1 was read only in part").arg(fileName));
    if (!m_pStatus->text().isEmpty() && share::pLog)
        share::pLog->addWarning(m_pStatus->text());
    if (!read)
        return;
    searchData.line = 0;
    searchData.pos = 0;
    ui->logview->loadFile(outPath());
}

// ---------------------------------------------------------------- search

void LogView::find(QString text, bool forward)
{
    searchData.text = text;
    QPalette pal = ui->leSearch->palette();
    pal.setColor(QPalette::Active, QPalette::Base, Qt::white);
    const bool hit = forward ? ui->logview->findNext(searchData) : ui->logview->findPrevious(searchData);
    if (!hit)
        pal.setColor(QPalette::Active, QPalette::Base, QColor(255, 102, 102));
    ui->leSearch->setPalette(pal);
}

void LogView::findNext()
{
    find(ui->leSearch->text(), true);
}

void LogView::findPrevious()
{
    find(ui->leSearch->text(), false);
}

void LogView::findCurrentText(QString text)
{
    searchData.pos = 0;
    find(text, true);
}

void LogView::setCaseSensitive(bool checked)
{
    searchData.ignoreCase = !checked;
}

void LogView::updateButtons(QString text)
{
    ui->tbPrev->setEnabled(!text.isEmpty());
    ui->tbNext->setEnabled(!text.isEmpty());
}

// ---------------------------------------------------------------- filters

void LogView::updateLog(QTreeWidgetItem*, int column)
{
    if (column > 0)
        return;
    filteringLog();
    sortingLog();
}

bool LogView::chosen(QTreeWidgetItem* item) const
{
    return item && item->checkState(0) != Qt::Unchecked;
}

QTreeWidgetItem* LogView::showItem(int child) const
{
    QTreeWidgetItem* show = ui->treeWidget->topLevelItem(1);
    return show ? show->child(child) : nullptr;
}

void LogView::filteringLog()
{
    LargeTextView* view = ui->logview;
    // The search position counts rows of the list on view: taken to its file line now, and back
    // to a row of the new list below.
    const QList<int> was = view->filtered ? view->filterList() : QList<int>();
    int line = searchData.line;
    if (view->filtered)
        line = was.isEmpty() ? 0 : was.at(qBound(0, searchData.line, int(was.size()) - 1));
    if (chosen(showItem(0))) {
        view->filtered = false;
        view->resetFilterIndexes();
    } else if (chosen(showItem(1))) {
        view->filtered = true;
        view->setFilterIndexes(filterByServer());
    } else if (chosen(showItem(2))) {
        view->filtered = true;
        view->setFilterIndexes(filterByKernel());
    } else if (chosen(showItem(3))) {
        view->filtered = true;
        view->setFilterIndexes(filterByLines());
    } else if (chosen(showItem(4))) {
        view->filtered = true;
        view->setFilterIndexes(filterByOther());
    }
    if (!view->filtered) {
        searchData.line = line;
        return;
    }
    // The first row at or after that line; the column holds only on that very line.
    const QList<int>& now = view->filterList();
    const auto at = std::lower_bound(now.begin(), now.end(), line);
    if (at == now.end() || *at != line)
        searchData.pos = 0;
    searchData.line = int(at - now.begin());
}

bool LogView::readFilterLine(int line, QByteArray& buffer) const
{
    LargeTextView* view = ui->logview;
    QFile& file = view->file;
    if (!file.isOpen())
        return false;
    const qint64 from = view->linePos(line);
    const qint64 to = line + 1 < view->numFileLines() ? view->linePos(line + 1) : file.size();
    // The line buffer holds 4095 bytes and the terminating zero; a longer line is seen cut.
    const qint64 len = qMin<qint64>(to - from, kFilterLineBuffer - 1);
    if (len < 0 || !file.seek(from))
        return false;
    buffer = file.read(len);
    const qsizetype zero = buffer.indexOf('\0');
    if (zero >= 0)
        buffer.truncate(zero);
    return true;
}

// kind: 0 server, 1 kernel, 2 other
QList<int> LogView::filterBySender(int kind)
{
    QList<int> out;
    QByteArray line;
    const int lines = ui->logview->numFileLines();
    for (int i = 0; i < lines; ++i) {
        if (!readFilterLine(i, line))
            continue;
        const Token t = token(line, 5);
        if (t.begin < 0)
            continue;
        const QByteArray sender = line.mid(t.begin, t.end - t.begin);
        const bool server = sender.contains("vexo-server");
        const bool kernel = sender.contains("kernel");
        if ((kind == 0 && server) || (kind == 1 && kernel) || (kind == 2 && !server && !kernel))
            out.append(i);
    }
    return out;
}

QList<int> LogView::filterByServer()
{
    return filterBySender(0);
}

QList<int> LogView::filterByKernel()
{
    return filterBySender(1);
}

QList<int> LogView::filterByOther()
{
    return filterBySender(2);
}

QList<int> LogView::filterByLines()
{
    static const char* const kinds[5] = {"short circuit", "leakage", "overheat", "overcurrent", "idle"};
    QList<int> out;
    QTreeWidgetItem* linesItem = showItem(3);
    if (!linesItem)
        return out;
    QByteArray line;
    const int lines = ui->logview->numFileLines();
    for (int i = 0; i < lines; ++i) {
        if (!readFilterLine(i, line))
            continue;
        bool pass = false;
        if (hasText(line, "libvexo_shdsl:")) {
            const Token t = token(line, 8);
            if (t.begin < 0)
                continue;
            const long long n = leadingNumber(line.constData() + t.begin, line.constData() + t.end);
            if (n < 0 || n > 15)
                continue;
            QTreeWidgetItem* lineItem = linesItem->child(int(n));
            if (!chosen(lineItem))
                continue;
            const QByteArray rest = line.mid(t.end + 1);
            QTreeWidgetItem* brix = lineItem->child(1);
            if (chosen(brix)) {
                if ((hasText(rest, "is DOWN") || hasText(rest, "is NOT_ACTIVATED")) && chosen(brix->child(1)))
                    pass = true;
                if (hasText(rest, "is UP") && chosen(brix->child(0)))
                    pass = true;
            }
        } else if (hasText(line, "dolk:") && hasText(line, "accident detected")) {
            const qsizetype blank = line.lastIndexOf(' ');
            const long long mask =
                blank < 0 ? 0 : leadingNumber(line.constData() + blank + 1, line.constData() + line.size());
            for (int k = 0; k < 16 && !pass; ++k) {
                if (!(mask & (1LL << k)))
                    continue;
                QTreeWidgetItem* lineItem = linesItem->child(k);
                if (!chosen(lineItem))
                    continue;
                QTreeWidgetItem* sorn = lineItem->child(0);
                if (!chosen(sorn))
                    continue;
                for (int kind = 0; kind < 5 && !pass; ++kind)
                    if (hasText(line, kinds[kind]) && chosen(sorn->child(kind)))
                        pass = true;
            }
        }
        if (pass)
            out.append(i);
    }
    return out;
}

// The sort choices keep file order.
void LogView::sortingLog() {}

void LogView::sortByDate() {}

void LogView::sortBySender() {}

} // namespace board
