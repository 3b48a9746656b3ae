// Page layout, field refresh, the remote-power switch and the subscriber-port measurements.
#include "zorauplugin.h"
#include "writecheck.h"

#include "bitframe.h"
#include "devicedb.h"
#include "kcolorbutton.h"
#include "qled.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolBox>
#include <QVBoxLayout>

namespace zorau
{

namespace
{

QLabel* valueField(QWidget* parent)
{
    QLabel* label = new QLabel(parent);
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    label->setFixedHeight(20);
    return label;
}

QPushButton* fixedButton(const QString& text, QWidget* parent)
{
    QPushButton* button = new QPushButton(text, parent);
    button->setFixedHeight(20);
    return button;
}

QSpacerItem* gap()
{
    return new QSpacerItem(5, 10, QSizePolicy::Minimum, QSizePolicy::Fixed);
}

kit::QLed* makeLed(int number, QWidget* parent)
{
    kit::QLed* led = new kit::QLed(number, parent);
    led->setColor(Qt::gray);
    led->setValue(false);
    led->setFixedSize(15, 15);
    return led;
}

} // namespace

void ZorAuPlugin::createGui()
{
    if (boardCombo)
        return;

    // LED strip: a legend, then one column per board.
    QHBoxLayout* strip = new QHBoxLayout;
    strip->setSpacing(3);
    strip->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Preferred));
    {
        QGroupBox* legend = new QGroupBox(this);
        QVBoxLayout* v = new QVBoxLayout(legend);
        v->setSpacing(2);
        v->setContentsMargins(2, 2, 2, 2);
        v->addWidget(new QLabel(tr("num"), legend));
        v->addWidget(new QLabel(tr("eth"), legend));
        v->addItem(gap());
        v->addWidget(new QLabel(tr("ak"), legend));
        v->addWidget(new QLabel(tr("eth"), legend));
        v->addItem(gap());
        v->addWidget(new QLabel(tr("ak"), legend));
        v->addWidget(new QLabel(tr("eth"), legend));
        strip->addWidget(legend);
    }
    for (int b = 0; b < BoardCount; ++b) {
        QGroupBox* column = new QGroupBox(this);
        column->setStyleSheet(QStringLiteral("background-color: #BBCCFF;"));
        QVBoxLayout* v = new QVBoxLayout(column);
        v->setSpacing(2);
        v->setContentsMargins(2, 2, 2, 2);
        QLabel* number = new QLabel(QString::number(b + 1), column);
        number->setAlignment(Qt::AlignCenter);
        v->addWidget(number);
        ethLed[0][b] = makeLed(b, column);
        v->addWidget(ethLed[0][b]);
        v->addItem(gap());
        akLed[0][b] = makeLed(b, column);
        v->addWidget(akLed[0][b]);
        ethLed[1][b] = makeLed(b, column);
        v->addWidget(ethLed[1][b]);
        v->addItem(gap());
        akLed[1][b] = makeLed(16 + b, column);
        v->addWidget(akLed[1][b]);
        ethLed[2][b] = makeLed(16 + b, column);
        v->addWidget(ethLed[2][b]);
        strip->addWidget(column);
        for (kit::QLed* led : {ethLed[0][b], akLed[0][b], ethLed[1][b], akLed[1][b], ethLed[2][b]})
            connect(led, &kit::QLed::linkClicked, this, &ZorAuPlugin::slotLinkClicked);
    }
    strip->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Preferred));

    // Top row.
    QHBoxLayout* top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("#au"), this));
    boardCombo = new QComboBox(this);
    for (int b = 1; b <= BoardCount; ++b)
        boardCombo->addItem(QString::number(b));
    boardCombo->setMaxVisibleItems(16);
    boardCombo->setMinimumWidth(70);
    boardCombo->setFixedHeight(20);
    top->addWidget(boardCombo);
    QLabel* dpLabel = new QLabel(tr("On/Off DP"), this);
    top->addWidget(dpLabel);
    dpButton = new kit::KColorButton(Qt::darkGray, Qt::darkGray, this);
    dpButton->setFixedHeight(20);
    dpButton->setFocusPolicy(Qt::NoFocus);
    dpButton->setStatusTip(tr("On/off DP. Indicator DP."));
    dpLabel->setBuddy(dpButton);
    top->addWidget(dpButton);
    top->addItem(new QSpacerItem(5, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    resetConfigButton = new QPushButton(tr("Reset config"), this);
    top->addWidget(resetConfigButton);

    // Tool box page 0: the subscriber ports.
    toolBox = new QToolBox(this);
    toolBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QGroupBox* akGroup = new QGroupBox(toolBox);
    akGroup->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QGridLayout* akGrid = new QGridLayout(akGroup);
    akGrid->setSpacing(4);
    for (int p = 0; p < AkPortCount; ++p) {
        const int r = 4 * p;
        QHBoxLayout* left = new QHBoxLayout;
        QLabel* stateText = new QLabel(tr("Port %1 AK State:").arg(p), akGroup);
        stateText->setFixedHeight(20);
        left->addWidget(stateText);
        hookStateLabel[p] = new QLabel(akGroup);
        hookStateLabel[p]->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
        hookStateLabel[p]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        hookStateLabel[p]->setFixedHeight(20);
        left->addWidget(hookStateLabel[p]);
        akGrid->addLayout(left, r, 0);

        QHBoxLayout* right = new QHBoxLayout;
        right->addStretch();
        measuringLabel[p] = new QLabel(tr("Loading ..."), akGroup);
        measuringLabel[p]->setFixedHeight(20);
        measuringLabel[p]->hide();
        right->addWidget(measuringLabel[p]);
        measureButton[p] = new QPushButton(tr("Measure"), akGroup);
        measureButton[p]->setFixedHeight(20);
        measureButton[p]->setObjectName(QString::number(p));
        right->addWidget(measureButton[p]);
        akGrid->addLayout(right, r, 1);
        connect(measureButton[p], &QPushButton::clicked, this, &ZorAuPlugin::slotStartMeasure);

        auto panel = [akGroup](const QString& title, int height, QLabel** lines, int count) {
            kit::BitFrame* frame = new kit::BitFrame(title, 1, 8, true, akGroup);
            frame->setFixedHeight(height);
            QVBoxLayout* v = new QVBoxLayout(frame);
            v->setContentsMargins(4, 24, 4, 4);
            for (int i = 0; i < count; ++i) {
                lines[i] = new QLabel(frame);
                lines[i]->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
                v->addWidget(lines[i]);
            }
            return frame;
        };
        voltageFrame[p] = panel(tr("Direct voltage measurement"), 174, voltageLabel[p], 6);
        insulationFrame[p] = panel(tr("Insulation resistance measurement"), 100, insulationLabel[p], 3);
        phoneFrame[p] = panel(tr("Pick up the phone defining"), 70, phoneLabel[p], 2);
        akGrid->addWidget(voltageFrame[p], r + 1, 0, 2, 1);
        akGrid->addWidget(insulationFrame[p], r + 1, 1);
        akGrid->addWidget(phoneFrame[p], r + 2, 1);
    }
    QFrame* line = new QFrame(akGroup);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setLineWidth(2);
    line->setMidLineWidth(1);
    akGrid->addWidget(line, 3, 0, 1, 2);
    toolBox->addItem(akGroup, tr("Pork AK State And Measurements"));

    // Tool box page 1: Ethernet links and firmware.
    QWidget* page1 = new QWidget(toolBox);
    page1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QGridLayout* grid = new QGridLayout(page1);

    QGroupBox* fwGroup = new QGroupBox(tr("Firmware Information"), page1);
    QGridLayout* fwGrid = new QGridLayout(fwGroup);
    fwGrid->addWidget(new QLabel(tr("Firmware Version"), fwGroup), 0, 0);
    fwVersionLabel = valueField(fwGroup);
    fwGrid->addWidget(fwVersionLabel, 0, 2, 1, 2);
    fwGrid->addWidget(new QLabel(tr("Release Date"), fwGroup), 1, 0);
    releaseDateLabel = valueField(fwGroup);
    fwGrid->addWidget(releaseDateLabel, 1, 2, 1, 2);
    fwGrid->addWidget(new QLabel(tr("Uptime"), fwGroup), 2, 0);
    uptimeLabel = valueField(fwGroup);
    uptimeLabel->setText(tr("%1 d. %2 h. %3 min.").arg(0).arg(0).arg(0));
    fwGrid->addWidget(uptimeLabel, 2, 2);
    rebootButton = fixedButton(tr("Reboot Board"), fwGroup);
    fwGrid->addWidget(rebootButton, 2, 3);
    grid->addWidget(fwGroup, 0, 0);

    QGroupBox* ethGroup = new QGroupBox(tr("Ethernet Link State"), page1);
    QGridLayout* ethGrid = new QGridLayout(ethGroup);
    ethGrid->setColumnStretch(1, 2);
    for (int j = 0; j < 3; ++j) {
        QLabel* portText = new QLabel(tr("Port %1:").arg(j), ethGroup);
        portText->setFixedHeight(20);
        ethGrid->addWidget(portText, j, 0);
        linkStateLabel[j] = valueField(ethGroup);
        ethGrid->addWidget(linkStateLabel[j], j, 1);
        ifaceStateLabel[j] = valueField(ethGroup);
        ethGrid->addWidget(ifaceStateLabel[j], j, 2);
        ethDisableButton[j] = fixedButton(tr("Disable/Enable"), ethGroup);
        ethGrid->addWidget(ethDisableButton[j], j, 3);
    }
    grid->addWidget(ethGroup, 0, 1);

    QGroupBox* logGroup = new QGroupBox(tr("Read logs"), page1);
    QHBoxLayout* logRow = new QHBoxLayout(logGroup);
    logPathEdit = new QLineEdit(logGroup);
    logPathEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    logPathEdit->setFixedHeight(20);
    logRow->addWidget(logPathEdit);
    logBrowseButton = fixedButton(QStringLiteral("..."), logGroup);
    logRow->addWidget(logBrowseButton);
    logReadButton = fixedButton(tr("Read"), logGroup);
    logRow->addWidget(logReadButton);
    grid->addWidget(logGroup, 1, 0, 1, 2);

    loadFirmwareGroup = new QGroupBox(tr("Load Firmware"), page1);
    QGridLayout* lf = new QGridLayout(loadFirmwareGroup);
    lf->setColumnStretch(1, 3);
    lf->setColumnStretch(2, 3);
    flashAllCheck = new QCheckBox(tr("Flash all"), loadFirmwareGroup);
    flashAllCheck->setChecked(false);
    lf->addWidget(flashAllCheck, 0, 0);
    firmwarePathEdit = new QLineEdit(loadFirmwareGroup);
    lf->addWidget(firmwarePathEdit, 0, 1, 1, 2);
    firmwareBrowseButton = fixedButton(QStringLiteral("..."), loadFirmwareGroup);
    lf->addWidget(firmwareBrowseButton, 0, 4);
    lf->addWidget(new QLabel(tr("Firmware Type"), loadFirmwareGroup), 1, 0);
    fileTypeLabel = valueField(loadFirmwareGroup);
    lf->addWidget(fileTypeLabel, 1, 1, 1, 2);
    fileStateIcon = new QLabel(loadFirmwareGroup);
    fileStateIcon->setAlignment(Qt::AlignCenter);
    lf->addWidget(fileStateIcon, 1, 4, 2, 1, Qt::AlignCenter);
    lf->addWidget(new QLabel(tr("Firmware Version"), loadFirmwareGroup), 2, 0);
    fileVersionLabel = valueField(loadFirmwareGroup);
    lf->addWidget(fileVersionLabel, 2, 1, 1, 2);
    updateButton = fixedButton(tr("Update"), loadFirmwareGroup);
    updateButton->setEnabled(false);
    updateButton->setFocusPolicy(Qt::NoFocus);
    lf->addWidget(updateButton, 3, 1, 1, 2);
    uploadProgress = new QProgressBar(loadFirmwareGroup);
    uploadProgress->hide();
    lf->addWidget(uploadProgress, 3, 4, Qt::AlignHCenter);
    uploadStatusLabel = new QLabel(loadFirmwareGroup);
    uploadStatusLabel->hide();
    lf->addWidget(uploadStatusLabel, 4, 1, 1, 2, Qt::AlignHCenter | Qt::AlignTop);
    grid->addWidget(loadFirmwareGroup, 2, 0, 1, 2);
    grid->setRowStretch(3, 10);
    toolBox->addItem(page1, tr("Ethernet Links And Firmware Information"));
    toolBox->setCurrentIndex(0);

    QVBoxLayout* main = new QVBoxLayout(this);
    main->addLayout(strip);
    main->addLayout(top);
    main->addWidget(toolBox);

    connect(boardCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ZorAuPlugin::slotToggleGroupParameters);
    connect(dpButton, &QPushButton::clicked, this, &ZorAuPlugin::slotWriteDP);
    connect(resetConfigButton, &QPushButton::clicked, this, &ZorAuPlugin::slotResetConf);
    connect(rebootButton, &QPushButton::clicked, this, &ZorAuPlugin::slotReboot);
    connect(ethDisableButton[0], &QPushButton::clicked, this, &ZorAuPlugin::slotDisabledEth0);
    connect(ethDisableButton[1], &QPushButton::clicked, this, &ZorAuPlugin::slotDisabledEth1);
    connect(ethDisableButton[2], &QPushButton::clicked, this, &ZorAuPlugin::slotDisabledEth2);
    connect(logBrowseButton, &QPushButton::clicked, this, &ZorAuPlugin::openFileName);
    connect(logReadButton, &QPushButton::clicked, this, &ZorAuPlugin::readLogs);
    connect(firmwarePathEdit, &QLineEdit::textChanged, this, &ZorAuPlugin::slotTextChanged);
    connect(firmwareBrowseButton, &QPushButton::clicked, this, &ZorAuPlugin::slotSetPath);
    connect(updateButton, &QPushButton::clicked, this, &ZorAuPlugin::slotLoadFirmware);
}

void ZorAuPlugin::pageChanged(int page)
{
    if (!boardCombo || page < 0 || page >= BoardCount)
        return;
    updateEthPortFields(page);
    updateAkPortFields(page);
    updateFirmwareFields(page);
    updateSwitchDpButton(currentBoard());
    loadFirmwareGroup->setEnabled(fwUpdateMask == 0);
    checkForCapability();
}

QString ZorAuPlugin::linkText(int ethLink)
{
    return ethLink == -1 ? tr("UNDEF") : ethLink == 1 ? tr("Link is up") : tr("Link is down");
}

QString ZorAuPlugin::ifaceText(int opDisabled)
{
    return opDisabled == -1 ? tr("UNDEF") : opDisabled == 0 ? tr("Enabled") : tr("Disabled");
}

void ZorAuPlugin::updateEthPortFields(int board)
{
    if (!boardCombo || board < 0 || board >= BoardCount)
        return;
    for (int row = 0; row < 3; ++row) {
        linkStateLabel[row]->setText(linkText(ethPorts[(row + 2) % 3][board].ethLink));
        ifaceStateLabel[row]->setText(ifaceText(ifaces[row][board].opDisabled));
    }
}

QString ZorAuPlugin::uptimeText(quint32 u)
{
    return tr("%1 d. %2 h. %3 min.").arg(u / 86400u).arg((u % 86400u) / 3600u).arg((u % 3600u) / 60u);
}

void ZorAuPlugin::updateFirmwareFields(int board)
{
    if (!boardCombo || board < 0 || board >= BoardCount)
        return;
    fwVersionLabel->setText(boards[board].fwVersion);
    releaseDateLabel->setText(boards[board].build);
    const quint32 u = boards[board].uptime;
    uptimeLabel->setText(u == 0 ? tr("UNDEF") : uptimeText(u));
}

void ZorAuPlugin::updateSwitchDpButton(int board)
{
    if (!dpButton || board < 0 || board >= BoardCount)
        return;
    const int bit = 1 << board;
    // Mask order: switch, dsl, line, leakage, short_circuit, overheat, overcurrent.
    QColor color;
    if (dolkMasks[0] & bit) {
        const bool fault = (dolkMasks[3] | dolkMasks[4] | dolkMasks[5] | dolkMasks[6]) & bit;
        color = fault ? QColor(Qt::red) : QColor(Qt::green);
    } else {
        color = ((dolkMasks[1] | dolkMasks[2]) & bit) ? QColor(Qt::yellow) : QColor(Qt::darkGray);
    }
    dpButton->setColor(color);
}

void ZorAuPlugin::slotWriteDP()
{
    const int b = currentBoard();
    if (b < 0 || b >= BoardCount || !granted("zorau_dolk_line_switch"))
        return;
    // The board's device outlives the connection: a write queued now would never leave.
    if (getEngine() &&
        !kit::WriteCheck::hostTakes(getEngine(), QStringLiteral("dolk_0000"), QStringLiteral("switch_queried")))
        return;
    const quint32 bit = 1u << b;
    const QColor color = dpButton->color();
    const bool on = color == QColor(Qt::red) || color == QColor(Qt::green);
    const quint32 mask = quint32(dolkMasks[0]);
    const quint32 value = on ? (mask & ~bit) : (mask | bit);
    if (DeviceDb* d = db())
        kit::WriteCheck::told(
            d->writeQuery(QStringLiteral("dolk_0000"), QStringLiteral("switch_queried"), value, false),
            QStringLiteral("dolk_0000"), QStringLiteral("switch_queried"));
    dpBusy = true;
    dpButton->setEnabled(false);
    defer(10000, &ZorAuPlugin::slotEnableSwitchDpButton, 0, 0);
}

void ZorAuPlugin::slotEnableSwitchDpButton(int, int)
{
    dpBusy = false;
    checkForCapability();
}

QString ZorAuPlugin::voltageText(float value)
{
    return value == -1.0f ? tr("UNDEF") : QString::number(double(value), 'f', 3);
}

QString ZorAuPlugin::resistanceText(float value)
{
    if (value == -1.0f)
        return tr("UNDEF");
    if (value > 500000.0f)
        return QStringLiteral("> 500 kOm");
    return QString::number(double(value), 'g', 6);
}

void ZorAuPlugin::resetAkPortFields(int port, int board)
{
    if (port < 0 || port >= AkPortCount || board < 0 || board >= BoardCount)
        return;
    akPorts[port][board].clear_data();
}

void ZorAuPlugin::updateAkPortFields(int board)
{
    if (!boardCombo || board < 0 || board >= BoardCount)
        return;
    for (int p = 0; p < AkPortCount; ++p) {
        const ZorAuPortAk& ak = akPorts[p][board];
        const float volts[6] = {ak.p21, ak.p22, ak.p23, ak.p24, ak.p25, ak.p26};
        const char* const voltNames[6] = {QT_TR_NOOP("A/GND AC voltage"), QT_TR_NOOP("B/GND AC voltage"),
                                          QT_TR_NOOP("A/B AC voltage"),   QT_TR_NOOP("A/GND DC voltage"),
                                          QT_TR_NOOP("B/GND DC voltage"), QT_TR_NOOP("A/B DC voltage")};
        for (int i = 0; i < 6; ++i)
            voltageLabel[p][i]->setText(tr(voltNames[i]) + QStringLiteral(" : ") + voltageText(volts[i]));
        const float insul[3] = {ak.p31, ak.p32, ak.p33};
        const char* const insulNames[3] = {QT_TR_NOOP("A/GND RFT"), QT_TR_NOOP("B/GND RFT"),
                                           QT_TR_NOOP("A/B RFT")};
        for (int i = 0; i < 3; ++i)
            insulationLabel[p][i]->setText(tr(insulNames[i]) + QStringLiteral(" : ") +
                                           resistanceText(insul[i]));
        const float phone[2] = {ak.p41, ak.p42};
        const char* const phoneNames[2] = {QT_TR_NOOP("A/B resistance, Low voltage"),
                                           QT_TR_NOOP("A/B resistance, High voltage")};
        for (int i = 0; i < 2; ++i)
            phoneLabel[p][i]->setText(tr(phoneNames[i]) + QStringLiteral(" : ") + resistanceText(phone[i]));

        auto lamp = [](int t) { return t == -1 ? 1 : t == 0 ? 3 : 0; };
        voltageFrame[p]->setLampState(lamp(ak.t2), true);
        insulationFrame[p]->setLampState(lamp(ak.t3), true);
        phoneFrame[p]->setLampState(lamp(ak.t4), true);

        if (ak.p51 < 10000.0f || ak.hookOffSeen == 1) {
            switch (ak.state) {
            case 0:
                hookStateLabel[p]->setText(tr("TONE_NO_PLAYED"));
                break;
            case 1:
                hookStateLabel[p]->setText(tr("TONE_PLAYED"));
                break;
            case 2:
                hookStateLabel[p]->setText(tr("TONE_SILENCE"));
                break;
            case 3:
                hookStateLabel[p]->setText(tr("HOOK_ON_STATE"));
                break;
            default:
                if (ak.state < 0)
                    hookStateLabel[p]->setText(tr("UNDEF"));
                break; // an unknown state keeps the text
            }
        } else {
            hookStateLabel[p]->setText(tr("PHONE_NOT_FOUND"));
        }
    }
}

void ZorAuPlugin::slotStartMeasure()
{
    bool ok = false;
    const int p = sender() ? sender()->objectName().toInt(&ok, 10) : -1;
    const int b = currentBoard();
    if (!ok || p < 0 || p >= AkPortCount || b < 0 || b >= BoardCount || !granted("zorau_ak_measure"))
        return;
    // An absent board reports no hook state, which must not read as a lifted receiver.
    if (refuseAbsentBoard(b))
        return;
    if (akPorts[p][b].state != 3) {
        prompt(
            QMessageBox::Critical, tr("Measuring when hook is off"),
            tr("Hook-off Detected!\n\nWhen hook is off, measurement could couse errorneus state of "
               "SLIC!\n\nIf "
               "you are shure, that hook should not been off, check that resistance between TIP and RING is "
               "more than 1.5 kOhm."),
            QMessageBox::Ok);
        return;
    }
    QString name;
    DeviceDb::makeUpDeviceName(name, QStringLiteral("zor_au_port_ak"), p, b);
    DeviceDb* d = db();
    if (!d || !d->writeQuery(name, QStringLiteral("measure"), quint32(1), false)) {
        prompt(QMessageBox::Critical, tr("Error"),
               tr("The measurement of %1 could not be started: the command was not sent").arg(name),
               QMessageBox::Ok);
        return;
    }
    measuringLabel[p]->show();
    measureBusy[p] = true;
    measureButton[p]->setEnabled(false);
    // The reads go to the board measured, whichever is shown when they fire.
    defer(15000, &ZorAuPlugin::slotMeasureRead, p, b);
    defer(16000, &ZorAuPlugin::slotFinishMeasure, p, b);
    resetAkPortFields(p, b);
    updateAkPortFields(currentBoard());
}

void ZorAuPlugin::slotMeasureRead(int port, int board)
{
    if (port < 0 || port >= AkPortCount || board < 0 || board >= BoardCount)
        return;
    requestSingleZorAuChannelParams(port, board);
}

void ZorAuPlugin::slotFinishMeasure(int port, int board)
{
    if (port < 0 || port >= AkPortCount || board < 0 || board >= BoardCount || !boardCombo)
        return;
    measuringLabel[port]->hide();
    measureBusy[port] = false;
    checkForCapability();
    requestSingleZorAuChannelParams(port, board);
}

void ZorAuPlugin::requestSingleZorAuChannelParams(int lineNum, int customerPort)
{
    DeviceDb* d = db();
    if (!d)
        return;
    QString name;
    DeviceDb::makeUpDeviceName(name, QStringLiteral("zor_au_port_ak"), lineNum, customerPort);
    static const char* const params[] = {"t2",  "t3",  "t4",  "t5",  "p21", "p22", "p23", "p24",
                                         "p25", "p26", "p31", "p32", "p33", "p41", "p42", "p51"};
    for (const char* p : params)
        d->readQuery(name, QLatin1String(p), 1, false);
}

} // namespace zorau
