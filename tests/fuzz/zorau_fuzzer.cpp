// The ZOR-AU terminal's intake of what the node sends, on arbitrary sequences: devices offered and
// removed, values of any type and content (a class file may give a parameter another type), the
// node view's board messages, log files named by the node, and firmware files the user picks.
// The input is a list of operations (first byte modulo 10):
//   0 cls tag btag          offer a device          5 delay         run the steps deferred so long
//   1 dev par type v0..v3   a number arrives        6 n0 n1 bytes   pick a firmware file
//   2 dev par type n bytes  a text/bytes arrive     7 b             show board b
//   3 dev                   remove a device         8 n bytes       ask for the board's log; a node file
//   4 code n text           a message arrives       9 x             disconnect (x odd: and find again)
// After each operation the page must show the records of the board shown, keep one adapter per
// device and keep its derived fields consistent with the values; by the end of the input it must
// have written no file but the log the user chose (the folder is walked once an input, since a
// walk costs more than an operation); firmware headers and board messages are checked against a
// plain reading.

#include "adapter.h"
#include "classdb.h"
#include "device.h"
#include "devicedb.h"
#include "enginebroker.h"
#include "fuzzlog.h"
#include "param.h"
#include "scratchdir.h"
#include "share.h"
#include "usercapabilities.h"
#include "zorauplugin.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace zorau;

namespace
{

[[noreturn]] void fail(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "zorau_fuzzer: %s\n%s\n", what, detail.toUtf8().constData());
    std::abort();
}

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

QString ztr(const char* text)
{
    return QCoreApplication::translate("zorau::ZorAuPlugin", text);
}

QTemporaryDir* g_dir = nullptr;
UserCapabilities* g_caps = nullptr;

struct Reader {
    const uint8_t* p;
    size_t n;
    size_t at = 0;
    bool done() const { return at >= n; }
    int byte() { return at < n ? p[at++] : 0; }
    QByteArray bytes(size_t len)
    {
        len = qMin(len, n - qMin(n, at));
        QByteArray b(reinterpret_cast<const char*>(p + at), qsizetype(len));
        at += len;
        return b;
    }
};

struct Deferred {
    int ms;
    std::function<void()> run;
};

// One page for all inputs (building one costs many times an input's operations); each input
// binds it to a database of its own and leaves it reset.
ZorAuPlugin* g_term = nullptr;
QList<Deferred> g_deferred;

QByteArray cutAtZero(QByteArray b)
{
    const qsizetype zero = b.indexOf('\0');
    if (zero >= 0)
        b.truncate(zero);
    return b;
}

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// What the node view's message selects: a non-negative decimal number modulo 16, else board 0.
// Number reading ends at a zero byte; -1 where non-ASCII white space leaves it to the locale.
int boardOfMessage(const QString& msg)
{
    QString cut = msg.trimmed();
    const qsizetype zero = cut.indexOf(QChar(0));
    if (zero >= 0)
        cut.truncate(zero);
    const QByteArray t = cut.trimmed().toLatin1();
    for (char c : t)
        if (uchar(c) > 0x7f)
            return -1;
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        negative = t[i++] == '-';
    if (i >= t.size())
        return 0;
    long long v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            return 0;
        v = v * 10 + (t[i] - '0');
        if (v > 2147483647LL)
            return 0;
    }
    return negative ? 0 : int(v % ZorAuPlugin::BoardCount);
}

void checkFirmware(ZorAuPlugin* term, const QByteArray& file)
{
    const char c = file.isEmpty() ? 0 : file[0];
    int want = 0;
    QString type;
    QString version;
    if (!isHex(c)) {
        want = 1;
        type = version = ztr("WRONG FIRMWARE");
    } else if (c != '1') {
        want = 2;
        type = version = ztr("UNSUPPORTED FIRMWARE VERSION");
    } else {
        // The type in bytes 3..18 (to a zero, then trimmed), the version in 19..28 and 29..35.
        type = QString::fromLatin1(cutAtZero(file.mid(3, 16)).trimmed());
        version = QString::fromLatin1(cutAtZero(file.mid(19, 10))) + QLatin1Char(' ') +
                  QString::fromLatin1(cutAtZero(file.mid(29, 7)));
        want = type == QLatin1String("ZOR-AU") ? 4 : 3;
    }
    if (term->firmwareCheckState != want || term->fileTypeLabel->text() != type ||
        term->fileVersionLabel->text() != version)
        fail("firmware header read differs",
             QStringLiteral("%1 %2 [%3] [%4]")
                 .arg(term->firmwareCheckState)
                 .arg(want)
                 .arg(term->fileTypeLabel->text(), term->fileVersionLabel->text()));
}

void checkPage(ZorAuPlugin* term, int offered)
{
    const int b = term->boardCombo->currentIndex();
    if (b < 0 || b >= ZorAuPlugin::BoardCount)
        fail("no board shown");
    const ZorAuBoard& board = term->boards[b];
    if (term->fwVersionLabel->text() != board.fwVersion || term->releaseDateLabel->text() != board.build)
        fail("firmware fields are not the shown board's",
             term->fwVersionLabel->text() + QLatin1Char('|') + board.fwVersion);
    const QString up = term->uptimeLabel->text();
    if (up != ZorAuPlugin::uptimeText(board.uptime) && !(board.uptime == 0 && up == ztr("UNDEF")))
        fail("uptime field is not the shown board's", up);
    for (int row = 0; row < 3; ++row) {
        const int link = term->ethPorts[(row + 2) % 3][b].ethLink;
        const QString text = term->linkStateLabel[row]->text();
        const QString want = link == -1 ? ztr("UNDEF") : link == 1 ? ztr("Link is up") : ztr("Link is down");
        if (text != want && !(link == -1 && text == ztr("Link is down")))
            fail("link field is not the shown port's", text);
    }
    for (int p = 0; p < ZorAuPlugin::AkPortCount; ++p)
        for (int k = 0; k < ZorAuPlugin::BoardCount; ++k) {
            const ZorAuPortAk& ak = term->akPorts[p][k];
            if (ak.phoneFound < -1 || ak.phoneFound > 1 ||
                (ak.phoneFound != -1 && ak.phoneFound != (ak.p51 < 10000.0f ? 1 : 0)))
                fail("phone verdict differs from its measurement");
        }

    // One adapter per device name. Adapters of removed devices stay in the broker until a
    // disconnection (answers reach them no more), so there are no more than devices offered.
    QSet<QString> names;
    const QList<Adapter*> adapters =
        term->broker->findChildren<Adapter*>(QString(), Qt::FindDirectChildrenOnly);
    for (const Adapter* a : adapters) {
        if (names.contains(a->deviceName()))
            fail("two adapters on one device", a->deviceName());
        names.insert(a->deviceName());
    }
    if (adapters.size() > offered)
        fail("more adapters than devices offered");
}

// Nothing but what the user chose is written.
void checkFiles(const QSet<QString>& allowedFiles)
{
    QDirIterator it(g_dir->path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = QDir(g_dir->path()).relativeFilePath(it.next());
        if (!allowedFiles.contains(f))
            fail("a file was written that nobody chose", f);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    static int argc = 1;
    static char name[] = "zorau_fuzzer";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    share::pLog = new FuzzLog;
    share::xmlClassesPath = QStringLiteral(SAMPLE_CLASSES_DIR);
    share::classDb = new ClassDb;
    g_dir = newScratchDir();
    share::filesPath = g_dir->filePath(QStringLiteral("files"));
    QDir().mkpath(share::filesPath);
    g_caps = new UserCapabilities;
    g_caps->setCurrentUser(UserCapabilities::administratorKey());
    g_term = new ZorAuPlugin;
    g_term->assignUserCapabilitiesList(g_caps);
    g_term->setDeferHook([](int ms, std::function<void()> run) {
        if (g_deferred.size() < 4096)
            g_deferred.append({ms, run});
    });
    g_term->setPromptHook([](QMessageBox::Icon, const QString&, const QString&, QMessageBox::StandardButtons) {
        return QMessageBox::No;
    });
    g_term->setFileDialogHook([](bool, const QString&, const QString&, const QString&) {
        return g_dir->filePath(QStringLiteral("board.log.gz"));
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!g_dir)
        LLVMFuzzerInitialize(nullptr, nullptr);
    if (size > 8192)
        return 0;
    static const char* const classes[] = {"board",     "zor_au_port_eth", "zor_au_port_ak",
                                          "net_iface", "zor_au_proxy",    "dolk"};
    static const int delays[] = {2000, 3000, 10000, 12000, 15000, 16000};
    const QString firmware = QStringLiteral("fw.dat");
    const QString logOut = QStringLiteral("board.log.gz");
    const QString nodeFile = QStringLiteral("files/board_0301.log");
    QFile::remove(g_dir->filePath(firmware));
    QFile::remove(g_dir->filePath(logOut));
    QFile::remove(g_dir->filePath(nodeFile));
    const QSet<QString> allowed = {firmware, logOut, nodeFile};

    DeviceDb* db = new DeviceDb(nullptr, nullptr);
    QList<Deferred>& deferred = g_deferred;
    deferred.clear();
    ZorAuPlugin* term = g_term;
    term->m_pDeviceDb = db;
    term->init();

    Reader in{data, size};
    QStringList devices;
    int offered = 0;
    int code = 0x100;
    for (int ops = 0; !in.done() && ops < 200; ++ops) {
        const int op = in.byte() % 10;
        switch (op) {
        case 0: {
            const QString cls = QLatin1String(classes[in.byte() % 6]);
            const int tag = in.byte();
            const int btag = in.byte() % 20;
            QString name;
            DeviceDb::makeUpDeviceName(name, cls, tag, btag);
            if (db->findDevice(name))
                break;
            Device* d = db->addDevice(cls, tag, btag, code++, Vexo::PROTOCOL_NATIVE, QString());
            if (d && !d->isPopulated())
                d->populateDevice();
            if (d) {
                devices << d->getName();
                ++offered;
            }
            break;
        }
        case 1:
        case 2: {
            const bool number = op == 1;
            Device* d = devices.isEmpty() ? nullptr : db->findDevice(devices.at(in.byte() % devices.size()));
            const int which = in.byte();
            const int type = in.byte();
            QByteArray bytes;
            quint32 value = 0;
            if (number) {
                const QByteArray v = in.bytes(4);
                for (char c : v)
                    value = (value << 8) | uchar(c);
            } else {
                bytes = in.bytes(size_t(in.byte()));
            }
            Param* p = d && d->paramCount() > 0 ? d->getParam(which % d->paramCount()) : nullptr;
            if (!p)
                break;
            // A class file that gives the parameter another type, for this one answer.
            const Vexo::ParamType kept = p->type;
            if (type & 0x80)
                p->type = Vexo::ParamType(type % 6);
            if (number)
                p->readValue = value;
            else
                p->readBytes = bytes;
            d->sendParamHasReadSignal(p);
            p->type = kept;
            break;
        }
        case 3: {
            if (devices.isEmpty())
                break;
            const QString name = devices.takeAt(in.byte() % devices.size());
            db->removeDevice(name);
            break;
        }
        case 4: {
            const int c = in.byte() & 1;
            const QString msg = QString::fromLatin1(in.bytes(size_t(in.byte() % 32)));
            const int before = term->boardCombo->currentIndex();
            term->message(0, c, msg);
            const int want = c == 0 ? boardOfMessage(msg) : before;
            if (want >= 0 && term->boardCombo->currentIndex() != want)
                fail("a message selects another board", QStringLiteral("[%1] %2 %3")
                                                            .arg(QString::fromLatin1(msg.toLatin1().toHex()))
                                                            .arg(term->boardCombo->currentIndex())
                                                            .arg(want));
            break;
        }
        case 5: {
            const int ms = delays[in.byte() % 6];
            QList<Deferred> due;
            for (int i = 0; i < deferred.size();)
                if (deferred.at(i).ms == ms)
                    due.append(deferred.takeAt(i));
                else
                    ++i;
            for (const Deferred& step : std::as_const(due))
                step.run();
            break;
        }
        case 6: {
            const size_t len = size_t(in.byte()) | (size_t(in.byte() & 1) << 8);
            const QByteArray bytes = in.bytes(len);
            QFile f(g_dir->filePath(firmware));
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
                fail("cannot write the firmware file");
            f.close();
            term->parsePath(f.fileName());
            checkFirmware(term, bytes);
            break;
        }
        case 7: {
            const int b = in.byte();
            if (b & 0x80)
                term->slotLinkClicked(b - 0xC0);
            else
                term->boardCombo->setCurrentIndex(b % ZorAuPlugin::BoardCount);
            break;
        }
        case 8: {
            const QByteArray bytes = in.bytes(size_t(in.byte()));
            QFile f(g_dir->filePath(nodeFile));
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
                fail("cannot write the node's file");
            f.close();
            term->openFileName();
            term->readLogs();
            break;
        }
        default: {
            const int x = in.byte();
            term->slotSocketDisconnected(0);
            if (x & 1)
                term->findDeviceFromDb();
            break;
        }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        checkPage(term, offered);
    }
    // The adapters and pending steps go before the devices they point at.
    term->resetState();
    deferred.clear();
    delete db;
    // A full pass: Qt drops the queue's slots of delivered events only on a pass for every type
    // and receiver, so without one each operation's look for deferred deletions walks the slots
    // of every earlier input.
    QCoreApplication::sendPostedEvents();
    checkFiles(allowed);
    return 0;
}
