#include "zorauplugin.h"

#include "adapter.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "enginebroker.h"
#include "functor.h"
#include "kcolorbutton.h"
#include "messagebox.h"
#include "qled.h"
#include "saveconfig.h"
#include "share.h"
#include "terminalmessager.h"
#include "usercapabilities.h"
#include "kitcatalogue.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBox>
#include <QTranslator>

namespace zorau
{

ZorAuPlugin::ZorAuPlugin()
    : QWidget(nullptr), firmwareCheckState(0), broker(nullptr), boardCombo(nullptr), dpButton(nullptr),
      resetConfigButton(nullptr), toolBox(nullptr), fwVersionLabel(nullptr), releaseDateLabel(nullptr),
      uptimeLabel(nullptr), rebootButton(nullptr), logPathEdit(nullptr), logBrowseButton(nullptr),
      logReadButton(nullptr), loadFirmwareGroup(nullptr), flashAllCheck(nullptr), firmwarePathEdit(nullptr),
      firmwareBrowseButton(nullptr), fileTypeLabel(nullptr), fileVersionLabel(nullptr), updateButton(nullptr),
      fileStateIcon(nullptr), uploadProgress(nullptr), uploadStatusLabel(nullptr), fwSendState(0),
      fwUpdateMask(0), logRequested(false)
{
    for (int p = 0; p < AkPortCount; ++p) {
        for (int b = 0; b < BoardCount; ++b)
            akLed[p][b] = nullptr;
        hookStateLabel[p] = measuringLabel[p] = nullptr;
        measureButton[p] = nullptr;
        voltageFrame[p] = insulationFrame[p] = phoneFrame[p] = nullptr;
        for (QLabel*& l : voltageLabel[p])
            l = nullptr;
        for (QLabel*& l : insulationLabel[p])
            l = nullptr;
        for (QLabel*& l : phoneLabel[p])
            l = nullptr;
    }
    for (int r = 0; r < EthPortCount; ++r) {
        for (int b = 0; b < BoardCount; ++b)
            ethLed[r][b] = nullptr;
        linkStateLabel[r] = ifaceStateLabel[r] = nullptr;
        ethDisableButton[r] = nullptr;
    }

    m_devClassesList << QStringLiteral("zor_au_port_ak") << QStringLiteral("zor_au_port_eth")
                     << QStringLiteral("dolk") << QStringLiteral("board");
    m_sName = tr("ЗОР АУ");
    m_iNumPage = 3;
    m_pWidget = this;

    dolkParamNames << QStringLiteral("switch") << QStringLiteral("dsl") << QStringLiteral("line")
                   << QStringLiteral("leakage") << QStringLiteral("short_circuit")
                   << QStringLiteral("overheat") << QStringLiteral("overcurrent");
    for (int& m : dolkMasks)
        m = 0;

    QTranslator* translator = new QTranslator(this);
    if (translator->load(QStringLiteral(":/i18n/translations/vexo_zorau_plugin_ru")))
        QCoreApplication::installTranslator(translator);
    kit::installCatalogue();
}

ZorAuPlugin::~ZorAuPlugin()
{
    // The adapters point into the records, which go before the QWidget base deletes its children.
    if (m_pDeviceDb)
        m_pDeviceDb->disconnect(this);
    delete broker;
    broker = nullptr;
}

ITerminal* ZorAuPlugin::cloneTerminal(QWidget* parent)
{
    ZorAuPlugin* clone = new ZorAuPlugin;
    if (parent)
        clone->setParent(parent);
    clone->m_sAbsolutePath = m_sAbsolutePath;
    return clone;
}

DeviceDb* ZorAuPlugin::db() const
{
    return m_pDeviceDb.data();
}

int ZorAuPlugin::currentBoard() const
{
    return boardCombo ? boardCombo->currentIndex() : -1;
}

void ZorAuPlugin::init()
{
    NodeAttr* node = share::engineBox ? share::engineBox->getNodeAttr(m_iNodeAttrKey) : nullptr;
    delete broker;
    broker = new EngineBroker(node, this);

    for (int b = 0; b < BoardCount; ++b) {
        for (auto& port : ethPorts)
            port[b].clear_data();
        for (auto& slot : ifaces)
            slot[b].clear_data();
        for (auto& port : akPorts)
            port[b].clear_data();
        boards[b].clear_data();
    }

    createGui();
    findDeviceFromDb();

    if (DeviceDb* d = db()) {
        connect(d, &DeviceDb::signalDeviceAppended, this, &ZorAuPlugin::slotDeviceAppended,
                Qt::UniqueConnection);
        connect(d, &DeviceDb::signalAboutToDeviceDelete, this, &ZorAuPlugin::slotAboutToDeviceDelete,
                Qt::UniqueConnection);
        connect(d, &DeviceDb::signalNotifyFileTransfer, this, &ZorAuPlugin::slotNotifyFileTransfer,
                Qt::UniqueConnection);
        connect(d, &DeviceDb::signalError, this,
                [this](int dev, int prm, DbEntity::NotifyMessage msg) { slotReadRefused(dev, prm, int(msg)); });
    }
    if (Engine* e = getEngine()) {
        connect(e, &Engine::signalSocketConnected, this, &ZorAuPlugin::slotSocketConnected,
                Qt::UniqueConnection);
        connect(e, &Engine::signalSocketDisconnected, this, &ZorAuPlugin::slotSocketDisconnected,
                Qt::UniqueConnection);
    }
    if (m_pUserCapabilities)
        connect(m_pUserCapabilities, &UserCapabilities::signalChangeCurrentUser, this,
                &ZorAuPlugin::checkForCapability, Qt::UniqueConnection);

    pageChanged(1);
    checkForCapability();
}

void ZorAuPlugin::message(int srcTerminalIndex, int code, const QString& msg)
{
    Q_UNUSED(srcTerminalIndex);
    if (code != 0 || !boardCombo)
        return;
    bool ok = false;
    const int number = msg.trimmed().toInt(&ok, 10);
    // The node view sends only non-negative numbers; anything else selects the first board.
    const int board = ok && number >= 0 ? number % BoardCount : 0;
    boardCombo->setCurrentIndex(board);
}

void ZorAuPlugin::slotLinkClicked(int num)
{
    if (boardCombo && num >= 0)
        boardCombo->setCurrentIndex(num % BoardCount);
}

void ZorAuPlugin::slotToggleGroupParameters(int currentIndex)
{
    pageChanged(currentIndex);
}

void ZorAuPlugin::slotSocketConnected(int key)
{
    Q_UNUSED(key);
}

void ZorAuPlugin::slotSocketDisconnected(int key)
{
    Q_UNUSED(key);
    // The log's answer can no longer come: said now, and a later answer opens no save.
    if (logRequested)
        logFailed(tr("The connection was lost."));
    for (int b = 0; b < BoardCount; ++b) {
        for (auto& port : ethPorts)
            port[b].clear_data();
        for (auto& slot : ifaces)
            slot[b].clear_data();
        // eth0 and nas3 have no slot of their own, but the next session must find them anew too.
        ifaceEth0[b].clear_data();
        ifaceNas3[b].clear_data();
        for (auto& port : akPorts)
            port[b].clear_data();
        boards[b].clear_data();
    }
    for (int& m : dolkMasks)
        m = 0;
    if (dpButton)
        dpButton->setColor(Qt::darkGray);
    resetGui();
    // The shown board's fields still hold what the cleared records said.
    const int shown = currentBoard();
    updateFirmwareFields(shown);
    updateEthPortFields(shown);
    updateAkPortFields(shown);

    if (broker) {
        // Every adapter the broker ever held is its child, also those of removed devices.
        const QList<Adapter*> adapters =
            broker->findChildren<Adapter*>(QString(), Qt::FindDirectChildrenOnly);
        broker->m_listAdapters.clear();
        broker->m_mapAdapters.clear();
        qDeleteAll(adapters);
    }
    checkForCapability();
}

void ZorAuPlugin::resetState()
{
    // Pending steps and adapters point into the records: they go first.
    qDeleteAll(findChildren<Functor*>(QString(), Qt::FindDirectChildrenOnly));
    NodeAttr* node = share::engineBox ? share::engineBox->getNodeAttr(m_iNodeAttrKey) : nullptr;
    delete broker;
    broker = new EngineBroker(node, this);
    for (int b = 0; b < BoardCount; ++b) {
        boards[b] = ZorAuBoard();
        for (auto& port : ethPorts)
            port[b] = ZorAuPortEth();
        for (auto& slot : ifaces)
            slot[b] = ZorAuPortIface();
        ifaceEth0[b] = ZorAuPortIface();
        ifaceNas3[b] = ZorAuPortIface();
        for (auto& port : akPorts)
            port[b] = ZorAuPortAk();
    }
    for (int& m : dolkMasks)
        m = 0;
    firmwareCheckState = 0;
    firmwareFile = QFileInfo();
    fwSendState = 0;
    fwUpdateMask = 0;
    logRequested = false;
    logReceiptSerial = 0;
    ethBusy = dpBusy = false;
    for (bool& busy : measureBusy)
        busy = false;
    m_fieldKinds.clear();
    m_emptyNameReads.clear();
    m_warnedFields.clear();
    if (!boardCombo)
        return;

    // The widgets as createGui leaves them.
    setEnabled(true);
    for (auto& row : akLed)
        for (auto* led : row)
            setLed(led, Qt::gray);
    for (auto& row : ethLed)
        for (auto* led : row)
            setLed(led, Qt::gray);
    dpButton->setColor(Qt::darkGray);
    boardCombo->setCurrentIndex(0);
    toolBox->setCurrentIndex(0);
    logPathEdit->clear();
    flashAllCheck->setChecked(false);
    firmwarePathEdit->clear();
    updateButton->setEnabled(false);
    fileTypeLabel->clear();
    fileVersionLabel->clear();
    fileStateIcon->clear();
    fileStateIcon->setProperty("iconPath", QVariant());
    uploadProgress->reset();
    uploadProgress->hide();
    uploadStatusLabel->clear();
    uploadStatusLabel->hide();
    for (QLabel* label : measuringLabel)
        label->hide();
    // As init does.
    pageChanged(1);
    checkForCapability();
}

bool ZorAuPlugin::granted(const char* key) const
{
    return m_pUserCapabilities && m_pUserCapabilities->checkForCapability(QLatin1String(key));
}

void ZorAuPlugin::checkForCapability()
{
    if (!boardCombo)
        return;
    dpButton->setEnabled(!dpBusy && granted("zorau_dolk_line_switch"));
    // Commands to the board on show need the board to be there.
    const int shown = currentBoard();
    const bool present = shown >= 0 && shown < BoardCount && boards[shown].present;
    const bool eth = present && !ethBusy && granted("zorau_eth_management");
    for (QPushButton* button : ethDisableButton)
        button->setEnabled(eth);
    const bool measure = present && granted("zorau_ak_measure");
    for (int p = 0; p < AkPortCount; ++p)
        measureButton[p]->setEnabled(measure && !measureBusy[p]);
    if (granted("zroau_board_management")) {
        if (fwUpdateMask == 0)
            loadFirmwareGroup->setEnabled(true);
        resetConfigButton->setEnabled(present);
        rebootButton->setEnabled(present);
    } else {
        loadFirmwareGroup->setEnabled(false);
        resetConfigButton->setEnabled(false);
        rebootButton->setEnabled(false);
    }
}

void ZorAuPlugin::setLed(kit::QLed* led, const QColor& color)
{
    // 80 LEDs on every value: repaint only those that change.
    if (led && led->color() != color)
        led->setColor(color);
}

void ZorAuPlugin::updateLeds()
{
    if (!boardCombo)
        return;
    for (int b = 0; b < BoardCount; ++b) {
        for (int r = 0; r < EthPortCount; ++r) {
            const int p = (r + 2) % EthPortCount;
            const ZorAuPortEth& port = ethPorts[p][b];
            QColor color;
            if (r == 0 && !ifaceNas3[b].present) {
                color = port.present ? QColor(Qt::black) : QColor(Qt::darkGray);
            } else {
                const int d = ifaces[r][b].opDisabled;
                const int k = port.ethLink;
                if (d == 1)
                    color = Qt::black;
                else if (k == 0 && d != -1)
                    color = Qt::green;
                else if (d != -1 && k != -1)
                    color = Qt::yellow;
                else
                    color = port.present ? QColor(Qt::white) : QColor(Qt::darkGray);
            }
            setLed(ethLed[r][b], color);
        }
        for (int p = 0; p < AkPortCount; ++p) {
            ZorAuPortAk& ak = akPorts[p][b];
            switch (ak.state) {
            case 3:
                setLed(akLed[p][b],
                       ak.phoneFound == 1 || ak.hookOffSeen == 1 ? QColor(Qt::green) : QColor(Qt::black));
                break;
            case -2:
                setLed(akLed[p][b], Qt::darkGray);
                break;
            case -1:
                setLed(akLed[p][b], Qt::white);
                break;
            default:
                if (ak.phoneFound != -1) {
                    setLed(akLed[p][b], Qt::yellow);
                    ak.hookOffSeen = 1;
                }
                break;
            }
        }
    }
}

void ZorAuPlugin::resetGui()
{
    if (!boardCombo)
        return;
    setEnabled(true);
    uploadStatusLabel->hide();
    firmwarePathEdit->setText(QString());
    fileTypeLabel->setText(tr("UNDEF"));
    fileVersionLabel->setText(tr("UNDEF"));
    uploadProgress->hide();
    loadFirmwareGroup->setEnabled(true);
    fwUpdateMask = 0;
    for (QLabel* label : linkStateLabel)
        label->setText(tr("UNDEF"));
    for (auto& row : akLed)
        for (kit::QLed* led : row)
            setLed(led, Qt::darkGray);
    for (auto& row : ethLed)
        for (kit::QLed* led : row)
            setLed(led, Qt::darkGray);
    checkForCapability();
}

void ZorAuPlugin::querySaveConfig(Engine* engine)
{
    SaveConfig* save = new SaveConfig(engine, this);
    save->requestSave();
}

void ZorAuPlugin::defer(int ms, void (ZorAuPlugin::*member)(int, int), int first, int second)
{
    Functor* functor = new Functor(this, member, first, second);
    if (m_deferHook) {
        QPointer<Functor> guard(functor);
        m_deferHook(ms, [guard] {
            if (guard)
                guard->singleSlot();
        });
        return;
    }
    QTimer::singleShot(ms, functor, &Functor::singleSlot);
}

void ZorAuPlugin::deferCall(int ms, void (ZorAuPlugin::*member)())
{
    if (m_deferHook) {
        QPointer<ZorAuPlugin> guard(this);
        m_deferHook(ms, [guard, member] {
            if (guard)
                (guard.data()->*member)();
        });
        return;
    }
    QTimer::singleShot(ms, this, member);
}

QMessageBox::StandardButton ZorAuPlugin::prompt(QMessageBox::Icon icon, const QString& title,
                                                const QString& text, QMessageBox::StandardButtons buttons)
{
    if (m_promptHook)
        return m_promptHook(icon, title, text, buttons);
    return kit::showBox(this, icon, title, text, buttons);
}

} // namespace zorau
