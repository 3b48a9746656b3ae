#include "board_plugin.h"
#include "writecheck.h"
#include "utils.h"

#include "firmwareheader.h"
#include "inputcheck.h"
#include "messagebox.h"

#include "adapter.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "enginebroker.h"
#include "logview_plugin.h"
#include "paramcore.h"
#include "saveconfig.h"
#include "abstractlog.h"
#include "share.h"
#include "terminalmessager.h"
#include "usercapabilities.h"
#include "kitcatalogue.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpacerItem>
#include <QTimeZone>
#include <QTimerEvent>
#include <QToolBox>
#include <QTranslator>
#include <QVBoxLayout>

namespace board
{

const QString BoardPlugin::devName = QStringLiteral("board_0000");
const QString BoardPlugin::className = QStringLiteral("board");
const char* const BoardPlugin::defaultMacPrefix = "00:1A:7E:";

namespace
{

struct ParamEntry {
    const char* name;
    int tag;
};

// Tags 0..11 have has-read handling; 12 and 13 are written only. `reboot` takes a tag no
// handler knows, so answers that another reader causes stay out of the page.
const ParamEntry kParams[BoardPlugin::P_COUNT] = {
    {"type", 0},          {"fwversion", 1},        {"build", 2},
    {"fwupdatestate", 4}, {"specadminpasswd", 13}, {"mac0", 5},
    {"mac1", 6},          {"uptime", 7},           {"datetime", 8},
    {"timezone", 9},      {"ntpserver", 10},       {"snmptrapservers", 11},
    {"resetconfigs", 12}, {"reboot", 100},         {"firmware", 3},
};

const BoardPlugin::ParamSlot kReReadParams[BoardPlugin::R_COUNT] = {
    BoardPlugin::P_MAC0,     BoardPlugin::P_MAC1,      BoardPlugin::P_DATETIME,
    BoardPlugin::P_TIMEZONE, BoardPlugin::P_NTPSERVER, BoardPlugin::P_SNMPTRAPSERVERS,
};

const char* const kTimeZones[] = {
    QT_TRANSLATE_NOOP("board::BoardPlugin", "Kaliningrad Time UTC+2 (MSK-1)"),
    QT_TRANSLATE_NOOP("board::BoardPlugin", "Moscow Time UTC+3"),
    QT_TRANSLATE_NOOP("board::BoardPlugin", "Yekaterinburg Time UTC+5 (MSK+2)"),
    QT_TRANSLATE_NOOP("board::BoardPlugin", "Omsk (Novosibirsk) Time UTC+6 (MSK+3)"),
    QT_TRANSLATE_NOOP("board::BoardPlugin", "Krasnoyarsk Time UTC+7 (MSK+4)"),
    QT_TRANSLATE_NOOP("board::BoardPlugin", "Irkutsk Time UTC+8 (MSK+5)"),
    QT_TRANSLATE_NOOP("board::BoardPlugin", "Yakutsk Time UTC+9 (MSK+6)"),
    QT_TRANSLATE_NOOP("board::BoardPlugin", "Vladivostok Time UTC+10 (MSK+7)"),
    QT_TRANSLATE_NOOP("board::BoardPlugin", "Magadan Time UTC+11 (MSK+8)"),
};

// A node text up to the first zero byte, in the node's code page.
QString nodeText(const QByteArray& bytes)
{
    return utils::asciizToText(bytes);
}

// The board keeps the service password as printable ASCII of at most this many characters.
const int kMaxPasswordLength = 64;

void setReadOnlyLook(QLineEdit* edit)
{
    edit->setReadOnly(true);
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Window));
    edit->setPalette(pal);
}

QFrame* vLine()
{
    QFrame* line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Raised);
    return line;
}

template <typename L> L* tightLayout(L* layout)
{
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    return layout;
}

} // namespace

BoardPlugin::BoardPlugin(QWidget* parent) : QWidget(parent)
{
    m_devClassesList << className;
    m_sName = tr("Система");
    m_iNumPage = 5;
    m_pWidget = this;
    for (int& i : agentIndex)
        i = -1;
    for (int& t : reReadTimer)
        t = 0;
    m_pTranslator = new QTranslator(this);
    if (m_pTranslator->load(QStringLiteral(":/i18n/translations/vexo_board_plugin_ru")))
        QCoreApplication::installTranslator(m_pTranslator);
    kit::installCatalogue();
}

BoardPlugin::~BoardPlugin()
{
    // The prototype may outlive the application object when the library is unloaded late.
    if (m_pTranslator && QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_pTranslator);
}

ITerminal* BoardPlugin::cloneTerminal(QWidget* parent)
{
    BoardPlugin* clone = new BoardPlugin;
    clone->setParent(parent);
    clone->m_sAbsolutePath = m_sAbsolutePath;
    return clone;
}

void BoardPlugin::init()
{
    NodeAttr* node = share::engineBox ? share::engineBox->getNodeAttr(m_iNodeAttrKey) : nullptr;
    if (!node && m_pEngine)
        node = m_pEngine->nodeAttr();
    broker = new EngineBroker(node, this);
    createGui();
    devicePresent = m_pDeviceDb && m_pDeviceDb->findDevice(devName);
    connected = m_pEngine && m_pEngine->isConnected();
    firmwareCheckState = 0;
    timeZoneKnown = false;
    checkReady();
    checkForCapability();

    if (m_pUserCapabilities)
        connect(m_pUserCapabilities, &UserCapabilities::signalChangeCurrentUser, this,
                &BoardPlugin::checkForCapability);
    if (m_pEngine) {
        connect(m_pEngine, &Engine::signalSocketConnected, this, &BoardPlugin::slotSocketConnected);
        connect(m_pEngine, &Engine::signalSocketDisconnected, this, &BoardPlugin::slotSocketDisconnected);
    }
    if (m_pDeviceDb) {
        connect(m_pDeviceDb, &DeviceDb::signalDeviceAppended, this, &BoardPlugin::slotDeviceAppended);
        connect(m_pDeviceDb, &DeviceDb::signalAboutToDeviceDelete, this,
                &BoardPlugin::slotAboutToDeviceDelete);
        connect(m_pDeviceDb, &DeviceDb::signalNotifyFileTransfer, this, &BoardPlugin::slotNotifyFileTransfer);
    }
}

void BoardPlugin::querySaveConfig(Engine* engine)
{
    SaveConfig* save = new SaveConfig(engine, this);
    save->requestSave();
}

int BoardPlugin::timeZoneIndexToValue(int index)
{
    return index == 0 || index == 1 ? index - 1 : index;
}

int BoardPlugin::timeZoneValueToIndex(int value)
{
    // The list has no item for +1: showing Moscow for it would let Set write 0 unasked.
    if (value == 1)
        return -1;
    return value == -1 || value == 0 ? value + 1 : value;
}

QString BoardPlugin::uptimeText(quint32 v)
{
    return tr("%1 d. %2 h. %3 min.").arg(v / 86400).arg((v % 86400) / 3600).arg((v % 3600) / 60);
}

// ---------------------------------------------------------------- page

void BoardPlugin::createGui()
{
    QVBoxLayout* mainLayout = tightLayout(new QVBoxLayout(this));
    toolBox = new QToolBox(this);
    mainLayout->addWidget(toolBox);

    QWidget* page = new QWidget;
    QGridLayout* grid = tightLayout(new QGridLayout(page));

    grid->addWidget(createFirmwareGroup(), 0, 0, 2, 1);
    createLoadFirmwareGroup();
    grid->addWidget(loadFirmwareGroup, 0, 1, 2, 1);

    passwdGroup = new QGroupBox(tr("Specadmin password setup"));
    QGridLayout* pg = tightLayout(new QGridLayout(passwdGroup));
    pg->addWidget(new QLabel(tr("New password")), 0, 0);
    pg->addWidget(new QLabel(tr("New password (repeat)")), 1, 0);
    passwdEdit = new QLineEdit;
    passwdEdit->setEchoMode(QLineEdit::Password);
    passwdRepeatEdit = new QLineEdit;
    passwdRepeatEdit->setEchoMode(QLineEdit::Password);
    pg->addWidget(passwdEdit, 0, 1);
    pg->addWidget(passwdRepeatEdit, 1, 1);
    passwdButton = new QPushButton(tr("Change"));
    pg->addWidget(passwdButton, 1, 2);
    connect(passwdButton, &QPushButton::clicked, this, &BoardPlugin::slotSetPasswd);
    grid->addWidget(passwdGroup, 2, 0, 1, 2);

    const QFont courier(QStringLiteral("Courier New"), 9);
    auto macGroup = [&](QLineEdit*& edit, QPushButton*& button) {
        QGroupBox* box = new QGroupBox(tr("Mac-address"));
        QHBoxLayout* row = tightLayout(new QHBoxLayout(box));
        edit = new QLineEdit;
        edit->setInputMask(QStringLiteral("HH:HH:HH:HH:HH:HH"));
        edit->setText(QString::fromLatin1(defaultMacPrefix));
        edit->setFont(courier);
        button = new QPushButton(tr("Change"));
        row->addWidget(edit);
        row->addWidget(button);
        return box;
    };
    grid->addWidget(macGroup(mac0Edit, mac0Button), 3, 0, 1, 2);
    grid->addWidget(macGroup(mac1Edit, mac1Button), 4, 0, 1, 2);
    connect(mac0Button, &QPushButton::clicked, this, &BoardPlugin::slotSetMacAddress0);
    connect(mac1Button, &QPushButton::clicked, this, &BoardPlugin::slotSetMacAddress1);

    QGroupBox* dtGroup = new QGroupBox(tr("Date/Time"));
    QGridLayout* dg = tightLayout(new QGridLayout(dtGroup));
    dg->addWidget(new QLabel(tr("Date & Time")), 0, 0);
    dg->addWidget(new QLabel(tr("Time Zone")), 1, 0);
    dg->addWidget(new QLabel(tr("Ntp Server")), 2, 0);
    dg->addWidget(vLine(), 0, 1, 3, 1);
    dateTimeEdit = new QDateTimeEdit(QDateTime::fromSecsSinceEpoch(0).toLocalTime());
    dg->addWidget(dateTimeEdit, 0, 2, 1, 2);
    syncCheckBox = new QCheckBox(tr("Sync with the system time"));
    dg->addWidget(syncCheckBox, 0, 4, Qt::AlignRight);
    dateTimeButton = new QPushButton(tr("Set"));
    dg->addWidget(dateTimeButton, 0, 5);
    timeZoneCombo = new QComboBox;
    for (const char* zone : kTimeZones)
        timeZoneCombo->addItem(tr(zone));
    dg->addWidget(timeZoneCombo, 1, 2, 1, 3);
    timeZoneButton = new QPushButton(tr("Set"));
    dg->addWidget(timeZoneButton, 1, 5);
    ntpEdit = new QLineEdit;
    ntpEdit->setFont(courier);
    const QString octet = QStringLiteral("([0-9]{1,2}|1[0-9]{1,2}|2[0-4][0-9]|25[0-5])");
    const QString dot = QStringLiteral("\\.");
    ntpEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(octet + dot + octet + dot + octet + dot + octet), ntpEdit));
    dg->addWidget(ntpEdit, 2, 2, 1, 3);
    ntpButton = new QPushButton(tr("Set"));
    dg->addWidget(ntpButton, 2, 5);
    dg->setColumnStretch(2, 2);
    dg->setColumnStretch(3, 2);
    connect(syncCheckBox, &QCheckBox::toggled, this, &BoardPlugin::slotCheckBoxSync);
    connect(dateTimeButton, &QPushButton::clicked, this, &BoardPlugin::slotSetDateTime);
    connect(timeZoneButton, &QPushButton::clicked, this, &BoardPlugin::slotSetTimeZone);
    connect(ntpButton, &QPushButton::clicked, this, &BoardPlugin::slotSetNtpServer);
    grid->addWidget(dtGroup, 5, 0, 2, 2);

    QGroupBox* trapGroup = new QGroupBox(tr("Snmp Trap Servers"));
    QHBoxLayout* tr_ = tightLayout(new QHBoxLayout(trapGroup));
    trapEdit = new QLineEdit;
    trapButton = new QPushButton(tr("Change"));
    tr_->addWidget(trapEdit);
    tr_->addWidget(trapButton);
    connect(trapButton, &QPushButton::clicked, this, &BoardPlugin::slotSetSnmpTrapServers);
    grid->addWidget(trapGroup, 7, 0, 1, 2);

    QGroupBox* sysGroup = new QGroupBox(tr("System"));
    QHBoxLayout* sr = tightLayout(new QHBoxLayout(sysGroup));
    sr->addWidget(new QLabel(tr("Uptime")));
    uptimeEdit = new QLineEdit(uptimeText(0));
    setReadOnlyLook(uptimeEdit);
    sr->addWidget(uptimeEdit);
    rebootButton = new QPushButton(tr("Reboot Board"));
    resetButton = new QPushButton(tr("Reset configuration"));
    sr->addWidget(rebootButton);
    sr->addWidget(resetButton);
    connect(rebootButton, &QPushButton::clicked, this, &BoardPlugin::slotReboot);
    connect(resetButton, &QPushButton::clicked, this, &BoardPlugin::slotResetConf);
    grid->addWidget(sysGroup, 8, 0, 1, 2);

    statusLabel = new QLabel;
    statusLabel->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    statusLabel->hide();
    grid->addWidget(statusLabel, 9, 0, 1, 2);
    grid->addItem(new QSpacerItem(15, 15, QSizePolicy::Preferred, QSizePolicy::Expanding), 10, 0);

    toolBox->addItem(page, tr("parameters"));
    logView = new LogView(m_pEngine, m_pDeviceDb, m_iTerminalIndex, toolBox);
    toolBox->addItem(logView, tr("log view"));
    logView->setSearchEditColor(Qt::white);
}

QGroupBox* BoardPlugin::createFirmwareGroup()
{
    QGroupBox* box = new QGroupBox(tr("Firmware Information"));
    QGridLayout* g = tightLayout(new QGridLayout(box));
    g->addWidget(new QLabel(tr("Firmware Type")), 0, 0);
    g->addWidget(new QLabel(tr("Firmware Version")), 1, 0);
    g->addWidget(new QLabel(tr("Release Date")), 2, 0);
    g->addWidget(vLine(), 0, 1, 3, 1);
    QLineEdit** edits[] = {&fwTypeEdit, &fwVersionEdit, &fwBuildEdit};
    for (int i = 0; i < 3; ++i) {
        *edits[i] = new QLineEdit(tr("UNDEFINED"));
        setReadOnlyLook(*edits[i]);
        g->addWidget(*edits[i], i, 2);
    }
    return box;
}

void BoardPlugin::createLoadFirmwareGroup()
{
    loadFirmwareGroup = new QGroupBox(tr("Load Firmware"));
    QGridLayout* g = tightLayout(new QGridLayout(loadFirmwareGroup));
    firmwarePathEdit = new QLineEdit;
    g->addWidget(firmwarePathEdit, 0, 0, 1, 4);
    pathButton = new QPushButton(QStringLiteral("..."));
    g->addWidget(pathButton, 0, 4);
    g->addWidget(new QLabel(tr("Firmware Type")), 1, 0);
    g->addWidget(new QLabel(tr("Firmware Version")), 2, 0);
    g->addWidget(vLine(), 1, 1, 2, 1);
    fileTypeEdit = new QLineEdit;
    setReadOnlyLook(fileTypeEdit);
    g->addWidget(fileTypeEdit, 1, 2, 1, 2);
    fileVersionEdit = new QLineEdit;
    setReadOnlyLook(fileVersionEdit);
    g->addWidget(fileVersionEdit, 2, 2, 1, 2);
    fileStateIcon = new QLabel;
    fileStateIcon->setAlignment(Qt::AlignCenter);
    g->addWidget(fileStateIcon, 1, 4, 2, 1);
    updateButton = new QPushButton(tr("Update"));
    updateButton->setEnabled(false);
    updateButton->setFocusPolicy(Qt::NoFocus);
    g->addWidget(updateButton, 4, 2, 1, 2);
    uploadProgress = new QProgressBar;
    uploadProgress->setRange(0, 100);
    uploadProgress->hide();
    g->addWidget(uploadProgress, 4, 4, Qt::AlignHCenter);
    g->setColumnStretch(2, 3);
    g->setColumnStretch(3, 3);
    connect(firmwarePathEdit, &QLineEdit::textChanged, this, &BoardPlugin::slotTextChanged);
    connect(pathButton, &QPushButton::clicked, this, &BoardPlugin::slotSetPath);
    connect(updateButton, &QPushButton::clicked, this, &BoardPlugin::slotLoadFirmware);
}

void BoardPlugin::resetGui()
{
    setEnabled(true);
    if (!statusLabel)
        return;
    if (uploadCut) {
        statusLabel->setText(tr("The connection was lost: the firmware upload was interrupted"));
        statusLabel->show();
    } else {
        statusLabel->hide();
    }
    fwTypeEdit->setText(tr("UNDEFINED"));
    fwVersionEdit->setText(tr("UNDEFINED"));
    fwBuildEdit->setText(tr("UNDEFINED"));
    mac0Edit->setText(QString::fromLatin1(defaultMacPrefix));
    mac1Edit->setText(QString::fromLatin1(defaultMacPrefix));
    dateTimeEdit->setDateTime(QDateTime::fromSecsSinceEpoch(0).toLocalTime());
    ntpEdit->clear();
    trapEdit->clear();
    updateButton->setEnabled(true);
    uploadProgress->hide();
}

bool BoardPlugin::granted() const
{
    return m_pUserCapabilities && m_pUserCapabilities->checkForCapability(QStringLiteral("board_management"));
}

void BoardPlugin::checkForCapability()
{
    if (!loadFirmwareGroup)
        return;
    const bool on = granted();
    QWidget* gated[] = {loadFirmwareGroup, passwdGroup, mac0Button, mac1Button,   dateTimeButton,
                        timeZoneButton,    ntpButton,   trapButton, rebootButton, resetButton};
    for (QWidget* w : gated)
        w->setEnabled(on);
}

void BoardPlugin::gotoLogPage()
{
    if (toolBox)
        toolBox->setCurrentIndex(1);
}

void BoardPlugin::gotoMainPage()
{
    if (toolBox)
        toolBox->setCurrentIndex(0);
}

// ---------------------------------------------------------------- attach and detach

void BoardPlugin::checkReady()
{
    Device* device = m_pDeviceDb ? m_pDeviceDb->findDevice(devName) : nullptr;
    devicePresent = device != nullptr;
    if (connected && device) {
        // One adapter and one connection per page, however the attach was triggered.
        if (adapter)
            detach();
        adapter = device->createAdapter(broker);
        broker->addAdapter(adapter);
        connect(device, &Device::signalParamHasRead, this, &BoardPlugin::slotParamHasRead,
                Qt::UniqueConnection);
        completeAdapter();
        readRequest();
    } else {
        detach();
    }
}

void BoardPlugin::detach()
{
    if (!adapter)
        return;
    if (m_pDeviceDb)
        if (Device* device = m_pDeviceDb->findDevice(adapter->deviceName()))
            disconnect(device, &Device::signalParamHasRead, this, &BoardPlugin::slotParamHasRead);
    // The broker does not own it but keeps its address: take it out before deleting.
    if (broker) {
        broker->takeAdapterByDeviceName(adapter->deviceName());
        broker->clearAdapterInList(adapter);
    }
    delete adapter;
    adapter = nullptr;
}

void BoardPlugin::completeAdapter()
{
    for (int i = 0; i < P_COUNT; ++i)
        agentIndex[i] = m_pDeviceDb->completeAgent(adapter, QString::fromLatin1(kParams[i].name),
                                                   kParams[i].tag, nullptr);
    const ParamCore* fw = m_pDeviceDb->getParamCore(adapter, agentIndex[P_FIRMWARE]);
    if (fw && fw->type == Vexo::BYTE_ARRAY)
        adapter->setAutoreadPeriod(agentIndex[P_FIRMWARE], 10);
}

void BoardPlugin::readRequest()
{
    const ParamSlot reads[] = {P_TYPE,   P_FWVERSION, P_BUILD,    P_MAC0,      P_MAC1,
                               P_UPTIME, P_DATETIME,  P_TIMEZONE, P_NTPSERVER, P_SNMPTRAPSERVERS};
    for (ParamSlot s : reads)
        m_pDeviceDb->readQuery(adapter, agentIndex[s], 1, false);
    const ParamSlot auto30[] = {P_TYPE,     P_FWVERSION, P_BUILD,           P_MAC0,    P_MAC1,
                                P_TIMEZONE, P_NTPSERVER, P_SNMPTRAPSERVERS, P_DATETIME};
    for (ParamSlot s : auto30)
        adapter->setAutoreadPeriod(agentIndex[s], 30);
    adapter->setAutoreadPeriod(agentIndex[P_UPTIME], 60);
}

void BoardPlugin::slotSocketConnected(int)
{
    connected = true;
    checkReady();
}

void BoardPlugin::slotSocketDisconnected(int)
{
    connected = false;
    // The watchdog counts the upload's uptime answers: the next session's answers are not its.
    uptimeWatchdog = -1;
    checkReady();
    // The file went with the connection: the page says so instead of looking like a finished
    // update, also after the engine has connected again and made the devices anew.
    if (uploading) {
        uploading = false;
        uploadCut = true;
    }
    resetGui();
}

void BoardPlugin::slotDeviceAppended(QString sClassName, int iTag, int iBaseTag)
{
    if (sClassName == className && iTag == 0 && iBaseTag == 0)
        checkReady();
}

void BoardPlugin::slotAboutToDeviceDelete(QString sDevName)
{
    if (sDevName != devName)
        return;
    slotSocketDisconnected(0);
    checkReady();
}

// ---------------------------------------------------------------- answers

void BoardPlugin::slotParamHasRead(int iParamIndex, int, int, const ParamCore* pcore)
{
    if (!adapter || !pcore || !statusLabel)
        return;
    const QByteArray bytes = pcore->readBytes;
    const quint32 v = pcore->readValue;
    bool ok = false;
    const int tag = adapter->getAgentTag(iParamIndex, &ok);
    if (!ok)
        return;
    switch (tag) {
    case 0:
        fwTypeEdit->setText(nodeText(bytes));
        break;
    case 1:
        fwVersionEdit->setText(nodeText(bytes));
        break;
    case 2:
        fwBuildEdit->setText(nodeText(bytes));
        break;
    case 3:
        if (!uploadCut && !bytes.isEmpty() && bytes.at(0) == '1')
            statusLabel->setText(tr("Waiting while updating firmware"));
        break;
    case 4:
        updateAnswered = true;
        adapter->setAutoreadPeriod(agentIndex[P_FWUPDATESTATE], 5);
        if (bytes.size() > 1) {
            if (!uploadCut) {
                statusLabel->setText(nodeText(bytes));
                statusLabel->show();
            }
            setEnabled(false);
        }
        break;
    case 5:
        mac0Edit->setText(nodeText(bytes));
        break;
    case 6:
        mac1Edit->setText(nodeText(bytes));
        break;
    case 7:
        if (uptimeWatchdog >= 0) {
            const int before = uptimeWatchdog++;
            if (before >= 5 && !updateAnswered) {
                setEnabled(false);
                uptimeWatchdog = -1;
            }
        }
        uptimeEdit->setText(uptimeText(v));
        break;
    case 8:
        if (timeZoneKnown) {
            dateTimeEdit->setDateTime(
                QDateTime::fromSecsSinceEpoch(qint64(v), QTimeZone::utc()).toLocalTime());
        } else {
            m_pDeviceDb->readQuery(adapter, agentIndex[P_TIMEZONE], 1, false);
            m_pDeviceDb->readQuery(adapter, agentIndex[P_DATETIME], 1, false);
        }
        break;
    case 9: {
        timeZoneKnown = true;
        const int index = timeZoneValueToIndex(int(v));
        timeZoneCombo->setCurrentIndex(index >= 0 && index < timeZoneCombo->count() ? index : -1);
        break;
    }
    case 10:
        ntpEdit->setText(nodeText(bytes));
        break;
    case 11:
        trapEdit->setText(nodeText(bytes));
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- settings

void BoardPlugin::startReRead(ReReadSlot slot)
{
    reReadTimer[slot] = startTimer(reReadDelayMs);
}

void BoardPlugin::timerEvent(QTimerEvent* event)
{
    const int id = event->timerId();
    for (int i = 0; i < R_COUNT; ++i) {
        if (reReadTimer[i] == id) {
            reReadTimer[i] = 0;
            if (adapter && m_pDeviceDb)
                m_pDeviceDb->readQuery(adapter, agentIndex[kReReadParams[i]], 1, false);
            break;
        }
    }
    killTimer(id);
}

bool BoardPlugin::canWrite(ParamSlot slot)
{
    if (adapter)
        return true;
    // Without the board (disconnected, or no such device) the button is told, not ignored.
    const QString param = QString::fromLatin1(kParams[slot].name);
    if (kit::WriteCheck::hostTakes(m_pEngine, devName, param))
        kit::WriteCheck::told(false, devName, param);
    return false;
}

void BoardPlugin::writeBytes(ParamSlot slot, const QByteArray& bytes)
{
    kit::WriteCheck::told(m_pDeviceDb->writeQuery(adapter, agentIndex[slot], bytes, QString(), false),
                          adapter, agentIndex[slot]);
}

bool BoardPlugin::writeText(ParamSlot slot, const QString& text)
{
    const QString refusal = utils::asciizRefusal(text);
    if (!refusal.isEmpty()) {
        QMessageBox::critical(this, tr("Error"), refusal, QMessageBox::Ok);
        return false;
    }
    writeBytes(slot, utils::textToAsciiz(text));
    return true;
}

void BoardPlugin::slotSetPasswd()
{
    if (!canWrite(P_SERVICEPASSWD))
        return;
    QMessageBox box;
    // An empty password would open the account to anyone.
    if (passwdEdit->text().isEmpty()) {
        box.setIcon(QMessageBox::Critical);
        box.setText(tr("The password may not be empty."));
        box.setInformativeText(tr("Please, try again."));
        box.exec();
        return;
    }
    if (passwdEdit->text() != passwdRepeatEdit->text()) {
        box.setIcon(QMessageBox::Critical);
        box.setText(tr("Entered passwords do not match!"));
        box.setInformativeText(tr("Please, try again."));
        box.exec();
        return;
    }
    // Any other character would reach the board as "?": every such password would be the same.
    const QString refusal = utils::asciiRefusal(passwdEdit->text(), kMaxPasswordLength);
    if (!refusal.isEmpty()) {
        box.setIcon(QMessageBox::Critical);
        box.setText(refusal);
        box.setInformativeText(tr("Please, try again."));
        box.exec();
        return;
    }
    // The password goes to the node only; it is never logged nor shown. A refused write is
    // reported as a failure, not as a changed password.
    const bool queued = m_pDeviceDb->writeQuery(adapter, agentIndex[P_SERVICEPASSWD],
                                                passwdEdit->text().toLatin1(), QString(), false);
    if (queued) {
        box.setIcon(QMessageBox::Warning);
        box.setText(tr("Password changed successfully."));
        box.setInformativeText(tr("Please, be careful!"));
    } else {
        box.setIcon(QMessageBox::Critical);
        box.setText(tr("Error"));
        box.setInformativeText(tr("Please, try again."));
    }
    box.exec();
}

void BoardPlugin::slotSetMacAddress0()
{
    if (!canWrite(P_MAC0))
        return;
    if (!kit::InputCheck::isMacAddress(mac0Edit->text())) {
        kit::InputCheck::refuse(this, kit::InputCheck::macRule(tr("Mac-address")));
        return;
    }
    if (!writeText(P_MAC0, mac0Edit->text()))
        return;
    startReRead(R_MAC0);
}

void BoardPlugin::slotSetMacAddress1()
{
    if (!canWrite(P_MAC1))
        return;
    if (!kit::InputCheck::isMacAddress(mac1Edit->text())) {
        kit::InputCheck::refuse(this, kit::InputCheck::macRule(tr("Mac-address")));
        return;
    }
    if (!writeText(P_MAC1, mac1Edit->text()))
        return;
    startReRead(R_MAC1);
}

void BoardPlugin::slotSetDateTime()
{
    if (!canWrite(P_DATETIME))
        return;
    kit::WriteCheck::told(m_pDeviceDb->writeQuery(adapter, agentIndex[P_DATETIME],
                                                  quint32(dateTimeEdit->dateTime().toSecsSinceEpoch()),
                                                  false),
                          adapter, agentIndex[P_DATETIME]);
    startReRead(R_DATETIME);
}

void BoardPlugin::slotSetTimeZone()
{
    if (!canWrite(P_TIMEZONE))
        return;
    // With no zone on show there is nothing the operator chose: writing would set Kaliningrad.
    if (timeZoneCombo->currentIndex() < 0) {
        if (share::pLog)
            share::pLog->addWarning(
                tr("[BoardPlugin::slotSetTimeZone] No time zone selected; nothing written"));
        return;
    }
    kit::WriteCheck::told(
        m_pDeviceDb->writeQuery(adapter, agentIndex[P_TIMEZONE],
                                quint32(qint32(timeZoneIndexToValue(timeZoneCombo->currentIndex()))), false),
        adapter, agentIndex[P_TIMEZONE]);
    startReRead(R_TIMEZONE);
}

void BoardPlugin::slotSetNtpServer()
{
    if (!canWrite(P_NTPSERVER))
        return;
    // The validator lets half-typed addresses ("10.0.") stand in the field; they are not sent.
    if (!ntpEdit->hasAcceptableInput() || !kit::InputCheck::parseIPv4(ntpEdit->text())) {
        kit::InputCheck::refuse(this, kit::InputCheck::ipv4Rule(tr("Ntp Server")));
        return;
    }
    if (!writeText(P_NTPSERVER, ntpEdit->text()))
        return;
    startReRead(R_NTPSERVER);
}

void BoardPlugin::slotSetSnmpTrapServers()
{
    if (!canWrite(P_SNMPTRAPSERVERS))
        return;
    if (!kit::InputCheck::isAddressPortList(trapEdit->text())) {
        kit::InputCheck::refuse(this, kit::InputCheck::addressPortListRule(tr("Snmp Trap Servers")));
        return;
    }
    if (!writeText(P_SNMPTRAPSERVERS, trapEdit->text()))
        return;
    startReRead(R_SNMPTRAPSERVERS);
}

void BoardPlugin::slotCheckBoxSync(bool checked)
{
    if (checked)
        dateTimeEdit->setDateTime(QDateTime::currentDateTime());
}

void BoardPlugin::slotReboot()
{
    if (!canWrite(P_REBOOT))
        return;
    if (QMessageBox::question(this, tr("Request for reboot"), tr("Are You sure want to reboot board?"),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    kit::WriteCheck::told(m_pDeviceDb->writeQuery(adapter, agentIndex[P_REBOOT], quint32(1), false), adapter,
                          agentIndex[P_REBOOT]);
}

void BoardPlugin::slotResetConf()
{
    if (!canWrite(P_RESETCONFIGS))
        return;
    if (QMessageBox::question(this, tr("Request for reset config"),
                              tr("Are You sure want to reset config?\nConfig will be reset to default value "
                                 "(including IP-address).\nBoard will be reboot"),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    kit::WriteCheck::told(m_pDeviceDb->writeQuery(adapter, agentIndex[P_RESETCONFIGS], quint32(1), false),
                          adapter, agentIndex[P_RESETCONFIGS]);
}

// ---------------------------------------------------------------- firmware

int BoardPlugin::checkFirmwareHeader(const QString& path, const QString& boardType, QString* type,
                                     QString* version)
{
    const int state = kit::FirmwareHeader::check(path, boardType, type, version);
    if (state == kit::FirmwareHeader::NotFirmware)
        *type = *version = tr("WRONG FIRMWARE");
    else if (state == kit::FirmwareHeader::UnknownVersion)
        *type = *version = tr("UNSUPPORTED FIRMWARE VERSION");
    return state;
}

void BoardPlugin::parsePath(const QString& path)
{
    QString type;
    QString version;
    const int state = checkFirmwareHeader(path, fwTypeEdit->text(), &type, &version);
    if (state < 0)
        return;
    static const char* const icons[] = {nullptr, ":/images/images/critical.png",
                                        ":/images/images/unknown.png", ":/images/images/warning.png",
                                        ":/images/images/apply_48x48_green.png"};
    firmwareCheckState = state;
    fileStateIcon->setPixmap(QPixmap(QString::fromLatin1(icons[state])));
    fileTypeEdit->setText(type);
    fileVersionEdit->setText(version);
}

void BoardPlugin::slotSetPath()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Path To Firmware"), QString(),
                                                      tr("Firmware file (*.dat);;Other (*.*)"), nullptr,
                                                      QFileDialog::ReadOnly);
    if (path.isEmpty())
        return;
    firmwarePathEdit->setText(path);
    parsePath(path);
}

void BoardPlugin::slotTextChanged(QString text)
{
    updateButton->setEnabled(!text.isEmpty());
    firmwareCheckState = 0;
}

void BoardPlugin::slotLoadFirmware()
{
    if (!canWrite(P_FIRMWARE))
        return;
    const QString path = firmwarePathEdit->text();
    // A stale state from an earlier file must not let this one through unchecked.
    firmwareCheckState = 0;
    parsePath(path);
    // A FIFO or a folder is there, but it is no file to upload: said as such, not as missing.
    const QFileInfo info(path);
    if (!info.exists()) {
        kit::showBox(this, QMessageBox::Critical, tr("file not found"), tr("File does not exist"), QMessageBox::Ok);
        return;
    }
    if (!info.isFile()) {
        kit::showBox(this, QMessageBox::Critical, tr("wrong file"),
                     tr("'%1' is not a regular file").arg(QDir::toNativeSeparators(path)), QMessageBox::Ok);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || firmwareCheckState == 0) {
        kit::showBox(this, QMessageBox::Critical, tr("wrong file"), tr("Unable to read file"), QMessageBox::Ok);
        return;
    }
    switch (firmwareCheckState) {
    case 1:
        QMessageBox::critical(this, tr("Error"),
                              tr("This type of firmware is wrong\nOr selected file is not firmware"),
                              QMessageBox::Ok);
        return;
    case 2:
        if (QMessageBox::question(this, tr("Mismatch firmware version"),
                                  tr("Are You sure want to load firmware with other version?"),
                                  QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
        break;
    case 3:
        if (QMessageBox::question(this, tr("Mismatch firmware type"),
                                  tr("Are You sure want to load firmware with other type?"),
                                  QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
        break;
    default:
        break;
    }
    file.close();
    loadedFile = QFileInfo(path);

    const ParamCore* fw = m_pDeviceDb->getParamCore(adapter, agentIndex[P_FIRMWARE]);
    const Vexo::ParamType kind = fw ? fw->type : Vexo::UINT;
    // Each upload starts clean; the page locks, and the watchdog runs, only once the kernel
    // has taken the write.
    updateAnswered = false;
    uptimeWatchdog = -1;
    bool refused = false;
    if (kind == Vexo::BYTE_ARRAY) {
        refused = !m_pDeviceDb->writeQuery(adapter, agentIndex[P_FIRMWARE], QByteArray(), path, false);
        if (!refused) {
            adapter->setAutoreadPeriod(agentIndex[P_FIRMWARE], 10);
            setEnabled(false);
        }
    } else if (kind == Vexo::FILE) {
        refused = !m_pDeviceDb->writeQuery(adapter, agentIndex[P_FIRMWARE], path, false);
        if (!refused) {
            updateButton->setEnabled(false);
            m_pDeviceDb->readQuery(adapter, agentIndex[P_FWUPDATESTATE], 1, false);
            m_pDeviceDb->readQuery(adapter, agentIndex[P_UPTIME], 5, false);
            uptimeWatchdog = 0;
        }
    }
    // A new upload's progress starts from nothing, not from the last one's end.
    uploadProgress->setValue(0);
    uploading = !refused;
    if (refused) {
        loadedFile = QFileInfo();
        QMessageBox::critical(this, tr("Error"), tr("The firmware could not be sent to the board"),
                              QMessageBox::Ok);
        return;
    }
    uploadCut = false;
    statusLabel->setText(tr("Waiting, loading firmware to the board in process"));
    statusLabel->show();
}

void BoardPlugin::slotNotifyFileTransfer(QString sFileName, qint64 iFileSize)
{
    if (!uploadProgress || loadedFile.filePath().isEmpty())
        return;
    const QFileInfo now(loadedFile.absoluteFilePath());
    if (!now.exists() || now.fileName() != sFileName)
        return;
    const qint64 size = now.size();
    // An empty file would divide by zero; there is nothing to measure against.
    if (size <= 0)
        return;
    uploadProgress->show();
    uploadProgress->setValue(int(qBound<qint64>(qint64(0), iFileSize * 100 / size, qint64(100))));
    if (iFileSize >= size)
        uploading = false;
}

} // namespace board
