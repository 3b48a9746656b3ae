#include "classdb.h"
#include "utils.h"

#include "abstractlog.h"
#include "deviceclass.h"
#include "paramclass.h"
#include "saxclassparser.h"
#include "share.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace
{
const QString kSystemClassName = QStringLiteral("SERVICE");
// A class file is read whole; anything this large is no class file.
constexpr qint64 kMaxClassFileSize = 64 * 1024 * 1024;
constexpr int kMaxLoadThreads = 8;

// Keeps a worker's log lines in the journal of the file it reads.
class JournalLog : public AbstractLog
{
public:
    ClassFileJournal* journal = nullptr;

    void addMessage(const QString& text) override
    {
        add([text](AbstractLog& log) { log.addMessage(text); });
    }
    void addDebugMessage(int group, const QString& text) override
    {
        add([group, text](AbstractLog& log) { log.addDebugMessage(group, text); });
    }
    void addWarning(const QString& text) override
    {
        add([text](AbstractLog& log) { log.addWarning(text); });
    }
    void addError(const QString& text) override
    {
        add([text](AbstractLog& log) { log.addError(text); });
    }
    void addAlarmMessage(const QString& text, int level) override
    {
        add([text, level](AbstractLog& log) { log.addAlarmMessage(text, level); });
    }

private:
    void add(std::function<void(AbstractLog&)> line)
    {
        ClassFileJournal::Step step{ClassFileJournal::Step::LogLine, {}, {}, nullptr, std::move(line)};
        journal->steps.append(std::move(step));
    }
};

// Reads one class file; with a journal, on a worker thread (SaxClassParser::deferTo).
bool readClassFile(const QString& fileName, ClassDb* db, ClassFileJournal* journal, ClassTextPools* pools)
{
    AbstractLog* log = share::threadLog();
    QFile file(fileName);
    if (!file.exists()) {
        if (log)
            log->addError(ClassDb::tr("File not found: %1").arg(fileName));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (log)
            log->addError(AbstractLog::tr("Can't open file '%1': %2").arg(fileName, utils::fileErrorText(file)));
        return false;
    }
    if (file.size() > kMaxClassFileSize) {
        if (log)
            log->addError(AbstractLog::tr("File '%1' is too large for a class file (%2 bytes)")
                              .arg(fileName, QString::number(file.size())));
        return false;
    }
    SaxClassParser parser(fileName, db);
    if (journal)
        parser.deferTo(journal, pools);
    return parser.parse(&file);
}
} // namespace

ClassDb::ClassDb(QObject* parent) : QObject(parent)
{
    createSystemDeviceClass();
    loadDir(share::xmlClassesPath);
}

ClassDb::~ClassDb() = default;

void ClassDb::createSystemDeviceClass()
{
    if (deviceClassMap.contains(kSystemClassName)) {
        if (share::pLog)
            share::pLog->addWarning(
                AbstractLog::tr("[ClassDb::] Can't create device class '%1', because class already exists.")
                    .arg(kSystemClassName));
        return;
    }
    auto* cls = new DeviceClass(this);
    cls->name = kSystemClassName;
    deviceClassMap.insert(cls->name, cls);
    deviceClasses.append(cls);

    auto* root = new ParamClass;
    root->name = QStringLiteral("root");
    root->humanName = QStringLiteral("Administrator");
    root->info = QStringLiteral("Parameter is used for system control.");
    root->type = Vexo::ASCIIZ;
    root->access = 3;
    if (!cls->appendParamClass(root))
        delete root;
}

void ClassDb::loadDir(const QString& dir)
{
    if (!QFileInfo(dir).isDir()) {
        if (share::pLog)
            share::pLog->addError(AbstractLog::tr("Directory '%1' is not exits").arg(dir));
        return;
    }
    if (share::pLog)
        share::pLog->addMessage(
            tr("[ClassDb::loadDir()] Check directory '%1' for the device class database.").arg(dir));

    // Name filters match without regard to case; symbolic links to folders are not followed.
    QDirIterator it(dir, {QStringLiteral("*.xml"), QStringLiteral("*.XML")},
                    QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << it.next();
    const int workers = std::min({QThread::idealThreadCount(), int(files.size()), kMaxLoadThreads});
    if (workers < 2) {
        for (const QString& file : files)
            loadFromFile(file);
    } else {
        loadInParallel(files, workers);
    }
    // The records keep their shared texts; the pools are only needed while reading.
    m_pools = {};
}

void ClassDb::loadInParallel(const QStringList& files, int workers)
{
    // The reader's own work is most of a load, and files are read independently; what must
    // follow the files' order (the log, the database, the script engine) stays on this thread.
    struct Slot {
        ClassFileJournal journal;
        bool done = false;
    };
    std::vector<Slot> pending(files.size());
    std::atomic<int> next{0};
    QMutex mutex;
    QWaitCondition ready;
    QThread* const gui = QThread::currentThread();
    const auto work = [&] {
        JournalLog log;
        ClassTextPools pools;
        share::setThreadLog(&log);
        for (int i = next++; i < int(files.size()); i = next++) {
            ClassFileJournal& journal = pending[i].journal;
            log.journal = &journal;
            journal.readWhole = readClassFile(files.at(i), this, &journal, &pools);
            for (const ClassFileJournal::Step& step : journal.steps)
                if (step.cls)
                    step.cls->moveToThread(gui);
            QMutexLocker lock(&mutex);
            pending[i].done = true;
            ready.wakeAll();
        }
        share::setThreadLog(nullptr);
    };
    std::vector<std::unique_ptr<QThread>> threads;
    for (int k = 0; k < workers; ++k) {
        threads.emplace_back(QThread::create(work));
        threads.back()->start();
    }
    for (size_t i = 0; i < pending.size(); ++i) {
        {
            QMutexLocker lock(&mutex);
            while (!pending[i].done)
                ready.wait(&mutex);
        }
        SaxClassParser::playBack(pending[i].journal, files.at(int(i)), this);
        pending[i].journal.clear();
    }
    for (const auto& thread : threads)
        thread->wait();
}

bool ClassDb::loadFromFile(const QString& fileName)
{
    return readClassFile(fileName, this, nullptr, nullptr);
}

bool ClassDb::appendDeviceClass(DeviceClass* cls)
{
    if (!cls)
        return false;
    if (deviceClassMap.contains(cls->name)) {
        if (share::pLog)
            share::pLog->addWarning(AbstractLog::tr("Device class '%1' already exists!").arg(cls->name));
        return false;
    }
    deviceClassMap.insert(cls->name, cls);
    deviceClasses.append(cls);
    cls->setParent(this);
    return true;
}
