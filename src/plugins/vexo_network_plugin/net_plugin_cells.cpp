// The value cells of the network page: their editors, their bound parameters and the writes.
#include "net_plugin.h"
#include "writecheck.h"

#include "abstractlog.h"
#include "comboboxdelegate.h"
#include "devicedb.h"
#include "inputcheck.h"
#include "lineeditdelegate.h"
#include "paramcore.h"
#include "share.h"
#include "spinboxdelegate.h"
#include "texteditdelegate.h"
#include "ui_netform.h"
#include "utils.h"

#include <QMessageBox>
#include <QRegularExpression>

namespace net
{

namespace
{

void connectEditor(QObject* delegate, NetPlugin* page)
{
    QObject::connect(delegate, SIGNAL(dataChanged(QAbstractItemModel*, int, int)), page,
                     SLOT(createWriteQuery(QAbstractItemModel*, int, int)));
}

// What the MAC cell's input mask "HH:HH:HH:HH:HH:HH" accepts when it is complete.
bool isCompleteMac(const QString& text)
{
    static const QRegularExpression mac(QStringLiteral("^[0-9A-Fa-f]{2}(:[0-9A-Fa-f]{2}){5}$"));
    return mac.match(text).hasMatch();
}

} // namespace

void NetPlugin::createDelegate()
{
    const kit::ComboBoxDelegate::Options exact = kit::ComboBoxDelegate::CaseSensitiveMatch;
    const kit::SpinBoxDelegate::Options toMin = kit::SpinBoxDelegate::NonNumberToMinimum;

    // One delegate per view: a delegate shared by two views has each of them commit and close
    // the other's editors.
    auto freeText = [this] { return new kit::LineEditDelegate(QString(), &isNetStatus, this); };
    auto bootproto = [this, exact] {
        return new kit::ComboBoxDelegate(
            QStringList{tr("static"), tr("dhcp"), tr("dhcp-static"), tr("dhcp-ipv4ll"), tr("dhcp-ipv4ll-static")},
            &isNetStatus, this, exact);
    };
    auto route = [this] { return new TextEditDelegate(&isNetStatus, this); };
    auto disabled = [this, exact] {
        return new kit::ComboBoxDelegate(QStringList{tr("no"), tr("yes")}, &isNetStatus, this, exact);
    };
    auto mac = [this] {
        auto* d = new kit::LineEditDelegate(QStringLiteral("HH:HH:HH:HH:HH:HH;_"), &isNetStatus, this);
        d->setFieldName(tr("MAC адрес"));
        return d;
    };
    auto spin = [this, toMin](int min, int max) { return new kit::SpinBoxDelegate(min, max, &isNetStatus, this, toMin); };
    auto type = [this, exact] {
        return new kit::ComboBoxDelegate(QStringList{tr("eth"), tr("bri"), tr("vlan")}, &isNetStatus, this, exact);
    };
    auto put = [this](QTableWidget* table, int row, QAbstractItemDelegate* delegate) {
        connectEditor(delegate, this);
        table->setItemDelegateForRow(row, delegate);
    };

    auto addresses = [this] {
        auto* d = new kit::LineEditDelegate(QString(), &isNetStatus, this);
        d->setTextRule(&kit::InputCheck::isAddressPrefixList, kit::InputCheck::addressPrefixListRule(tr("IP address")));
        return d;
    };
    put(ui->table_general, 0, addresses());
    put(ui->table_general, 1, route());
    put(ui->table_general, 2, bootproto());
    put(ui->table_othe, 0, freeText());
    put(ui->table_othe, 1, disabled());
    put(ui->table_eth, 0, mac());
    put(ui->table_eth, 1, spin(1, 4500));
    put(ui->table_bridge, 0, freeText());
    put(ui->table_bridge, 1, spin(0, 200));
    put(ui->table_bridge, 2, spin(0, 60));
    put(ui->table_vlan, 0, spin(0, 4049));
    put(ui->table_vlan, 1, freeText());
    put(ui->table_o_eth, 0, mac());
    put(ui->table_o_eth, 1, spin(1, 4500));
    put(ui->table_o_vlan, 0, spin(0, 200));
    put(ui->table_o_vlan, 1, type());
    put(ui->table_o_bridge, 0, freeText());
    put(ui->table_o_bridge, 1, spin(0, 200));
    put(ui->table_o_bridge, 2, spin(0, 60));
}

void NetPlugin::bindCells()
{
    const QString parentIface = tr("\"родительский\" интерфейс");
    struct Cell {
        QTableWidget* table;
        int row;
        const char* param;
        QString description;
    };
    const Cell cells[] = {
        {ui->table_general, 0, "ipv4address", tr("IP address")},
        {ui->table_general, 1, "ipv4route", tr("Таблица маршрутизации")},
        {ui->table_general, 2, "op_bootproto", tr("Протокол конфигурации IP адресов")},
        {ui->table_othe, 0, "op_requires", tr("Тип мосты \\ vlanы \\ и.т.д.")},
        {ui->table_othe, 1, "op_disabled", tr("Отключение интерфейса")},
        {ui->table_eth, 0, "il_address", tr("MAC адрес")},
        {ui->table_eth, 1, "il_mtu", tr("Максимальный размер блока")},
        {ui->table_vlan, 0, "op_vid", tr("Индентификатор vlan")},
        {ui->table_vlan, 1, "op_host", parentIface},
        {ui->table_bridge, 0, "op_host", parentIface},
        {ui->table_bridge, 1, "br_stp", tr("Параметр STP для мостов")},
        {ui->table_bridge, 2, "br_setfd", tr("Параметр SETFD для мостов")},
        {ui->table_o_eth, 0, "il_address", tr("MAC адрес")},
        {ui->table_o_eth, 1, "il_mtu", tr("Максимальный размер блока")},
        {ui->table_o_vlan, 0, "op_vid", tr("Индентификатор vlan")},
        {ui->table_o_vlan, 1, "op_type", parentIface},
        {ui->table_o_bridge, 0, "op_host", parentIface},
        {ui->table_o_bridge, 1, "br_stp", tr("Параметр STP для мостов")},
        {ui->table_o_bridge, 2, "br_setfd", tr("Параметр SETFD для мостов")},
    };
    for (const Cell& c : cells) {
        QTableWidgetItem* item = new QTableWidgetItem;
        item->setData(Qt::UserRole, QString(QLatin1String(c.param)));
        item->setData(Qt::StatusTipRole, c.description);
        c.table->setItem(c.row, 1, item);
    }
}

void NetPlugin::createWriteQuery(QAbstractItemModel* model, int row, int column)
{
    if (!ui || !model)
        return;
    QTableWidget* table = nullptr;
    for (QTableWidget* t : valueTables())
        if (t->model() == model) {
            table = t;
            break;
        }
    if (!table)
        return;
    QTableWidgetItem* item = table->item(row, column);
    if (!item)
        return;
    const QString paramName = item->data(Qt::UserRole).toString();
    QListWidgetItem* current = ui->listWidget->currentItem();
    NetIfaceData* data = netDataOfItem(current);
    if (!data || !m_pDeviceDb)
        return;
    const QString devName =
        QStringLiteral("net_iface_") +
        QString::number(data->iface_index, 16).toUpper().rightJustified(4, QLatin1Char('0'));
    const QVariant value = item->data(Qt::EditRole);
    const ParamCore* core = m_pDeviceDb->getParamCore(devName, paramName);
    if (!core)
        return;
    // The cells show the interface's record again: what was typed was not written.
    if (!kit::WriteCheck::hostTakes(getEngine(), devName, paramName)) {
        viewNetData(data);
        return;
    }

    if (core->type == Vexo::ASCIIZ) {
        const QString text = value.toString();
        if (paramName == QLatin1String("il_address") && !isCompleteMac(text)) {
            if (share::pLog)
                share::pLog->addWarning(
                    tr("[NetPlugin::createWriteQuery] '%1' is no MAC address; nothing is written").arg(text));
            return;
        }
        // The addresses cell checks its text in its editor; one set past it is not sent either.
        if (paramName == QLatin1String("ipv4address") && !kit::InputCheck::isAddressPrefixList(text)) {
            if (share::pLog)
                share::pLog->addWarning(
                    tr("[NetPlugin::createWriteQuery] '%1' are no IPv4 addresses; nothing is written").arg(text));
            return;
        }
        const QString refusal = utils::asciizRefusal(text);
        if (!refusal.isEmpty()) {
            QMessageBox::warning(this, tr("Error"), refusal, QMessageBox::Ok);
            return;
        }
        kit::WriteCheck::told(
            m_pDeviceDb->writeQuery(devName, paramName, utils::textToAsciiz(text), QString(), false), devName,
            paramName);
    } else if (core->type == Vexo::INT) {
        bool ok = false;
        int number = value.toInt(&ok);
        if (!ok) {
            const QString text = value.toString();
            struct Word {
                const char* text;
                int number;
            };
            static const Word words[] = {{"yes", 1},
                                         {"eth", 0},
                                         {"bri", 1},
                                         {"vlan", 2},
                                         {"ppp", 3},
                                         {"tuntap", 4},
                                         {"iptuns", 5},
                                         {"static", 0},
                                         {"dhcp", 1},
                                         {"ipv4ll", 2},
                                         {"dhcp-static", 3},
                                         {"dhcp-ipv4ll", 4},
                                         {"dhcp-ipv4ll-static", 5}};
            // A text that names no value ("UNDEF", a blank cell) is not a value: nothing is written.
            if (text == tr("no")) {
                number = 0;
                ok = true;
            }
            for (const Word& w : words)
                if (!ok && text == tr(w.text)) {
                    number = w.number;
                    ok = true;
                }
            if (!ok)
                return;
        }
        kit::WriteCheck::told(m_pDeviceDb->writeQuery(devName, paramName, quint32(number), false), devName,
                              paramName);
    }
}

QString NetPlugin::convertIntToParamValue(int value)
{
    if (value == -1)
        return QString();
    if (value == -2)
        return QObject::tr("UNDEF");
    return QString::number(value);
}

QString NetPlugin::convertIntToParamValueBootproto(int value)
{
    static const char* const names[] = {"static",      "dhcp",        "ipv4ll",
                                        "dhcp-static", "dhcp-ipv4ll", "dhcp-ipv4ll-static"};
    if (value >= 0 && value <= 5)
        return QObject::tr(names[value]);
    if (value == -1)
        return QString();
    return QObject::tr("UNDEF");
}

QString NetPlugin::convertIntToParamValueType(int value)
{
    static const char* const names[] = {"eth", "bri", "vlan", "ppp", "tuntap", "iptuns"};
    if (value >= 0 && value <= 5)
        return QObject::tr(names[value]);
    if (value == -1)
        return QString();
    return QObject::tr("UNDEF");
}

QString NetPlugin::convertIntToParamValueDisabled(int value)
{
    if (value == 0)
        return QObject::tr("no");
    if (value == 1)
        return QObject::tr("yes");
    if (value == -1)
        return QString();
    return QObject::tr("UNDEF");
}

} // namespace net
