// The network terminal's intake of the node's interface records, on arbitrary sequences: interfaces
// offered and removed, names, addresses, routes and numbers of any content (and, as a class file
// may say, of another type), page and list choices, cell edits and reconnections. The input is a
// list of operations (first byte modulo 8):
//   0 cls tag btag          offer a device            4 p            show type page p
//   1 dev par type v0..v3   a number arrives          5 r            choose list row r
//   2 dev par type n bytes  a text arrives            6 t r n text   edit a value cell and commit
//   3 dev                   remove a device           7 x            disconnect (x odd: and find again)
// After each operation the records are filed once each under their own tag, each list entry stands
// by its tag for one named interface that exists, at most the chosen record is marked as shown and
// its cells show its values, and a commit writes only to the chosen interface's device, never a
// malformed MAC.

#include "device.h"
#include "devicedb.h"
#include "fuzzlog.h"
#include "net_plugin.h"
#include "param.h"
#include "share.h"
#include "classdb.h"
#include "ui_netform.h"
#include "usercapabilities.h"
#include "writeitem.h"

#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>
#include <QTreeWidget>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace net;

namespace
{

[[noreturn]] void fail(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "netplugin_fuzzer: %s\n%s\n", what, detail.toUtf8().constData());
    std::abort();
}

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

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

UserCapabilities* g_caps = nullptr;
DeviceDb* g_db = nullptr;
NetPlugin* g_page = nullptr;

QString deviceOf(const NetIfaceData* d)
{
    QString name;
    DeviceDb::makeUpDeviceName(name, QStringLiteral("net_iface"), d->iface_index, 0);
    return name;
}

// Pending writes by device and parameter, as "device/param".
QStringList pendingWrites()
{
    QStringList out;
    for (const Device* d : g_db->deviceList())
        if (d && d->m_pWriteItems)
            for (const WriteItem* w : *d->m_pWriteItems)
                out << d->getName() + QLatin1Char('/') + (w->m_pParam ? w->m_pParam->m_sName : QString());
    return out;
}

void checkPage()
{
    NetPlugin* page = g_page;
    // NETPLUGIN_TRACE=1 prints the records and the list after every operation.
    if (qEnvironmentVariableIsSet("NETPLUGIN_TRACE")) {
        for (const NetIfaceData* d : page->netData())
            std::fprintf(stderr, "  rec %d name[%s] type %d viewed %d\n", d->iface_index, qPrintable(d->name),
                         d->op_type, d->is_viewed);
        for (int r = 0; r < page->form()->listWidget->count(); ++r)
            std::fprintf(stderr, "  item %d [%s]%s\n", r,
                         qPrintable(page->form()->listWidget->item(r)->text()),
                         page->form()->listWidget->currentRow() == r ? " current" : "");
        std::fprintf(stderr, "--\n");
    }
    const QList<NetIfaceData*>& list = page->netData();
    if (list.size() > net::MAX_IFACE_TAG + 1)
        fail("more records than interface tags");
    QSet<const NetIfaceData*> seen;
    int viewed = 0;
    for (const NetIfaceData* d : list) {
        if (seen.contains(d))
            fail("a record is listed twice");
        seen.insert(d);
        if (page->netDataAt(d->iface_index) != d)
            fail("a record is not filed under its tag", QString::number(d->iface_index));
        if (!g_db->findDevice(deviceOf(d)))
            fail("a record outlives its device", deviceOf(d));
        viewed += d->is_viewed ? 1 : 0;
    }
    if (viewed > 1)
        fail("more than one record is marked as shown");

    // Every list entry stands, by the tag it carries, for a record of that name; no interface has
    // two entries, and an interface whose name is not read yet is not listed under the not-read text.
    Ui_NetForm* ui = page->form();
    QSet<const NetIfaceData*> listed;
    for (int r = 0; r < ui->listWidget->count(); ++r) {
        const QListWidgetItem* item = ui->listWidget->item(r);
        if (item->text() == NetIfaceData::undefText())
            fail("an interface without a name is listed");
        const NetIfaceData* d = page->netDataOfItem(item);
        if (!d)
            fail("the list names an interface that is not there", item->text());
        if (d->name != item->text())
            fail("a list entry shows another name than its interface's",
                 item->text() + QLatin1Char('|') + d->name);
        if (listed.contains(d))
            fail("an interface is listed twice", d->name);
        listed.insert(d);
    }

    // The marked record is the chosen entry's, none with nothing chosen, and its common cells
    // show its values.
    QListWidgetItem* current = ui->listWidget->currentItem();
    for (const NetIfaceData* d : list) {
        if (!d->is_viewed)
            continue;
        if (!current || page->netDataOfItem(current) != d)
            fail("a record is marked as shown but not chosen", d->name);
        const struct {
            QTableWidget* table;
            int row;
            QString want;
        } cells[] = {{ui->table_general, 0, d->ipv4address},
                     {ui->table_general, 1, d->ipv4route},
                     {ui->table_general, 2, NetPlugin::convertIntToParamValueBootproto(d->op_bootproto)},
                     {ui->table_othe, 0, d->op_requires},
                     {ui->table_othe, 1, NetPlugin::convertIntToParamValueDisabled(d->op_disabled)}};
        for (const auto& c : cells) {
            const QTableWidgetItem* item = c.table->item(c.row, 1);
            const QString text = item ? item->text() : QString();
            if (text != c.want)
                fail("a cell does not show the shown record's value", QStringLiteral("%1 row %2: [%3] [%4]")
                                                                          .arg(c.table->objectName())
                                                                          .arg(c.row)
                                                                          .arg(text, c.want));
        }
    }
}

void reset()
{
    g_page->slotSocketDisconnected(0);
    const QList<Device*> devices = g_db->deviceList();
    for (Device* d : devices)
        if (d)
            g_db->removeDevice(d->getName());
    g_page->form()->treeWidget->setCurrentItem(g_page->form()->treeWidget->topLevelItem(0));
    // A full pass: Qt drops the queue's slots of delivered events only on a pass for every type
    // and receiver, so without one each operation's look for deferred deletions walks the slots
    // of every earlier input.
    QCoreApplication::sendPostedEvents();
}

} // namespace

// A refusal box is answered as a user would close it: it runs its own loop, which takes the
// queued close.
class BoxCloser : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched))
                QMetaObject::invokeMethod(box, "reject", Qt::QueuedConnection);
        return false;
    }
};

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    static int argc = 1;
    static char name[] = "netplugin_fuzzer";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    qApp->installEventFilter(new BoxCloser);
    share::pLog = new FuzzLog;
    share::xmlClassesPath = QStringLiteral(SAMPLE_CLASSES_DIR);
    share::classDb = new ClassDb;
    g_caps = new UserCapabilities;
    g_caps->setCurrentUser(UserCapabilities::administratorKey());
    // One page and one device list for all inputs; each input starts from none of its devices.
    g_db = new DeviceDb(nullptr, nullptr);
    g_page = new NetPlugin;
    g_page->m_pDeviceDb = g_db;
    g_page->assignUserCapabilitiesList(g_caps);
    g_page->init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!g_page)
        LLVMFuzzerInitialize(nullptr, nullptr);
    if (size > 8192)
        return 0;
    reset();
    Reader in{data, size};
    QStringList devices;
    int code = 0x100;
    static const QRegularExpression mac(QStringLiteral("^[0-9A-Fa-f]{2}(:[0-9A-Fa-f]{2}){5}$"));
    for (int ops = 0; !in.done() && ops < 200; ++ops) {
        const int op = in.byte() % 8;
        switch (op) {
        case 0: {
            const QString cls = in.byte() % 4 ? QStringLiteral("net_iface") : QStringLiteral("network");
            const int tag = in.byte() % 40;
            const int btag = in.byte() % 8 ? 0 : 1;
            QString name;
            DeviceDb::makeUpDeviceName(name, cls, tag, btag);
            if (g_db->findDevice(name))
                break;
            Device* d = g_db->addDevice(cls, tag, btag, code++, Vexo::PROTOCOL_NATIVE, QString());
            if (d && !d->isPopulated())
                d->populateDevice();
            if (d)
                devices << d->getName();
            if (d && qEnvironmentVariableIsSet("NETPLUGIN_TRACE"))
                for (int i = 0; i < d->paramCount(); ++i)
                    std::fprintf(stderr, "  %s param %d: %s\n", qPrintable(d->getName()), i,
                                 qPrintable(d->getParam(i)->m_sName));
            break;
        }
        case 1:
        case 2: {
            Device* d =
                devices.isEmpty() ? nullptr : g_db->findDevice(devices.at(in.byte() % devices.size()));
            const int which = in.byte();
            const int type = in.byte();
            QByteArray bytes;
            quint32 value = 0;
            if (op == 1) {
                for (char c : in.bytes(4))
                    value = (value << 8) | uchar(c);
            } else {
                bytes = in.bytes(size_t(in.byte()));
            }
            Param* p = d && d->paramCount() > 0 ? d->getParam(which % d->paramCount()) : nullptr;
            if (!p)
                break;
            const Vexo::ParamType kept = p->type;
            if (type & 0x80)
                p->type = Vexo::ParamType(type % 6);
            if (op == 1)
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
            g_db->removeDevice(devices.takeAt(in.byte() % devices.size()));
            break;
        }
        case 4: {
            QTreeWidget* tree = g_page->form()->treeWidget;
            tree->setCurrentItem(tree->topLevelItem(in.byte() % tree->topLevelItemCount()));
            break;
        }
        case 5: {
            QListWidget* l = g_page->form()->listWidget;
            l->setCurrentRow(in.byte() % (l->count() + 1) - 1);
            break;
        }
        case 6: {
            Ui_NetForm* ui = g_page->form();
            QTableWidget* const tables[] = {ui->table_general, ui->table_othe,    ui->table_eth,
                                            ui->table_bridge,  ui->table_vlan,    ui->table_o_eth,
                                            ui->table_o_vlan,  ui->table_o_bridge};
            QTableWidget* table = tables[in.byte() % 8];
            const int row = in.byte() % 3;
            const QString text = QString::fromLatin1(in.bytes(size_t(in.byte() % 48)));
            QTableWidgetItem* item = table->item(row, 1);
            if (!item)
                break;
            const QString shown = item->text();
            const QStringList before = pendingWrites();
            item->setData(Qt::EditRole, text);
            QListWidgetItem* current = ui->listWidget->currentItem();
            const NetIfaceData* chosen = g_page->netDataOfItem(current);
            const QString chosenDevice = chosen ? deviceOf(chosen) : QString();
            g_page->createWriteQuery(table->model(), row, 1);
            const QString param = item->data(Qt::UserRole).toString();
            QStringList added = pendingWrites();
            for (const QString& w : before)
                added.removeOne(w);
            for (const QString& w : std::as_const(added)) {
                if (!chosen || w != chosenDevice + QLatin1Char('/') + param)
                    fail("a commit wrote elsewhere than the chosen interface's cell", w);
                if (param == QLatin1String("il_address") && !mac.match(text).hasMatch())
                    fail("a malformed MAC address was written", text);
            }
            // The edit is shown until the value is read again; the check wants the record's value.
            item->setText(shown);
            break;
        }
        default: {
            const int x = in.byte();
            g_page->slotSocketDisconnected(0);
            if (x & 1)
                g_page->slotSocketConnected(0);
            break;
        }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        checkPage();
    }
    return 0;
}
