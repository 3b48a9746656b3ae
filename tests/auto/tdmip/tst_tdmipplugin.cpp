// The TDM-over-IP board terminal without a network: the module loads, the page is laid out, the
// board's devices (added to an unconnected engine's database) are registered on their cells,
// values are shown, edits become writes and the configuration answer is built.

#include "../swvlan/boxcatcher.h"
#include "tdmipfixture.h"

#include "abstractlog.h"
#include "action.h"
#include "adapter.h"
#include "classdb.h"
#include "counterlineeditdelegate.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebroker.h"
#include "getversion.h"
#include "param.h"
#include "recordinglog.h"
#include "saveconfig.h"
#include "share.h"
#include "spinboxdelegate.h"
#include "tdmipcomboboxdelegate.h"
#include "tdmiplineeditdelegate.h"
#include "terminalmessager.h"
#include "writeitem.h"

#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPluginLoader>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyle>
#include <QTest>
#include <QTranslator>

using namespace tdmip;

using namespace tdmipfixture;

namespace
{
const char* const kBoardDevices[][3] = {
    {"board", "0", "0"},       {"tdmip_board", "0", "0"}, {"tdmip_tdm", "0", "0"},
    {"tdmip_pll", "0", "0"},   {"tdmip_pcm30", "0", "0"}, {"tdmip_pcm30", "1", "0"},
    {"tdmip_pcm30", "2", "0"}, {"tdmip_pcm30", "3", "0"}, {"tdmip", "0", "0"},
    {"tdmip", "1", "0"},       {"tdmip", "2", "0"},       {"tdmip", "3", "0"},
    {"ptp", "0", "0"},         {"net_iface", "1", "0"}};

// An unconnected engine with the board's devices and a terminal clone bound to it.
struct Rig {
    QTemporaryDir dir;
    RecordingLog log;
    AbstractLog* oldLog = nullptr;
    Engine* engine = nullptr;
    QWidget console;
    TdmIpPlugin prototype;
    TdmIpPlugin* plugin = nullptr;
    int nextCode = 1;

    explicit Rig(bool withDevices = true)
    {
        oldLog = share::pLog;
        share::pLog = &log;
        makeClassFolder(dir);
        share::xmlClassesPath = dir.path();
        delete share::classDb;
        share::classDb = new ClassDb;
        engine = new Engine(nullptr);
        engine->setTickInterval(0);
        if (withDevices)
            for (const auto& d : kBoardDevices)
                add(QLatin1String(d[0]), QByteArray(d[1]).toInt(), QByteArray(d[2]).toInt());
        prototype.setVersionTimeoutMs(3600 * 1000); // released by hand
        plugin = static_cast<TdmIpPlugin*>(prototype.cloneTerminal(&console));
        plugin->assignEngine(engine);
        // The checks read the source texts.
        untranslate(&prototype);
        untranslate(plugin);
    }
    static void untranslate(QObject* o)
    {
        for (QTranslator* t : o->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly))
            QCoreApplication::removeTranslator(t);
    }
    ~Rig()
    {
        delete plugin;
        delete engine;
        delete share::classDb;
        share::classDb = nullptr;
        share::pLog = oldLog;
    }

    DeviceDb* db() const { return engine->deviceDb(); }
    Device* add(const QString& cls, int tag, int btag = 0)
    {
        return db()->addDevice(cls, tag, btag, nextCode++, Vexo::PROTOCOL_NATIVE, QString());
    }
    Device* dev(const QString& name) const { return db()->findDevice(name); }

    // A value of the device arrives.
    void arrive(const QString& devName, const QString& param, quint32 value)
    {
        Device* d = dev(devName);
        if (d && !d->isPopulated())
            d->populateDevice();
        Param* p = d ? d->getParam(param) : nullptr;
        QVERIFY2(p, qPrintable(devName + QLatin1Char('.') + param));
        p->readValue = value;
        p->readValid = true;
        d->sendParamHasReadSignal(p);
    }
    void arrive(const QString& devName, const QString& param, const QByteArray& text)
    {
        Device* d = dev(devName);
        if (d && !d->isPopulated())
            d->populateDevice();
        Param* p = d ? d->getParam(param) : nullptr;
        QVERIFY2(p, qPrintable(devName + QLatin1Char('.') + param));
        p->readBytes = text;
        p->readValid = true;
        d->sendParamHasReadSignal(p);
    }

    // init, the firmware date answered with fwText (or not at all), then the waiting
    // notifications released.
    void start(const QByteArray& fwText)
    {
        plugin->init();
        plugin->slotSocketConnected(0);
        // The engine starts disconnected; the page is built, the reader waits.
        if (!fwText.isNull()) {
            Device* board = dev(QStringLiteral("board_0000"));
            board->populateDevice();
            arrive(QStringLiteral("board_0000"), QStringLiteral("fwversion"), fwText);
        }
        if (plugin->versionReader())
            plugin->versionReader()->endProgress();
    }

    // Pending writes of a device as "param=value".
    QStringList writes(const QString& devName) const
    {
        QStringList out;
        Device* d = dev(devName);
        if (!d || !d->m_pWriteItems)
            return out;
        for (const WriteItem* w : *d->m_pWriteItems)
            out << w->m_pParam->m_sName + QLatin1Char('=') +
                       (w->m_pParam->type == Vexo::ASCIIZ ? QString::fromUtf8(w->m_baBytes)
                                                          : QString::number(w->m_ulValue));
        return out;
    }
    void clearWrites()
    {
        for (Device* d : db()->deviceList())
            if (d && d->m_pWriteItems) {
                qDeleteAll(*d->m_pWriteItems);
                delete d->m_pWriteItems;
                d->m_pWriteItems = nullptr;
            }
        db()->writeQueryDeviceList().clear();
    }
};

template <typename T> int queued(ArraysHandler<T>& h)
{
    typename ArraysHandler<T>::Array* current = nullptr;
    typename ArraysHandler<T>::Array* other = nullptr;
    h.getArrays(&current, &other);
    int n = 0;
    for (T* p : *current)
        n += p ? 1 : 0;
    return n;
}

QStyleOptionViewItem optionFor(QTableWidget* t, const QModelIndex& index)
{
    QStyleOptionViewItem opt;
    opt.initFrom(t->viewport());
    opt.rect = t->visualRect(index);
    opt.font = t->font();
    return opt;
}

// An edit as the view does it: editor, editor data, a change, model data.
bool editCell(QTableWidget* t, int row, int column, const std::function<void(QWidget*)>& change)
{
    const QModelIndex index = t->model()->index(row, column);
    QAbstractItemDelegate* d = t->itemDelegateForIndex(index);
    QWidget* editor = d->createEditor(t->viewport(), optionFor(t, index), index);
    if (!editor)
        return false;
    d->setEditorData(editor, index);
    change(editor);
    d->setModelData(editor, t->model(), index);
    delete editor;
    return true;
}

void choose(QWidget* editor, const QString& label)
{
    auto* c = qobject_cast<QComboBox*>(editor);
    QVERIFY(c);
    const int i = c->findText(label);
    QVERIFY2(i >= 0, qPrintable(label));
    c->setCurrentIndex(i);
}

// Paints one cell with its delegate and tells whether any pixel is near colour.
bool paintsColour(QTableWidget* t, int row, int column, const QColor& colour)
{
    const QModelIndex index = t->model()->index(row, column);
    QStyleOptionViewItem opt = optionFor(t, index);
    opt.rect = QRect(0, 0, 110, 22);
    QImage img(opt.rect.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        t->itemDelegateForIndex(index)->paint(&p, opt, index);
    }
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40 &&
                qAbs(c.blue() - colour.blue()) < 40)
                return true;
        }
    return false;
}
} // namespace

class TstTdmIpPlugin : public QObject
{
    Q_OBJECT
private slots:
    void init() { share::isDebugMode = false; }

    void loadsFromPluginFolder();
    void pageLayout_data();
    void pageLayout();
    void russianTexts();
    void wideTablesShowWholeAddresses_data();
    void wideTablesShowWholeAddresses();
    void firmwareDateDecidesColumns_data();
    void firmwareDateDecidesColumns();
    void notificationsWaitForOneRead();
    void waitingNotificationsEndWithTheSession();
    void captionColumnNeverBound();
    void valuesShown();
    void missingDeviceWarns();
    void frameCounters_data();
    void frameCounters();
    void destinationAddressWarning();
    void destinationAddressCompared_data();
    void destinationAddressCompared();
    void editorsOnlyWhileConnected();
    void editsBecomeWrites();
    void typedAddressIsChecked_data();
    void typedAddressIsChecked();
    void pllSourceFansOut();
    void unboundCellWritesNothing();
    void saveButtonNeedsConnection();
    void delegates();
    void statusColours();
    void counterDelegate();
    void disconnectDropsAdapters();
    void saveConfigCollectsSets();
    void saveConfigCountsRepeatedArrival();
    void saveConfigAnswersInTime_data();
    void saveConfigAnswersInTime();
    void saveConfigObjectsDoNotCountEachOther();
};

void TstTdmIpPlugin::loadsFromPluginFolder()
{
    const QString path = QStringLiteral(VEXO_BIN_DIR "/plugins/vexo_tdmip_plugin/libvexo_tdmip_plugin.so");
    QPluginLoader loader(path);
    QObject* obj = loader.instance();
    QVERIFY2(obj, qPrintable(loader.errorString()));
    auto* term = qobject_cast<ITerminal*>(obj);
    QVERIFY(term);
    QVERIFY(obj->qt_metacast("ITerminal"));
    QCOMPARE(term->getName(), QStringLiteral("TDMIP"));
    QCOMPARE(
        term->getDevClassesList(),
        (QStringList{QStringLiteral("tdmip_board"), QStringLiteral("tdmip_tdm"), QStringLiteral("tdmip_pll"),
                     QStringLiteral("tdmip_pcm30"), QStringLiteral("tdmip")}));
    QCOMPARE(term->getNumPage(), 4);
    QCOMPARE(term->asQWidget(), qobject_cast<QWidget*>(obj));
    // The prototype is never initialised: no page, no reads.
    QVERIFY(!obj->findChild<QTableWidget*>());
    QCOMPARE(QByteArray(obj->metaObject()->className()), QByteArray("tdmip::TdmIpPlugin"));
    QWidget parent;
    ITerminal* clone = term->cloneTerminal(&parent);
    QVERIFY(clone);
    QCOMPARE(clone->asQWidget()->parentWidget(), &parent);
    QCOMPARE(clone->getName(), QStringLiteral("TDMIP"));
    // The prototype stays loaded; the rest of the checks read the source texts.
    Rig::untranslate(obj);
    delete clone;
}

void TstTdmIpPlugin::pageLayout_data()
{
    QTest::addColumn<bool>("debug");
    QTest::newRow("operator") << false;
    QTest::newRow("debug") << true;
}

void TstTdmIpPlugin::pageLayout()
{
    QFETCH(bool, debug);
    share::isDebugMode = debug;
    Rig rig(false);
    rig.plugin->init();
    TdmIpPlugin* p = rig.plugin;
    QVERIFY(table(p, "ptp_table")->isHidden());
    QVERIFY(table(p, "ptp_table_title")->isHidden());
    QCOMPARE(table(p, "tdm_setup_table")->isHidden(), !debug);
    QCOMPARE(table(p, "tdm_setup_table_title")->isHidden(), !debug);
    QCOMPARE(table(p, "pll_setup_table")->height(), debug ? 5 * 22 + 4 : 26);
    QCOMPARE(table(p, "pll_setup_table")->isRowHidden(1), !debug);
    QCOMPARE(table(p, "pll_setup_table")->isRowHidden(4), !debug);
    QCOMPARE(table(p, "tdmip_setup_table")->height(), debug ? 5 * 22 + 4 : 92);
    QCOMPARE(table(p, "tdmip_setup_table")->isRowHidden(0), !debug);
    QCOMPARE(table(p, "pcm30_table")->height(), 5 * 22 + 4);
    QCOMPARE(table(p, "pcm30_setup_table")->height(), 5 * 22 + 4);
    QCOMPARE(cell(p, "tdmip_setup_table", 2, 0), QStringLiteral("Tdmoe_iface"));
    QCOMPARE(cell(p, "pcm30_table", 4, 4), QStringLiteral("-.-"));
    QCOMPARE(table(p, "pcm30_setup_table")->horizontalHeaderItem(1)->text(), QStringLiteral("E1 1"));
    // Titles and captions can be neither selected nor edited; a title stays black.
    QTableWidgetItem* title = table(p, "pll_setup_table_title")->item(0, 0);
    QCOMPARE(title->flags(), Qt::NoItemFlags);
    QCOMPARE(title->foreground().color(), QColor(Qt::black));
    QCOMPARE(title->text(), QStringLiteral("PLL"));
    QCOMPARE(table(p, "pcm30_table")->item(2, 0)->flags(), Qt::NoItemFlags);
    // Only the first channel's reference interface can be set.
    QVERIFY(table(p, "tdmip_setup_table")->item(2, 1)->flags() & Qt::ItemIsEditable);
    QVERIFY(!(table(p, "tdmip_setup_table")->item(2, 3)->flags() & Qt::ItemIsEditable));
    QVERIFY(!(table(p, "tdmip_setup_table")->item(2, 3)->flags() & Qt::ItemIsEnabled));
    QCOMPARE(p->findChild<QPushButton*>(QStringLiteral("pbSaveConfig"))->text(),
             QStringLiteral("Save config"));
    QVERIFY(p->findChild<QLabel*>(QStringLiteral("warn_label"))->text().isEmpty());
    QCOMPARE(p->objectName(), QStringLiteral("TdmIpForm"));
    QCOMPARE(p->windowTitle(), QStringLiteral("Form"));
}

// In either language a whole destination address shows in its cell, and the E1 tables and their
// title strips line up column for column.
void TstTdmIpPlugin::wideTablesShowWholeAddresses_data()
{
    QTest::addColumn<bool>("russian");
    QTest::newRow("English") << false;
    QTest::newRow("Russian") << true;
}

void TstTdmIpPlugin::wideTablesShowWholeAddresses()
{
    QFETCH(bool, russian);
    Rig rig;
    const QList<QTranslator*> own =
        rig.plugin->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly);
    if (russian)
        QCoreApplication::installTranslator(own.first());
    rig.start("2011-05-10");
    if (russian)
        QCoreApplication::removeTranslator(own.first());
    rig.console.resize(1200, 900);
    rig.console.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.console));
    rig.arrive(QStringLiteral("tdmip_0000"), QStringLiteral("dst_address"), QByteArray("192.168.001.020"));
    QTableWidget* setup = table(rig.plugin, "tdmip_setup_table");
    QTableWidgetItem* address = setup->item(1, 1);
    QCOMPARE(address->text(), QStringLiteral("192.168.001.020"));
    // The text fits the cell with the item margins on both sides, and the cell lies in the table.
    const QRect cellRect = setup->visualItemRect(address);
    const int margin = setup->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, setup) + 1;
    QVERIFY2(QFontMetrics(address->font()).horizontalAdvance(address->text()) + 2 * margin <= cellRect.width(),
             qPrintable(QString::number(cellRect.width())));
    for (const char* name : {"tdmip_setup_table", "tdmip_table", "pcm30_setup_table", "pcm30_table"}) {
        QTableWidget* t = table(rig.plugin, name);
        int columns = 0;
        for (int c = 0; c < 5; ++c)
            columns += t->columnWidth(c);
        QVERIFY2(columns <= t->viewport()->width(), name);
        for (int r = 0; r < t->rowCount(); ++r)
            QVERIFY2(t->columnWidth(0) >=
                         QFontMetrics(t->item(r, 0)->font()).horizontalAdvance(t->item(r, 0)->text()) + 2 * margin,
                     qPrintable(t->item(r, 0)->text()));
    }
    for (const char* name : {"tdmip_table", "pcm30_setup_table", "pcm30_table", "tdmip_setup_table_title",
                             "pcm30_setup_table_title"}) {
        QTableWidget* other = table(rig.plugin, name);
        QCOMPARE(other->width(), setup->width());
        QCOMPARE(other->mapTo(&rig.console, QPoint(0, 0)).x(), setup->mapTo(&rig.console, QPoint(0, 0)).x());
        if (other->columnCount() == 5)
            for (int c = 0; c < 5; ++c)
                QCOMPARE(other->columnWidth(c), setup->columnWidth(c));
    }
}

void TstTdmIpPlugin::russianTexts()
{
    Rig rig(false);
    // Every instance brings its own translator; put the clone's back.
    const QList<QTranslator*> own =
        rig.plugin->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(own.size(), 1);
    QVERIFY(!own.first()->isEmpty());
    QCoreApplication::installTranslator(own.first());
    rig.plugin->init();
    QCOMPARE(rig.plugin->findChild<QPushButton*>(QStringLiteral("pbSaveConfig"))->text(),
             QStringLiteral("Сохранить конфигурацию"));
    QCOMPARE(cell(rig.plugin, "tdmip_setup_table", 2, 0), QStringLiteral("Опорный интерфейс"));
    QCOMPARE(cell(rig.plugin, "tdm_setup_table", 1, 0), QStringLiteral("Num frames"));
    auto* alarms = qobject_cast<TdmIpLineEditDelegate*>(table(rig.plugin, "pcm30_table")->itemDelegate());
    QCOMPARE(alarms->labels(), (QStringList{QStringLiteral("норма"), QStringLiteral("авария")}));
    QCOMPARE(alarms->values(), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    QCOMPARE(kit::ComboBoxDelegate(nullptr).valueList(),
             (QStringList{QStringLiteral("не используется"), QStringLiteral("используется")}));
    QCOMPARE(TdmIpPlugin::tr("The address entered as a destination address is the device address itself. "
                             "Possible incorrect work."),
             QStringLiteral("Введенный адрес назначения совпадает с адресом самого устройства. Возможна "
                            "некорректная работа."));
}

void TstTdmIpPlugin::firmwareDateDecidesColumns_data()
{
    QTest::addColumn<QByteArray>("fw");
    QTest::addColumn<int>("pcm30Tag2Column");
    QTest::addColumn<bool>("tdmipTag3Registered");
    QTest::newRow("new") << QByteArray("tdmip 3.1 2011-05-10") << 3 << true;
    QTest::newRow("day after") << QByteArray("2011-04-02") << 3 << true;
    QTest::newRow("threshold") << QByteArray("v 2011-04-01 r7") << 2 << true;
    QTest::newRow("no date") << QByteArray("tdmip 3.1") << 2 << true;
    QTest::newRow("bad date") << QByteArray("2011-13-40") << 2 << true;
    QTest::newRow("no answer") << QByteArray() << 2 << true;
}

void TstTdmIpPlugin::firmwareDateDecidesColumns()
{
    QFETCH(QByteArray, fw);
    QFETCH(int, pcm30Tag2Column);
    Rig rig;
    rig.start(fw);
    TdmIpPlugin* p = rig.plugin;
    const bool shifted = pcm30Tag2Column == 3;
    QCOMPARE(p->fwDate().isValid(), shifted || fw.contains("2011-04-01"));
    rig.arrive(QStringLiteral("tdmip_pcm30_0002"), QStringLiteral("coding"), QByteArray("AMI"));
    QCOMPARE(cell(p, "pcm30_setup_table", 0, pcm30Tag2Column), QStringLiteral("AMI"));
    QCOMPARE(cell(p, "pcm30_setup_table", 0, shifted ? 2 : 3), QStringLiteral("-.-"));
    // Channel 3 fills column 4 on both numberings; a channel with tag 4 only on the old one.
    rig.arrive(QStringLiteral("tdmip_0003"), QStringLiteral("size_buffer"), 64);
    QCOMPARE(cell(p, "tdmip_setup_table", 0, shifted ? 4 : 3), QStringLiteral("64"));
    rig.add(QStringLiteral("tdmip"), 4);
    // Without a date the new device waits for a read of its own.
    QCOMPARE(rig.plugin->versionReader()->isInProgress(), !p->fwDate().isValid());
    rig.plugin->versionReader()->endProgress();
    rig.arrive(QStringLiteral("tdmip_0004"), QStringLiteral("size_buffer"), 96);
    QCOMPARE(cell(p, "tdmip_setup_table", 0, 4), shifted ? QStringLiteral("64") : QStringLiteral("96"));
}

void TstTdmIpPlugin::notificationsWaitForOneRead()
{
    Rig rig;
    rig.plugin->init();
    GetVersion* reader = rig.plugin->versionReader();
    QVERIFY(reader);
    QVERIFY(reader->isInProgress());
    // One read of the firmware version was queued for all the notifications.
    Device* board = rig.dev(QStringLiteral("board_0000"));
    QVERIFY(board->getParam(QStringLiteral("fwversion")));
    QCOMPARE(queued(rig.db()->readQueryDeviceList()), 1);
    QCOMPARE(queued(board->m_readList), 1);
    // Nothing is registered before the reader ends.
    QVERIFY(rig.plugin->broker()->m_mapAdapters.isEmpty());

    // An answer that is no text ends the read but gives no date; the next notification asks again.
    Param* fw = board->getParam(QStringLiteral("fwversion"));
    fw->type = Vexo::UINT;
    board->sendParamHasReadSignal(fw);
    QVERIFY(!reader->isInProgress());
    QVERIFY(!rig.plugin->fwDate().isValid());
    rig.add(QStringLiteral("net_iface"), 2); // not served, but asks for the date all the same
    QVERIFY(reader->isInProgress());
    fw->type = Vexo::ASCIIZ;
    rig.arrive(QStringLiteral("board_0000"), QStringLiteral("fwversion"), QByteArray("fw 2012-01-01"));
    QVERIFY(rig.plugin->fwDate().isValid());
    // With the date known a new device registers at once, ahead of the waiting ones.
    rig.add(QStringLiteral("tdmip_pcm30"), 0, 1);
    QVERIFY(rig.plugin->broker()->m_mapAdapters.contains(QStringLiteral("tdmip_pcm30_0100")));
    QVERIFY(!rig.plugin->broker()->m_mapAdapters.contains(QStringLiteral("tdmip_pll_0000")));
    reader->endProgress();
    QVERIFY(rig.plugin->broker()->m_mapAdapters.contains(QStringLiteral("tdmip_pll_0000")));
    QVERIFY(rig.plugin->broker()->m_mapAdapters.contains(QStringLiteral("tdmip_0003")));
    // Released holders are gone with the next event-loop turn; a second release registers nothing twice.
    const int adapters = rig.plugin->broker()->findChildren<Adapter*>().size();
    reader->endProgress();
    QCOMPARE(rig.plugin->broker()->findChildren<Adapter*>().size(), adapters);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(rig.plugin->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly).size() > 0);
}

void TstTdmIpPlugin::waitingNotificationsEndWithTheSession()
{
    Rig rig;
    rig.plugin->init();
    GetVersion* reader = rig.plugin->versionReader();
    QVERIFY(reader && reader->isInProgress());
    rig.plugin->slotSocketDisconnected(0);
    // The read's time-out comes after the connection went: nothing of that session registers.
    reader->endProgress();
    QVERIFY(rig.plugin->broker()->m_mapAdapters.isEmpty());
    QVERIFY(rig.plugin->broker()->findChildren<Adapter*>().isEmpty());
    QVERIFY(rig.dev(QStringLiteral("tdmip_pll_0000"))->m_vAutoReadParams.isEmpty());

    // The next session's devices register as ever.
    rig.plugin->slotSocketConnected(0);
    rig.add(QStringLiteral("tdmip_pcm30"), 1, 1);
    QVERIFY(reader->isInProgress());
    reader->endProgress();
    QVERIFY(rig.plugin->broker()->m_mapAdapters.contains(QStringLiteral("tdmip_pcm30_0101")));
    QCOMPARE(rig.plugin->broker()->m_mapAdapters.size(), 1);
}

void TstTdmIpPlugin::captionColumnNeverBound()
{
    // A board of new firmware whose date came too late numbers from tag 0 while the page uses the
    // old mapping: tag 0 would land on the captions.
    Rig rig;
    rig.start(QByteArray());
    rig.arrive(QStringLiteral("tdmip_pcm30_0000"), QStringLiteral("nvp"), 1);
    rig.arrive(QStringLiteral("tdmip_0000"), QStringLiteral("status"), QByteArray("ENABLE"));
    QCOMPARE(cell(rig.plugin, "pcm30_table", 0, 0), QStringLiteral("Nvp"));
    QCOMPARE(cell(rig.plugin, "tdmip_setup_table", 3, 0), QStringLiteral("Status"));
    QVERIFY(
        !table(rig.plugin, "tdmip_setup_table")->item(3, 0)->data(TdmIpPlugin::DeviceIndexRole).isValid());
    QCOMPARE(cell(rig.plugin, "pcm30_table", 0, 1), QStringLiteral("-.-"));
}

void TstTdmIpPlugin::valuesShown()
{
    Rig rig;
    rig.start("2011-05-10");
    TdmIpPlugin* p = rig.plugin;
    const QString pll = QStringLiteral("tdmip_pll_0000");
    QCOMPARE(cell(p, "pll_table", 1, 1), QStringLiteral("-.-"));
    rig.arrive(pll, QStringLiteral("cur_phase"), 255);
    QCOMPARE(cell(p, "pll_table", 1, 1), QStringLiteral("ff"));
    // INT values travel as their 32 bits and are shown unsigned.
    Param* dac = rig.dev(pll)->getParam(QStringLiteral("dac_code"));
    dac->type = Vexo::INT;
    rig.arrive(pll, QStringLiteral("dac_code"), quint32(-1));
    QCOMPARE(cell(p, "pll_table", 3, 1), QStringLiteral("ffffffff"));
    Param* stage = rig.dev(pll)->getParam(QStringLiteral("stage"));
    stage->type = Vexo::INT;
    rig.arrive(pll, QStringLiteral("stage"), quint32(-1));
    QCOMPARE(cell(p, "pll_table", 4, 1), QStringLiteral("4294967295"));
    rig.arrive(pll, QStringLiteral("cur_source"), QByteArray("PCM30_3"));
    QCOMPARE(cell(p, "pll_table", 0, 1), QStringLiteral("PCM30_3"));
    rig.arrive(pll, QStringLiteral("cnt_src"), 4);
    QCOMPARE(cell(p, "pll_setup_table", 4, 1), QStringLiteral("4"));
    rig.arrive(QStringLiteral("ptp_0000"), QStringLiteral("rx-1588-packets"), 77);
    QCOMPARE(cell(p, "ptp_table", 1, 1), QStringLiteral("77"));
    QVERIFY(!table(p, "ptp_table")->isHidden());
    rig.arrive(QStringLiteral("tdmip_tdm_0000"), QStringLiteral("status"), QByteArray("DISABLE"));
    QCOMPARE(cell(p, "tdm_setup_table", 2, 1), QStringLiteral("DISABLE"));

    // The binding of a setup cell.
    QTableWidgetItem* src2 = table(p, "pll_setup_table")->item(1, 1);
    QCOMPARE(src2->data(TdmIpPlugin::DeviceIndexRole).toInt(), rig.dev(pll)->deviceIndex());
    QCOMPARE(src2->data(TdmIpPlugin::AgentIndexRole).toInt(),
             rig.dev(pll)->getParam(QStringLiteral("source2"))->m_iInDeviceIndex);
    QCOMPARE(src2->data(TdmIpPlugin::WriteKindRole).toInt(), 3);
    QCOMPARE(table(p, "pcm30_setup_table")->item(2, 1)->data(TdmIpPlugin::WriteKindRole).toInt(), 1);
    QVERIFY(!table(p, "pll_table")->item(1, 1)->data(TdmIpPlugin::DeviceIndexRole).isValid());
    QCOMPARE(table(p, "pll_table")->item(2, 1)->data(TdmIpPlugin::RadixRole).toInt(), 16);
    // A value of a parameter the page did not register changes nothing.
    rig.arrive(QStringLiteral("tdmip_0000"), QStringLiteral("tdm_loop"), 1);
    QCOMPARE(cell(p, "tdmip_table", 0, 1), QStringLiteral("-.-"));
}

void TstTdmIpPlugin::missingDeviceWarns()
{
    Rig rig(false);
    rig.plugin->init();
    rig.plugin->slotSocketConnected(0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "^WARNING failure in \\[TdmIpPlugin::requestPtpParam\\] : "
                                           "Can't find ptp_0000 in DeviceDb   .*tdmipplugin.cpp \\d+$")));
    rig.plugin->slotDeviceAppendedEndStep(QStringLiteral("ptp"), 0, 0);
    // The section is shown before the look-up.
    QVERIFY(!table(rig.plugin, "ptp_table")->isHidden());
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("requestIfacePcm30Param.*tdmip_pcm30_0002")));
    rig.plugin->slotDeviceAppendedEndStep(QStringLiteral("tdmip_pcm30"), 2, 0);
    QVERIFY(rig.plugin->broker()->m_mapAdapters.isEmpty());
    // The next connection hides the section again.
    rig.plugin->slotSocketConnected(0);
    QVERIFY(table(rig.plugin, "ptp_table")->isHidden());
}

void TstTdmIpPlugin::frameCounters_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<bool>("red");
    QTest::newRow("enabled") << QByteArray("ENABLE") << true;
    QTest::newRow("disabled") << QByteArray("DISABLE") << false;
}

void TstTdmIpPlugin::frameCounters()
{
    QFETCH(QByteArray, status);
    QFETCH(bool, red);
    Rig rig;
    rig.start("2011-05-10");
    const QString ch = QStringLiteral("tdmip_0001");
    QTableWidgetItem* tx = table(rig.plugin, "tdmip_table")->item(0, 2);
    rig.arrive(ch, QStringLiteral("status"), status);
    rig.arrive(ch, QStringLiteral("cnt_tx_frames"), 120);
    QCOMPARE(tx->text(), QStringLiteral("120"));
    QCOMPARE(tx->foreground().color(), QColor(Qt::black));
    rig.arrive(ch, QStringLiteral("cnt_tx_frames"), 120);
    QCOMPARE(tx->foreground().color(), red ? QColor(Qt::red) : QColor(Qt::black));
    rig.arrive(ch, QStringLiteral("cnt_tx_frames"), 121);
    QCOMPARE(tx->foreground().color(), QColor(Qt::black));
    // Announced twice, the channel still compares each value with the previous one only once.
    rig.plugin->slotDeviceAppended(QStringLiteral("tdmip"), 1, 0);
    rig.arrive(ch, QStringLiteral("cnt_rx_frames"), 5);
    QCOMPARE(table(rig.plugin, "tdmip_table")->item(1, 2)->foreground().color(), QColor(Qt::black));
    // Other devices' counters are never coloured.
    rig.arrive(QStringLiteral("ptp_0000"), QStringLiteral("tx-1588-packets"), 9);
    rig.arrive(QStringLiteral("ptp_0000"), QStringLiteral("tx-1588-packets"), 9);
    QVERIFY(table(rig.plugin, "ptp_table")->item(0, 1)->foreground().style() == Qt::NoBrush);
}

void TstTdmIpPlugin::destinationAddressWarning()
{
    Rig rig;
    rig.start("2011-05-10");
    auto* warn = rig.plugin->findChild<QLabel*>(QStringLiteral("warn_label"));
    rig.arrive(QStringLiteral("net_iface_0001"), QStringLiteral("ipv4address"), QByteArray("10.0.0.15"));
    QTableWidgetItem* dst0 = table(rig.plugin, "tdmip_setup_table")->item(1, 1);
    rig.arrive(QStringLiteral("tdmip_0000"), QStringLiteral("dst_address"), QByteArray("10.0.0.15"));
    QCOMPARE(dst0->text(), QStringLiteral("10.0.0.15"));
    QCOMPARE(dst0->foreground().color(), QColor(Qt::red));
    QCOMPARE(warn->text(),
             QStringLiteral("The address entered as a destination address is the device address "
                            "itself. Possible incorrect work."));
    // Another channel with a good address: its cell is black, the warning stays for channel 1.
    QTableWidgetItem* dst1 = table(rig.plugin, "tdmip_setup_table")->item(1, 2);
    rig.arrive(QStringLiteral("tdmip_0001"), QStringLiteral("dst_address"), QByteArray("192.168.1.7"));
    QCOMPARE(dst1->foreground().color(), QColor(Qt::black));
    QVERIFY(!warn->text().isEmpty());
    rig.arrive(QStringLiteral("tdmip_0000"), QStringLiteral("dst_address"), QByteArray("192.168.1.8"));
    QCOMPARE(dst0->foreground().color(), QColor(Qt::black));
    QVERIFY(warn->text().isEmpty());
    // An empty destination names no address and is no match.
    rig.arrive(QStringLiteral("tdmip_0002"), QStringLiteral("dst_address"), QByteArray(""));
    QVERIFY(warn->text().isEmpty());
    QCOMPARE(table(rig.plugin, "tdmip_setup_table")->item(1, 3)->foreground().color(), QColor(Qt::black));
}

// The board's own address and a destination are the same address or not, whatever their writing.
void TstTdmIpPlugin::destinationAddressCompared_data()
{
    QTest::addColumn<QByteArray>("own");
    QTest::addColumn<QByteArray>("destination");
    QTest::addColumn<bool>("warns");
    QTest::newRow("same") << QByteArray("10.0.0.15") << QByteArray("10.0.0.15") << true;
    QTest::newRow("destination a prefix of own") << QByteArray("10.0.0.15") << QByteArray("10.0.0.1") << false;
    QTest::newRow("own a prefix of destination") << QByteArray("10.0.0.1") << QByteArray("10.0.0.15") << false;
    QTest::newRow("padded destination") << QByteArray("192.168.1.20/24") << QByteArray("192.168.001.020")
                                        << true;
    QTest::newRow("padded, other address") << QByteArray("192.168.1.20/24") << QByteArray("192.168.001.002")
                                           << false;
    QTest::newRow("own with prefix length") << QByteArray("10.0.0.15/8") << QByteArray("10.0.0.15") << true;
    QTest::newRow("empty destination") << QByteArray("10.0.0.15") << QByteArray("") << false;
}

void TstTdmIpPlugin::destinationAddressCompared()
{
    QFETCH(QByteArray, own);
    QFETCH(QByteArray, destination);
    QFETCH(bool, warns);
    Rig rig;
    rig.start("2011-05-10");
    auto* warn = rig.plugin->findChild<QLabel*>(QStringLiteral("warn_label"));
    rig.arrive(QStringLiteral("net_iface_0001"), QStringLiteral("ipv4address"), own);
    rig.arrive(QStringLiteral("tdmip_0000"), QStringLiteral("dst_address"), destination);
    QTableWidgetItem* dst0 = table(rig.plugin, "tdmip_setup_table")->item(1, 1);
    QCOMPARE(dst0->foreground().color(), warns ? QColor(Qt::red) : QColor(Qt::black));
    QCOMPARE(warn->text().isEmpty(), !warns);
}

void TstTdmIpPlugin::editorsOnlyWhileConnected()
{
    Rig rig;
    rig.start("2011-05-10");
    QTableWidget* t = table(rig.plugin, "pcm30_setup_table");
    const QModelIndex index = t->model()->index(0, 1);
    QAbstractItemDelegate* d = t->itemDelegateForIndex(index);
    rig.plugin->slotSocketDisconnected(0);
    QVERIFY(!rig.plugin->getStatus());
    QVERIFY(!d->createEditor(t->viewport(), optionFor(t, index), index));
    rig.plugin->slotSocketConnected(0);
    QWidget* editor = d->createEditor(t->viewport(), optionFor(t, index), index);
    QVERIFY(qobject_cast<QComboBox*>(editor));
    delete editor;
}

void TstTdmIpPlugin::editsBecomeWrites()
{
    Rig rig;
    rig.start("2011-05-10");
    QTableWidget* setup = table(rig.plugin, "pcm30_setup_table");
    // "TRANSP" is written as the number 1.
    QVERIFY(editCell(setup, 2, 2, [](QWidget* e) { choose(e, QStringLiteral("TRANSP")); }));
    QCOMPARE(setup->item(2, 2)->text(), QStringLiteral("1"));
    QCOMPARE(rig.writes(QStringLiteral("tdmip_pcm30_0001")), QStringList{QStringLiteral("transp=1")});

    QVERIFY(editCell(setup, 1, 4, [](QWidget* e) { choose(e, QStringLiteral("FAR_LOOP")); }));
    QCOMPARE(rig.writes(QStringLiteral("tdmip_pcm30_0003")), QStringList{QStringLiteral("loop=FAR_LOOP")});

    // "OPTIC" stores "eth1"; a padded value still opens on its label.
    QTableWidget* ch = table(rig.plugin, "tdmip_setup_table");
    rig.arrive(QStringLiteral("tdmip_0000"), QStringLiteral("tdmoe_iface"), QByteArray(" eth1 "));
    QVERIFY(editCell(ch, 2, 1, [](QWidget* e) {
        QCOMPARE(qobject_cast<QComboBox*>(e)->currentText(), QStringLiteral("OPTIC"));
        choose(e, QStringLiteral("CUPRUM"));
    }));
    QCOMPARE(rig.writes(QStringLiteral("tdmip_0000")), QStringList{QStringLiteral("tdmoe_iface=eth0")});

    // Buffer size by the spin box, as a number.
    rig.clearWrites();
    QVERIFY(editCell(ch, 0, 2, [](QWidget* e) {
        auto* s = qobject_cast<QSpinBox*>(e);
        QVERIFY(s);
        QCOMPARE(s->minimum(), 32);
        QCOMPARE(s->maximum(), 1024);
        QCOMPARE(s->singleStep(), 32);
        QVERIFY(s->prefix().isEmpty());
        QVERIFY(s->specialValueText().isEmpty());
        s->setValue(512);
    }));
    QCOMPARE(rig.writes(QStringLiteral("tdmip_0001")), QStringList{QStringLiteral("size_buffer=512")});
    // The destination through the masked line edit, as text.
    QVERIFY(editCell(ch, 1, 3, [](QWidget* e) {
        qobject_cast<QLineEdit*>(e)->setText(QStringLiteral("010.000.000.002"));
    }));
    QCOMPARE(rig.writes(QStringLiteral("tdmip_0002")),
             QStringList{QStringLiteral("dst_address=010.000.000.002")});
    // The TDM status combo is shared by three tables.
    QVERIFY(editCell(ch, 3, 4, [](QWidget* e) { choose(e, QStringLiteral("DISABLE")); }));
    QCOMPARE(rig.writes(QStringLiteral("tdmip_0003")), QStringList{QStringLiteral("status=DISABLE")});
    QVERIFY(editCell(table(rig.plugin, "tdm_setup_table"), 2, 1,
                     [](QWidget* e) { choose(e, QStringLiteral("ENABLE")); }));
    QCOMPARE(rig.writes(QStringLiteral("tdmip_tdm_0000")), QStringList{QStringLiteral("status=ENABLE")});
    // Nothing chosen in a combo box (the cell held no listed value): nothing is written.
    rig.clearWrites();
    QVERIFY(editCell(setup, 0, 1, [](QWidget* e) { qobject_cast<QComboBox*>(e)->setCurrentIndex(-1); }));
    QVERIFY(rig.writes(QStringLiteral("tdmip_pcm30_0000")).isEmpty());

    // Through the view itself, with Return: the status row of each table commits into that table
    // alone, no other view is handed its editor.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("editor that does not belong to this view")));
    rig.clearWrites();
    const QModelIndex status = ch->model()->index(3, 4);
    ch->edit(status);
    QWidget* editor = ch->indexWidget(status);
    QVERIFY(editor);
    choose(editor, QStringLiteral("ENABLE"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(rig.writes(QStringLiteral("tdmip_0003")), QStringList{QStringLiteral("status=ENABLE")});
}

// The destination address typed with the keys: a cleared cell writes nothing, a bad address gets
// its rule and is not written, a good one is.
void TstTdmIpPlugin::typedAddressIsChecked_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("writes");
    QTest::newRow("cleared") << "" << false << QStringList{};
    QTest::newRow("all nines") << "999999999999" << true << QStringList{};
    QTest::newRow("octet 256") << "10.0.0.256" << true << QStringList{};
    QTest::newRow("good") << "10.0.0.2" << false << QStringList{QStringLiteral("dst_address=10.0.0.2")};
}

void TstTdmIpPlugin::typedAddressIsChecked()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QFETCH(QStringList, writes);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Rig rig;
    // The page's own catalogue, as the client runs it.
    QTranslator* own = rig.plugin->findChild<QTranslator*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(own);
    QCoreApplication::installTranslator(own);
    rig.start("2011-05-10");
    rig.plugin->resize(1200, 900);
    rig.plugin->show();
    QTableWidget* ch = table(rig.plugin, "tdmip_setup_table");
    rig.arrive(QStringLiteral("tdmip_0002"), QStringLiteral("dst_address"), QByteArray("10.0.0.1"));
    rig.clearWrites();
    const QModelIndex index = ch->model()->index(1, 3);
    ch->setCurrentIndex(index);
    ch->edit(index);
    auto* edit = qobject_cast<QLineEdit*>(ch->indexWidget(index));
    QVERIFY(edit);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    edit->home(false);
    QTest::keyClicks(edit, typed);
    BoxCatcher boxes;
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();
    if (refused) {
        QTRY_COMPARE(boxes.texts.size(), 1);
        QCOMPARE(boxes.texts.first(),
                 QStringLiteral("Адрес назначения: введите IPv4-адрес — четыре числа от 0 до 255 через точку."));
    }
    QCOMPARE(rig.writes(QStringLiteral("tdmip_0002")), writes);
    if (writes.isEmpty())
        QCOMPARE(ch->item(1, 3)->text(), QStringLiteral("10.0.0.1"));
    QCOMPARE(boxes.texts.size(), refused ? 1 : 0);
    QCoreApplication::removeTranslator(own);
    QLocale::setDefault(QLocale::c());
}

void TstTdmIpPlugin::pllSourceFansOut()
{
    Rig rig;
    rig.start("2011-05-10");
    QTableWidget* t = table(rig.plugin, "pll_setup_table");
    QVERIFY(editCell(t, 0, 1, [](QWidget* e) { choose(e, QStringLiteral("TDMIP")); }));
    QCOMPARE(rig.writes(QStringLiteral("tdmip_pll_0000")),
             (QStringList{QStringLiteral("source1=TDMIP_1"), QStringLiteral("source1=TDMIP_1"),
                          QStringLiteral("source2=TDMIP_2"), QStringLiteral("source3=TDMIP_3"),
                          QStringLiteral("source4=TDMIP_4")}));
    rig.clearWrites();
    QVERIFY(editCell(t, 2, 1, [](QWidget* e) { choose(e, QStringLiteral("OFF")); }));
    QCOMPARE(rig.writes(QStringLiteral("tdmip_pll_0000")), QStringList{QStringLiteral("source3=OFF")});
    rig.clearWrites();
    QVERIFY(editCell(t, 4, 1, [](QWidget* e) {
        auto* s = qobject_cast<QSpinBox*>(e);
        QCOMPARE(s->minimum(), 4);
        QCOMPARE(s->maximum(), 4);
    }));
    QCOMPARE(rig.writes(QStringLiteral("tdmip_pll_0000")), QStringList{QStringLiteral("cnt_src=4")});
}

void TstTdmIpPlugin::unboundCellWritesNothing()
{
    // Only channels 0 and 1 exist: the cells of channels 2 and 3 carry no binding and must not be
    // taken for device index 0.
    Rig rig(false);
    rig.add(QStringLiteral("board"), 0);
    rig.add(QStringLiteral("tdmip"), 0);
    rig.add(QStringLiteral("tdmip"), 1);
    rig.start("2011-05-10");
    QVERIFY(rig.plugin->broker()->m_mapAdapters.contains(QStringLiteral("tdmip_0000")));
    QTableWidget* ch = table(rig.plugin, "tdmip_setup_table");
    QVERIFY(editCell(ch, 3, 3, [](QWidget* e) { choose(e, QStringLiteral("DISABLE")); }));
    for (Device* d : rig.db()->deviceList())
        QVERIFY2(!d || !d->m_pWriteItems, qPrintable(d->getName()));
    QVERIFY(editCell(ch, 3, 2, [](QWidget* e) { choose(e, QStringLiteral("DISABLE")); }));
    QCOMPARE(rig.writes(QStringLiteral("tdmip_0001")), QStringList{QStringLiteral("status=DISABLE")});
}

void TstTdmIpPlugin::saveButtonNeedsConnection()
{
    Rig rig;
    rig.start("2011-05-10");
    // The engine itself is not connected, whatever the page was told.
    QTest::mouseClick(rig.plugin->findChild<QPushButton*>(QStringLiteral("pbSaveConfig")), Qt::LeftButton);
    QVERIFY(rig.writes(QStringLiteral("tdmip_board_0000")).isEmpty());
}

void TstTdmIpPlugin::delegates()
{
    int on = 1;
    using Pairs = QList<QPair<QLatin1String, QString>>;
    QTableWidget t(1, 2);
    t.setItem(0, 1, new QTableWidgetItem(QStringLiteral("eth0 ")));
    const QModelIndex index = t.model()->index(0, 1);
    for (bool simplified : {false, true}) {
        TdmIpComboBoxDelegate combo(Pairs{{QLatin1String("eth0"), QStringLiteral("CUPRUM")},
                                          {QLatin1String("eth1"), QStringLiteral("OPTIC")}},
                                    &on);
        combo.setIfDoSimplified(simplified);
        QCOMPARE(combo.valueIndex(QStringLiteral("eth0 ")), simplified ? 0 : -1);
        QWidget* e = combo.createEditor(t.viewport(), optionFor(&t, index), index);
        combo.setEditorData(e, index);
        QCOMPARE(qobject_cast<QComboBox*>(e)->currentIndex(), simplified ? 0 : -1);
        QSignalSpy spy(&combo, &kit::ComboBoxDelegate::dataChanged);
        qobject_cast<QComboBox*>(e)->setCurrentIndex(1);
        combo.setModelData(e, t.model(), index);
        QCOMPARE(t.item(0, 1)->text(), QStringLiteral("eth1"));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(1).toInt(), 0);
        QCOMPARE(spy.at(0).at(2).toInt(), 1);
        delete e;
        t.item(0, 1)->setText(QStringLiteral("eth0 "));
    }
    // A line edit with labels: a typed label is written as its value, other text as typed.
    TdmIpLineEditDelegate line(
        Pairs{{QLatin1String("0"), QStringLiteral("NORMAL")}, {QLatin1String("1"), QStringLiteral("ALARM")}},
        &on);
    t.item(0, 1)->setText(QStringLiteral("1"));
    auto* edit = qobject_cast<QLineEdit*>(line.createEditor(t.viewport(), optionFor(&t, index), index));
    QVERIFY(edit);
    line.setEditorData(edit, index);
    QCOMPARE(edit->text(), QStringLiteral("ALARM"));
    line.setModelData(edit, t.model(), index);
    QCOMPARE(t.item(0, 1)->text(), QStringLiteral("1"));
    edit->setText(QStringLiteral("alarm"));
    line.setModelData(edit, t.model(), index);
    QCOMPARE(t.item(0, 1)->text(), QStringLiteral("alarm"));
    delete edit;
    // The flag closes every editor.
    on = 0;
    QVERIFY(!line.createEditor(t.viewport(), optionFor(&t, index), index));
}

void TstTdmIpPlugin::statusColours()
{
    Rig rig;
    rig.start("2011-05-10");
    rig.plugin->resize(833, 780);
    QTableWidget* t = table(rig.plugin, "pcm30_table");
    rig.arrive(QStringLiteral("tdmip_pcm30_0000"), QStringLiteral("nvp"), 1);
    rig.arrive(QStringLiteral("tdmip_pcm30_0000"), QStringLiteral("pcs"), 0);
    rig.arrive(QStringLiteral("tdmip_pcm30_0000"), QStringLiteral("aus"), 7);
    QVERIFY(paintsColour(t, 0, 1, Qt::red));
    QVERIFY(!paintsColour(t, 0, 1, Qt::darkGreen));
    QVERIFY(paintsColour(t, 1, 1, Qt::darkGreen));
    QVERIFY(!paintsColour(t, 2, 1, Qt::red));
    QVERIFY(!paintsColour(t, 2, 1, Qt::darkGreen));
    auto* d = qobject_cast<TdmIpLineEditDelegate*>(t->itemDelegate());
    QVERIFY(d);
    QCOMPARE(d->labels(), (QStringList{QStringLiteral("NORMAL"), QStringLiteral("ALARM")}));
    // "Cur pll source" shows the label of its value.
    auto* cur = qobject_cast<TdmIpLineEditDelegate*>(table(rig.plugin, "pll_table")->itemDelegateForRow(0));
    QVERIFY(cur);
    QCOMPARE(cur->labels().at(cur->values().indexOf(QStringLiteral("PCM30_3"))), QStringLiteral("PCM30"));
    // The three status rows offer the same choice, each table through a delegate of its own.
    auto* status =
        qobject_cast<TdmIpComboBoxDelegate*>(table(rig.plugin, "pcm30_setup_table")->itemDelegateForRow(3));
    auto* tdmStatus = qobject_cast<TdmIpComboBoxDelegate*>(table(rig.plugin, "tdm_setup_table")->itemDelegateForRow(2));
    QVERIFY(status && tdmStatus);
    QVERIFY(status != tdmStatus);
    QCOMPARE(status->labels(), tdmStatus->labels());
}

void TstTdmIpPlugin::counterDelegate()
{
    int on = 1;
    QTableWidget t(1, 3);
    t.setItem(0, 1, new QTableWidgetItem(QStringLiteral("eth1")));
    t.setItem(0, 2, new QTableWidgetItem(QStringLiteral("eth1")));
    ParamCore listed;
    listed.type = Vexo::ASCIIZ;
    listed.readBytes = "eth0 eth1";
    auto* d = new CounterLineEditDelegate(&on, &t);
    d->addParamCore(&listed); // column 1 only
    t.setItemDelegate(d);
    QVERIFY(paintsColour(&t, 0, 1, Qt::red));
    QVERIFY(!paintsColour(&t, 0, 2, Qt::red));
}

void TstTdmIpPlugin::disconnectDropsAdapters()
{
    Rig rig;
    rig.start("2011-05-10");
    rig.arrive(QStringLiteral("tdmip_pcm30_0000"), QStringLiteral("coding"), QByteArray("AMI"));
    QVERIFY(!rig.plugin->broker()->m_mapAdapters.isEmpty());
    QVERIFY(!rig.dev(QStringLiteral("tdmip_pcm30_0000"))->m_vAutoReadParams.isEmpty());
    rig.plugin->slotSocketDisconnected(0);
    QVERIFY(!rig.plugin->getStatus());
    QVERIFY(!rig.plugin->fwDate().isValid());
    QVERIFY(rig.plugin->broker()->m_mapAdapters.isEmpty());
    QVERIFY(rig.plugin->broker()->m_listAdapters.isEmpty());
    QVERIFY(rig.plugin->broker()->findChildren<Adapter*>().isEmpty());
    QVERIFY(rig.dev(QStringLiteral("tdmip_pcm30_0000"))->m_vAutoReadParams.isEmpty());
    // The cells keep their values; later values go nowhere.
    rig.arrive(QStringLiteral("tdmip_pcm30_0000"), QStringLiteral("coding"), QByteArray("HDB3"));
    QCOMPARE(cell(rig.plugin, "pcm30_setup_table", 0, 1), QStringLiteral("AMI"));
    rig.plugin->slotAboutToDeviceDelete(QStringLiteral("tdmip_pcm30_0000"));
    QCOMPARE(cell(rig.plugin, "pcm30_setup_table", 0, 1), QStringLiteral("AMI"));
}

namespace
{
// Every value of the 21 parameters arrives once; skip names one to leave out.
void arriveAll(Rig& rig, const QString& skip = QString())
{
    const QString pll = QStringLiteral("tdmip_pll_0000");
    for (const char* p : {"source1", "source2", "source3", "source4"})
        if (skip != QLatin1String(p))
            rig.arrive(pll, QLatin1String(p), QByteArray("PCM30_1"));
    rig.arrive(pll, QStringLiteral("cnt_src"), 4);
    for (int tag = 0; tag < 4; ++tag) {
        const QString e1 = QStringLiteral("tdmip_pcm30_000%1").arg(tag);
        rig.arrive(e1, QStringLiteral("coding"), QByteArray(tag == 2 ? "AMI" : "HDB3"));
        rig.arrive(e1, QStringLiteral("loop"), QByteArray("NO_LOOP"));
        rig.arrive(e1, QStringLiteral("transp"), quint32(tag & 1));
        rig.arrive(e1, QStringLiteral("status"), QByteArray("ENABLE"));
        rig.arrive(QStringLiteral("tdmip_000%1").arg(tag), QStringLiteral("status"), QByteArray("DISABLE"));
    }
}

QStringList describe(const QList<Action*>& actions)
{
    QStringList out;
    for (const Action* a : actions)
        out << QStringLiteral("%1 %2/%3 %4=%5")
                   .arg(a->device->className, a->condition->tag, a->condition->btag, a->param->name,
                        a->param->value);
    return out;
}
} // namespace

void TstTdmIpPlugin::saveConfigCollectsSets()
{
    Rig rig;
    rig.start("2011-05-10");
    QSignalSpy spy(rig.plugin->m_pMessager, &TerminalMessager::signalConfigReady);
    rig.plugin->querySaveConfig(rig.engine);
    arriveAll(rig);
    QCOMPARE(spy.size(), 1);
    const QList<Action*> actions = spy.at(0).at(0).value<QList<Action*>>();
    const QStringList text = describe(actions);
    QCOMPARE(text.size(), 25);
    QCOMPARE(text.at(0), QStringLiteral("tdmip_pll 0/0 source1=PCM30_1"));
    QCOMPARE(text.at(4), QStringLiteral("tdmip_pll 0/0 cnt_src=4"));
    QCOMPARE(text.at(5 + 2 * 4), QStringLiteral("tdmip_pcm30 2/0 coding=AMI"));
    QCOMPARE(text.at(5 + 1 * 4 + 2), QStringLiteral("tdmip_pcm30 1/0 transp=1"));
    QCOMPARE(text.at(24), QStringLiteral("tdmip 3/0 status=DISABLE"));
    for (const Action* a : actions) {
        QCOMPARE(a->condition->type, int(ConditionHelper::DeviceTag));
        QCOMPARE(a->param->execute, int(ParamHelper::Plain));
    }
    qDeleteAll(actions);
    // The answer object is gone after the next event-loop turn; later values give no second list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!rig.plugin->findChild<SaveConfig*>());
    arriveAll(rig);
    QCOMPARE(spy.size(), 1);
}

void TstTdmIpPlugin::saveConfigCountsRepeatedArrival()
{
    Rig rig;
    rig.start("2011-05-10");
    QSignalSpy spy(rig.plugin->m_pMessager, &TerminalMessager::signalConfigReady);
    rig.plugin->querySaveConfig(rig.engine);
    const QString pll = QStringLiteral("tdmip_pll_0000");
    // source1 arrives twice before its set is whole: it has still arrived.
    rig.arrive(pll, QStringLiteral("source1"), QByteArray("OFF"));
    rig.arrive(pll, QStringLiteral("source1"), QByteArray("TDMIP_1"));
    arriveAll(rig, QStringLiteral("source1"));
    QCOMPARE(spy.size(), 1);
    const QList<Action*> actions = spy.at(0).at(0).value<QList<Action*>>();
    QCOMPARE(describe(actions).at(0), QStringLiteral("tdmip_pll 0/0 source1=TDMIP_1"));
    qDeleteAll(actions);
}

// A board that never gives every value still gets its answer, made of the values that came, with
// one log line; the answer object goes.
void TstTdmIpPlugin::saveConfigAnswersInTime_data()
{
    QTest::addColumn<bool>("oldNumbering"); // E1 lines and channels under tags 1 to 4
    QTest::addColumn<bool>("pllArrives");
    QTest::addColumn<int>("actions");
    QTest::addColumn<QString>("missing");
    // The lines that did not come are named as the board numbers them.
    QTest::newRow("old numbering") << true << true << 5 << "tdmip_pcm30_0004";
    QTest::newRow("nothing comes") << false << false << 0 << "tdmip_pll_0000";
    QTest::newRow("only the PLL comes") << false << true << 5 << "tdmip_0003";
}

void TstTdmIpPlugin::saveConfigAnswersInTime()
{
    QFETCH(bool, oldNumbering);
    QFETCH(bool, pllArrives);
    QFETCH(int, actions);
    QFETCH(QString, missing);
    Rig rig(false);
    for (const auto& d : kBoardDevices) {
        const QString cls = QLatin1String(d[0]);
        const bool shifted = oldNumbering && (cls == QLatin1String("tdmip_pcm30") || cls == QLatin1String("tdmip"));
        rig.add(cls, QByteArray(d[1]).toInt() + (shifted ? 1 : 0), QByteArray(d[2]).toInt());
    }
    const int old = SaveConfig::answerTimeout();
    SaveConfig::setAnswerTimeout(0);
    QSignalSpy spy(rig.plugin->m_pMessager, &TerminalMessager::signalConfigReady);
    rig.plugin->querySaveConfig(rig.engine);
    SaveConfig::setAnswerTimeout(old);
    if (pllArrives)
        for (const char* p : {"source1", "source2", "source3", "source4"})
            rig.arrive(QStringLiteral("tdmip_pll_0000"), QLatin1String(p), QByteArray("OFF"));
    if (pllArrives)
        rig.arrive(QStringLiteral("tdmip_pll_0000"), QStringLiteral("cnt_src"), 2);
    QCOMPARE(spy.size(), 0);
    for (int i = 0; i < 10 && spy.isEmpty(); ++i)
        QCoreApplication::processEvents();
    QCOMPARE(spy.size(), 1);
    const QList<Action*> got = spy.at(0).at(0).value<QList<Action*>>();
    QCOMPARE(got.size(), actions);
    qDeleteAll(got);
    const QStringList lines = rig.log.texts('w');
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(missing), qPrintable(lines.first()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!rig.plugin->findChild<SaveConfig*>());
    // Later values give no second answer.
    if (pllArrives)
        rig.arrive(QStringLiteral("tdmip_pll_0000"), QStringLiteral("cnt_src"), 3);
    QCoreApplication::processEvents();
    QCOMPARE(spy.size(), 1);
}

void TstTdmIpPlugin::saveConfigObjectsDoNotCountEachOther()
{
    // Two terminals on two boards: the first board's values alone complete only its own answer.
    Rig rig;
    rig.start("2011-05-10");
    Engine other(nullptr);
    other.setTickInterval(0);
    TdmIpPlugin* second = static_cast<TdmIpPlugin*>(rig.prototype.cloneTerminal(&rig.console));
    second->assignEngine(&other);
    QSignalSpy first(rig.plugin->m_pMessager, &TerminalMessager::signalConfigReady);
    QSignalSpy spy2(second->m_pMessager, &TerminalMessager::signalConfigReady);
    second->querySaveConfig(&other); // waits for a board without these devices
    rig.plugin->querySaveConfig(rig.engine);
    rig.plugin->querySaveConfig(rig.engine);
    arriveAll(rig);
    QCOMPARE(spy2.size(), 0);
    // Both answers of the first terminal are whole, each built once.
    QCOMPARE(first.size(), 2);
    for (const QList<QVariant>& args : first) {
        const QList<Action*> actions = args.at(0).value<QList<Action*>>();
        QCOMPARE(actions.size(), 25);
        qDeleteAll(actions);
    }
    delete second;
}

QTEST_MAIN(TstTdmIpPlugin)
#include "tst_tdmipplugin.moc"
