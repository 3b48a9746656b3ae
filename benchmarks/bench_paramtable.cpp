// Parameter table with 100k parameter rows, shown offscreen and scrolled while 1,000 value
// updates arrive one per 50 ms tick (driven directly), against a bare QTableView over a minimal
// QAbstractTableModel holding the same texts.

#include "abstractlog.h"
#include "benchsupport.h"
#include "classdb.h"
#include "device.h"
#include "deviceclass.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "nodeattr.h"
#include "param.h"
#include "paramclass.h"
#include "paramtable.h"
#include "qmevtableview.h"
#include "share.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QJSEngine>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace
{

const int kDevices = 100;
const int kParamsPerDevice = 1000;
const int kUpdates = 1000;
// a scroll step every 2.5 s of updates
const int kScrollEvery = qEnvironmentVariableIntValue("BENCH_SCROLL_EVERY") > 0
                             ? qEnvironmentVariableIntValue("BENCH_SCROLL_EVERY")
                             : 50;

struct SilentLog : benchsupport::SilentLog
{
    SilentLog() : benchsupport::SilentLog(false) {}
};

class BareModel : public QAbstractTableModel
{
public:
    explicit BareModel(int rows) : m_names(rows), m_values(rows, QStringLiteral("UNDEF"))
    {
        for (int i = 0; i < rows; ++i)
            m_names[i] = QStringLiteral("p%1").arg(i % kParamsPerDevice);
    }
    int rowCount(const QModelIndex& = QModelIndex()) const override { return int(m_names.size()); }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 8; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        switch (index.column()) {
        case 1:
            return m_names[index.row()];
        case 4:
            return m_values[index.row()];
        case 5:
            return QStringLiteral("Read");
        case 7:
            return QStringLiteral("Write");
        default:
            return QVariant();
        }
    }
    void setValue(int row, quint32 v)
    {
        m_values[row] = QString::number(v);
        emit dataChanged(index(row, 3), index(row, 4));
    }

private:
    std::vector<QString> m_names;
    std::vector<QString> m_values;
};

struct TableFixture {
    EngineBox box;
    NodeAttr* node = nullptr;
    Engine* engine = nullptr;
    QWidget page;
    ParamTable* table = nullptr;
    std::vector<std::pair<Device*, Param*>> params;

    TableFixture()
    {
        node = new NodeAttr(1, 0, QStringLiteral("bench"), QStringLiteral("none"),
                            QStringLiteral("127.0.0.1"), QString(), 0, &box);
        share::engineBox = &box;
        engine = box.createEngine(node);
        DeviceDb* db = engine->deviceDb();
        for (int d = 0; d < kDevices; ++d)
            db->addDevice(QStringLiteral("B"), d % 256, d / 256, -1, Vexo::PROTOCOL_NATIVE, QString());
        page.resize(1200, 800);
        table = new ParamTable(&page);
        page.show();
        QApplication::processEvents();
        for (Device* dev : db->deviceList())
            if (dev->className() == QLatin1String("B"))
                for (int i = 0; i < dev->paramCount(); ++i)
                    if (dev->getParam(i)->name.startsWith(QLatin1Char('p')))
                        params.emplace_back(dev, dev->getParam(i));
    }
};

struct BareFixture {
    QTableView view;
    BareModel model;
    BareFixture() : model(kDevices * kParamsPerDevice)
    {
        view.setModel(&model);
        view.resize(1200, 800);
        view.show();
        QApplication::processEvents();
    }
};

TableFixture* g_table = nullptr;
BareFixture* g_bare = nullptr;

void scrollTo(QAbstractScrollArea* area, int k)
{
    QScrollBar* bar = area->verticalScrollBar();
    bar->setValue(int((qint64(k) * 7919) % (bar->maximum() + 1)));
}

void BM_ParamTableUpdates(benchmark::State& state)
{
    if (!g_table)
        g_table = new TableFixture;
    const int n = int(g_table->params.size());
    quint32 v = 0;
    QmevTableView* view = g_table->table->view();
    for (auto _ : state) {
        for (int k = 0; k < kUpdates; ++k) {
            if (k % kScrollEvery == 0)
                scrollTo(view, k);
            // Spread over the whole table; every tenth lands in the visible rows.
            const int top = view->rowAt(0);
            const int idx =
                (k % 10 == 0 && top >= 0) ? qBound(0, top + (k % 20), n - 1) : int((qint64(k) * 104729) % n);
            auto& dp = g_table->params[size_t(idx)];
            dp.second->setReadValue(++v);
            dp.first->sendParamHasReadSignal(dp.second);
            QApplication::processEvents(); // the paint of this 50 ms tick
        }
    }
    state.SetItemsProcessed(state.iterations() * kUpdates);
}

void BM_BareTableUpdates(benchmark::State& state)
{
    if (!g_bare)
        g_bare = new BareFixture;
    const int n = g_bare->model.rowCount();
    quint32 v = 0;
    for (auto _ : state) {
        for (int k = 0; k < kUpdates; ++k) {
            if (k % kScrollEvery == 0)
                scrollTo(&g_bare->view, k);
            const int top = g_bare->view.rowAt(0);
            const int idx =
                (k % 10 == 0 && top >= 0) ? qBound(0, top + (k % 20), n - 1) : int((qint64(k) * 104729) % n);
            g_bare->model.setValue(idx, ++v);
            QApplication::processEvents();
        }
    }
    state.SetItemsProcessed(state.iterations() * kUpdates);
}

BENCHSUPPORT_FASTEST_OF(BM_ParamTableUpdates, 5, benchmark::kMillisecond);
BENCHSUPPORT_FASTEST_OF(BM_BareTableUpdates, 5, benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    SilentLog log;
    share::pLog = &log;
    QJSEngine js;
    share::scriptEngine = &js;
    QTemporaryDir empty;
    share::xmlClassesPath = empty.filePath(QStringLiteral("classes"));
    ClassDb classes;
    share::classDb = &classes;
    auto* cls = new DeviceClass;
    cls->name = QStringLiteral("B");
    for (int i = 0; i < kParamsPerDevice; ++i) {
        auto* pc = new ParamClass;
        pc->name = QStringLiteral("p%1").arg(i);
        pc->type = Vexo::UINT;
        pc->access = 3;
        if (!cls->appendParamClass(pc))
            delete pc;
    }
    classes.appendDeviceClass(cls);

    benchsupport::RatioReporter reporter;
    if (!benchsupport::measureAll(argc, argv, &reporter))
        return 1;
    const double ours = reporter.timeOf("BM_ParamTableUpdates");
    const double bare = reporter.timeOf("BM_BareTableUpdates");
    if (bare > 0 && ours > 0)
        std::printf("parameter table (%d rows) updates ratio vs bare QTableView: %.2fx (target <= 1.5x)\n",
                    kDevices * kParamsPerDevice, ours / bare);
    delete g_table;
    delete g_bare;
    share::engineBox = nullptr;
    share::classDb = nullptr;
    share::scriptEngine = nullptr;
    share::pLog = nullptr;
    return 0;
}
