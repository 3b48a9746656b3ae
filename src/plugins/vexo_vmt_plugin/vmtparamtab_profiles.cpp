// Profile lists of the DSLAM tab: one row per profile in its page's list table, the profile
// named "default" in the page's fixed table, the rows' commands and the profile-name editors.

#include "vmtparamtab.h"

#include "aal5dialog.h"
#include "abstractlog.h"
#include "comboboxdelegate.h"
#include "devicedb.h"
#include "macdialog.h"
#include "multicastdialog.h"
#include "portqosdialog.h"
#include "pvcdialog.h"
#include "share.h"
#include "ui_vmtform.h"
#include "vmt_plugin.h"
#include "vlandialog.h"
#include "vmtcells.h"

#include <QHeaderView>
#include <QIcon>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QtDebug>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>

namespace
{

const int kRowHeight = 22;

QString defaultName()
{
    return VmtParamTab::tr("default");
}

void setCellText(QTableWidget* table, int row, int column, const QString& text)
{
    if (!table || row < 0 || column < 0 || row >= table->rowCount() || column >= table->columnCount())
        return;
    QTableWidgetItem* item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        table->setItem(row, column, item);
    }
    item->setText(text);
}

QString number(qint32 v)
{
    return QString::number(v);
}

QStringList rowTexts(const ProfilePvc& r)
{
    return {r.profile_pvc_name, number(r.profile_pvc_vpi), number(r.profile_pvc_vci)};
}
QStringList rowTexts(const ProfileMac& r)
{
    return {r.profile_mac_name, r.profile_mac_addr};
}
QStringList rowTexts(const ProfilePortQos& r)
{
    return {r.profile_portqos_name, number(r.profile_portqos_prio0), number(r.profile_portqos_prio1),
            number(r.profile_portqos_prio2)};
}
QStringList rowTexts(const ProfileVlan& r)
{
    return {r.profile_vlan_name, number(r.profile_vlan_id), number(r.profile_vlan_prio)};
}
QStringList rowTexts(const ProfileMulticast& r)
{
    QString state;
    vmtcells::formatNumber(vmtcells::State, r.profile_multicast_shutdown, state);
    return {r.profile_multicast_name, r.profile_multicast_ip, r.profile_multicast_vlanprofile, state};
}

const QString& nameOf(const ProfilePvc& r)
{
    return r.profile_pvc_name;
}
const QString& nameOf(const ProfileMac& r)
{
    return r.profile_mac_name;
}
const QString& nameOf(const ProfilePortQos& r)
{
    return r.profile_portqos_name;
}
const QString& nameOf(const ProfileVlan& r)
{
    return r.profile_vlan_name;
}
const QString& nameOf(const ProfileMulticast& r)
{
    return r.profile_multicast_name;
}

bool isBroadcast(const ProfileMulticast& r)
{
    return r.profile_multicast_name == QLatin1String("brdcst");
}
template <typename R> bool isBroadcast(const R&)
{
    return false;
}

// A profile that lives in the page's fixed table rather than in the list.
template <typename R> bool isFixed(const R& r)
{
    return nameOf(r) == defaultName() || isBroadcast(r);
}

void writeTexts(QTableWidget* table, int row, const QStringList& texts)
{
    for (int c = 0; c < texts.size(); ++c)
        setCellText(table, row, c, texts.at(c));
}

} // namespace

QTableWidget* VmtParamTab::listTable(ProfileKind kind) const
{
    switch (kind) {
    case KindPvc:
        return m_pUi->create_profile_pvc_table;
    case KindMac:
        return m_pUi->create_profile_mac_table;
    case KindQos:
        return m_pUi->create_profile_qos_table;
    case KindVlan:
        return m_pUi->create_profile_vlan_table;
    case KindMulticast:
        return m_pUi->create_profile_multicast_table;
    }
    return nullptr;
}

QPushButton* VmtParamTab::createButton(ProfileKind kind) const
{
    switch (kind) {
    case KindPvc:
        return m_pbCreateProfilePvc;
    case KindMac:
        return m_pbCreateProfileMac;
    case KindQos:
        return m_pbCreateProfileQos;
    case KindVlan:
        return m_pbCreateProfileVlan;
    case KindMulticast:
        return m_pbCreateProfileMulticast;
    }
    return nullptr;
}

namespace
{

struct KindDesc {
    int page;
    QTableWidget* Ui_VmtForm::*fixedTable;
    const char* addParam;
    const char* params[3]; // value columns 1..3
    bool reset;
};

const KindDesc kKinds[] = {
    {0,
     &Ui_VmtForm::profile_pvc_table,
     "dslam_pvc_add",
     {"profile_pvc_vpi", "profile_pvc_vci", nullptr},
     false},
    {1, &Ui_VmtForm::profile_mac_table, "dslam_mac_add", {"profile_mac_addr", nullptr, nullptr}, true},
    {2,
     &Ui_VmtForm::profile_qos_table,
     "dslam_portqos_add",
     {"profile_portqos_prio0", "profile_portqos_prio1", "profile_portqos_prio2"},
     false},
    {3,
     &Ui_VmtForm::profile_vlan_table,
     "dslam_vlan_add",
     {"profile_vlan_id", "profile_vlan_prio", nullptr},
     false},
    {4,
     &Ui_VmtForm::profile_multicast_table,
     "dslam_multicast_add",
     {"profile_multicast_ip", "profile_multicast_vlanprofile", "profile_multicast_shutdown"},
     false},
};

template <typename Fn> void withMap(VmtPlugin* plugin, int kind, Fn fn)
{
    switch (kind) {
    case 0:
        fn(plugin->pvcMap());
        break;
    case 1:
        fn(plugin->macMap());
        break;
    case 2:
        fn(plugin->portQosMap());
        break;
    case 3:
        fn(plugin->vlanMap());
        break;
    case 4:
        fn(plugin->multicastMap());
        break;
    default:
        break;
    }
}

void setButtonRows(QTableWidget* table, int row)
{
    for (int c = 0; c < table->columnCount(); ++c)
        if (QWidget* w = table->cellWidget(row, c))
            w->setProperty("row", row);
}

} // namespace

void VmtParamTab::writeProfileRow(ProfileKind kind, int key)
{
    if (!m_pPlugin)
        return;
    const KindDesc& d = kKinds[kind];
    withMap(m_pPlugin, kind, [&](auto& map) {
        auto it = map.find(key);
        if (it == map.end() || it->second.table_row < 0)
            return;
        const auto& r = it->second;
        if (nameOf(r) == defaultName())
            writeTexts(m_pUi->*(d.fixedTable), 1, rowTexts(r));
        else if (isBroadcast(r))
            writeTexts(m_pUi->*(d.fixedTable), 2, rowTexts(r));
        else if (r.table_row < listTable(kind)->rowCount())
            writeTexts(listTable(kind), r.table_row, rowTexts(r));
    });
}

void VmtParamTab::createProfileRow(ProfileKind kind, int devNum)
{
    if (!m_pPlugin)
        return;
    const KindDesc& d = kKinds[kind];
    QTableWidget* table = listTable(kind);
    withMap(m_pPlugin, kind, [&](auto& map) {
        auto it = map.find(devNum);
        if (it == map.end() || it->second.table_row >= 0)
            return;
        auto& r = it->second;
        if (nameOf(r) == defaultName()) {
            r.table_row = 0;
        } else if (isBroadcast(r)) {
            r.table_row = 1;
        } else {
            const int row = table->rowCount();
            table->insertRow(row);
            table->verticalHeader()->resizeSection(row, kRowHeight);
            table->setFixedHeight(table->rowCount() * kRowHeight + 4);
            r.table_row = row;
            table->setItem(row, 0, new QTableWidgetItem(nameOf(r)));
            for (int c = 0; c < 3 && d.params[c]; ++c) {
                auto* item = new QTableWidgetItem;
                item->setData(Qt::UserRole, QString::fromLatin1(d.params[c]));
                table->setItem(row, c + 1, item);
            }
            auto* remove = new QToolButton;
            remove->setProperty("row", row);
            remove->setIcon(QIcon(QStringLiteral(":/images/images/trash.png")));
            remove->setStatusTip(tr("delete profile"));
            table->setCellWidget(row, table->columnCount() - 1, remove);
            void (VmtParamTab::*slot)() = nullptr;
            switch (kind) {
            case KindPvc:
                slot = &VmtParamTab::queryDeleteProfilePvc;
                break;
            case KindMac:
                slot = &VmtParamTab::queryDeleteProfileMac;
                break;
            case KindQos:
                slot = &VmtParamTab::queryDeleteProfileQos;
                break;
            case KindVlan:
                slot = &VmtParamTab::queryDeleteProfileVlan;
                break;
            case KindMulticast:
                slot = &VmtParamTab::queryDeleteProfileMulticast;
                break;
            }
            connect(remove, &QToolButton::clicked, this, slot);
            if (d.reset) {
                auto* reset = new QToolButton;
                reset->setProperty("row", row);
                reset->setIcon(QIcon(QStringLiteral(":/images/images/reset.png")));
                reset->setStatusTip(tr("reset profile"));
                table->setCellWidget(row, 2, reset);
                connect(reset, &QToolButton::clicked, this, &VmtParamTab::queryResetProfileMac);
            }
            if (row == 5)
                createButton(kind)->setEnabled(false);
        }
        r.visible = m_pUi->stackedWidget->currentIndex() == d.page;
    });
    writeProfileRow(kind, devNum);
}

void VmtParamTab::deleteProfileRow(ProfileKind kind)
{
    if (!m_pPlugin)
        return;
    QTableWidget* table = listTable(kind);
    if (table->rowCount() > 0)
        table->removeRow(0);
    const int rows = table->rowCount();
    table->setFixedHeight(rows > 0 ? rows * kRowHeight + 4 : 0);
    // Room again for a sixth profile.
    createButton(kind)->setEnabled(rows < 6);
    withMap(m_pPlugin, kind, [&](auto& map) {
        if (rows == 0)
            return;
        int listed = 0;
        for (const auto& [k, r] : map)
            if (!isFixed(r))
                ++listed;
        if (listed != rows)
            return;
        int row = 0;
        for (auto& [k, r] : map) {
            if (isFixed(r))
                continue;
            r.table_row = row;
            writeTexts(table, row, rowTexts(r));
            setButtonRows(table, row);
            ++row;
        }
    });
    // The names offered follow the cache also when the list could not be renumbered or is empty.
    switch (kind) {
    case KindPvc:
        fillProfilePvcDelegate();
        break;
    case KindMac:
        fillProfileMacDelegate();
        break;
    case KindQos:
        fillProfileQosDelegate();
        break;
    case KindVlan:
        fillProfileVlanDelegate();
        break;
    case KindMulticast:
        break;
    }
}

// The page fills: only when the list has one row fewer than the kind has records.
namespace
{
template <typename Map> void fillProfilePage(Map& map, QTableWidget* fixed, QTableWidget* list)
{
    const int rows = list->rowCount();
    if (rows != int(map.size()) - 1)
        return;
    int written = 0;
    for (const auto& [k, r] : map) {
        if (rows > 0 && written >= rows)
            break;
        if (nameOf(r) == defaultName()) {
            writeTexts(fixed, 1, rowTexts(r));
        } else if (r.table_row != -1) {
            writeTexts(list, r.table_row, rowTexts(r));
            ++written;
        }
    }
}
} // namespace

void VmtParamTab::toggled_pvc_config_page()
{
    if (m_pPlugin)
        fillProfilePage(m_pPlugin->pvcMap(), m_pUi->profile_pvc_table, m_pUi->create_profile_pvc_table);
}

void VmtParamTab::toggled_mac_config_page()
{
    if (m_pPlugin)
        fillProfilePage(m_pPlugin->macMap(), m_pUi->profile_mac_table, m_pUi->create_profile_mac_table);
}

void VmtParamTab::toggled_qos_config_page()
{
    if (m_pPlugin)
        fillProfilePage(m_pPlugin->portQosMap(), m_pUi->profile_qos_table, m_pUi->create_profile_qos_table);
}

void VmtParamTab::toggled_vlan_config_page()
{
    if (m_pPlugin)
        fillProfilePage(m_pPlugin->vlanMap(), m_pUi->profile_vlan_table, m_pUi->create_profile_vlan_table);
}

// --- value display

void VmtParamTab::updatePvcData(int key, int, int)
{
    writeProfileRow(KindPvc, key);
}

void VmtParamTab::updatePvcData(int key, const QString&)
{
    writeProfileRow(KindPvc, key);
}

void VmtParamTab::updateMacData(int key, int, const QString&)
{
    writeProfileRow(KindMac, key);
}

void VmtParamTab::updateVlanData(int key, int, int)
{
    writeProfileRow(KindVlan, key);
}

void VmtParamTab::updateVlanData(int key, const QString&)
{
    writeProfileRow(KindVlan, key);
}

void VmtParamTab::updatePortQosData(int key, int, int)
{
    writeProfileRow(KindQos, key);
}

void VmtParamTab::updatePortQosData(int key, int, const QString&)
{
    writeProfileRow(KindQos, key);
}

void VmtParamTab::updateMulticastData(int key, int tag, int)
{
    if (tag == 14)
        writeProfileRow(KindMulticast, key);
}

void VmtParamTab::updateMulticastData(int key, int tag, const QString&)
{
    if (tag == 10 || tag == 12 || tag == 13)
        writeProfileRow(KindMulticast, key);
}

// --- rows made and removed as the box reports profiles

void VmtParamTab::createProfilePvc(int devNum)
{
    createProfileRow(KindPvc, devNum);
}

void VmtParamTab::createProfileMac(int devNum)
{
    createProfileRow(KindMac, devNum);
}

void VmtParamTab::createProfileQos(int devNum)
{
    createProfileRow(KindQos, devNum);
}

void VmtParamTab::createProfileVlan(int devNum)
{
    createProfileRow(KindVlan, devNum);
}

void VmtParamTab::createProfileMulticast(int devNum)
{
    createProfileRow(KindMulticast, devNum);
}

void VmtParamTab::deleteProfilePvc()
{
    deleteProfileRow(KindPvc);
}

void VmtParamTab::deleteProfileMac()
{
    deleteProfileRow(KindMac);
}

void VmtParamTab::deleteProfileQos()
{
    deleteProfileRow(KindQos);
}

void VmtParamTab::deleteProfileVlan()
{
    deleteProfileRow(KindVlan);
}

void VmtParamTab::deleteProfileMulticast()
{
    deleteProfileRow(KindMulticast);
}

// --- commands

int VmtParamTab::senderRow() const
{
    auto* button = qobject_cast<QToolButton*>(sender());
    if (!button)
        return -1;
    bool ok = false;
    const int row = button->property("row").toInt(&ok);
    return ok ? row : -1;
}

bool VmtParamTab::writeCommand(const QString& param, const QString& text)
{
    DeviceDb* db = m_pPlugin ? m_pPlugin->deviceDb() : nullptr;
    if (!db)
        return false;
    return db->writeQuery(QStringLiteral("vmt_0000"), param, text.toLatin1(), QString(), false);
}

void VmtParamTab::queryDeleteProfile(ProfileKind kind)
{
    if (isVmtStatus == 0)
        return;
    const int row = senderRow();
    if (row < 0)
        return;
    QTableWidgetItem* name = listTable(kind)->item(row, 0);
    writeCommand(QLatin1String(kKinds[kind].addParam),
                 QStringLiteral("- ") + (name ? name->text() : QString()));
}

void VmtParamTab::queryDeleteProfilePvc()
{
    queryDeleteProfile(KindPvc);
}

void VmtParamTab::queryDeleteProfileMac()
{
    queryDeleteProfile(KindMac);
}

void VmtParamTab::queryDeleteProfileQos()
{
    queryDeleteProfile(KindQos);
}

void VmtParamTab::queryDeleteProfileVlan()
{
    queryDeleteProfile(KindVlan);
}

void VmtParamTab::queryDeleteProfileMulticast()
{
    queryDeleteProfile(KindMulticast);
}

void VmtParamTab::queryResetProfileMac()
{
    if (isVmtStatus == 0 || !m_pPlugin)
        return;
    const int row = senderRow();
    if (row < 0)
        return;
    QTableWidgetItem* item = m_pUi->create_profile_mac_table->item(row, 0);
    const QString name = item ? item->text() : QString();
    int key = -1;
    for (const auto& [k, r] : m_pPlugin->macMap())
        if (r.profile_mac_name == name)
            key = k;
    DeviceDb* db = m_pPlugin->deviceDb();
    if (key < 0 || !db)
        return;
    db->writeQuery(QStringLiteral("vmt_profile_mac_") +
                       QStringLiteral("%1").arg(key, 4, 16, QLatin1Char('0')).toUpper(),
                   QStringLiteral("profile_mac_reset"), quint32(1), false);
}

void VmtParamTab::queryDeleteInterfaceAal5()
{
    if (isVmtStatus == 0)
        return;
    const int row = senderRow();
    if (row < 0)
        return;
    QTableWidgetItem* name = m_pUi->create_interface_aal5_table->item(row, 0);
    writeCommand(QStringLiteral("dslam_aal5_add"), QStringLiteral("- ") + (name ? name->text() : QString()));
}

bool VmtParamTab::sendCreate(const QString& param, const QStringList& fields)
{
    // The box splits the command at blanks: every field must be exactly one printable word, or
    // a typed name could add words of its own to the command.
    for (const QString& field : fields) {
        bool word = !field.isEmpty();
        for (const QChar ch : field)
            word = word && ch.unicode() > 0x20 && ch.unicode() < 0x7F;
        if (!word) {
            const QString text = tr("The command to %1 is not sent: \"%2\" is not a single word of "
                                    "printable Latin characters")
                                     .arg(param, field);
            if (share::pLog)
                share::pLog->addWarning(text);
            else
                qWarning().noquote() << text;
            return false;
        }
    }
    return writeCommand(param, QStringLiteral("+ ") + fields.join(QLatin1Char(' ')));
}

void VmtParamTab::queryCreateProfilePvc()
{
    if (isVmtStatus == 0)
        return;
    PvcDialog dialog(nullptr, Qt::WindowFlags());
    if (!dialog.exec())
        return;
    sendCreate(QStringLiteral("dslam_pvc_add"),
               {dialog.name(), QString::number(dialog.vpi()), QString::number(dialog.vci())});
}

void VmtParamTab::queryCreateProfileMac()
{
    if (isVmtStatus == 0)
        return;
    MacDialog dialog(nullptr, Qt::WindowFlags());
    if (!dialog.exec())
        return;
    sendCreate(QStringLiteral("dslam_mac_add"), {dialog.name(), dialog.mac()});
}

void VmtParamTab::queryCreateProfileVlan()
{
    if (isVmtStatus == 0)
        return;
    VlanDialog dialog(nullptr, Qt::WindowFlags());
    if (!dialog.exec())
        return;
    sendCreate(QStringLiteral("dslam_vlan_add"),
               {dialog.name(), QString::number(dialog.id()), QString::number(dialog.prio())});
}

void VmtParamTab::queryCreateProfileQos()
{
    if (isVmtStatus == 0)
        return;
    PortQosDialog dialog(nullptr, Qt::WindowFlags());
    if (!dialog.exec())
        return;
    sendCreate(QStringLiteral("dslam_portqos_add"),
               {dialog.name(), QString::number(dialog.prio0()), QString::number(dialog.prio1()),
                QString::number(dialog.prio2())});
}

void VmtParamTab::queryCreateProfileMulticast()
{
    if (isVmtStatus == 0 || !m_pPlugin)
        return;
    QStringList vlans;
    for (const auto& [k, r] : m_pPlugin->vlanMap())
        vlans << r.profile_vlan_name;
    MulticastDialog dialog(vlans, nullptr, Qt::WindowFlags());
    if (!dialog.exec())
        return;
    sendCreate(QStringLiteral("dslam_multicast_add"),
               {dialog.nameLineEdit->text(), QStringLiteral("1"), dialog.ipLineEdit->text(),
                dialog.vlanComboBox->currentText()});
}

void VmtParamTab::quieryCreateInterfaceAal5()
{
    if (isVmtStatus == 0 || !m_pPlugin)
        return;
    QStringList pvcs;
    for (const auto& [k, r] : m_pPlugin->pvcMap())
        pvcs << r.profile_pvc_name;
    Aal5Dialog dialog(nullptr, Qt::WindowFlags());
    dialog.setPvcList(pvcs);
    if (!dialog.exec())
        return;
    QTreeWidgetItem* current = m_pUi->treeWidget->currentItem();
    static const QRegularExpression nonDigits(QStringLiteral("\\D+"));
    const QStringList pieces = current ? current->text(0).split(nonDigits) : QStringList();
    const int port = pieces.isEmpty() ? 0 : pieces.last().toInt();
    sendCreate(QStringLiteral("dslam_aal5_add"), {dialog.name(), QString::number(port), dialog.pvcProfile()});
}

// --- profile-name editors

namespace
{
template <typename Map> QStringList names(const Map& map)
{
    QStringList out;
    for (const auto& [k, r] : map)
        out << nameOf(r);
    return out;
}
} // namespace

void VmtParamTab::fillProfilePvcDelegate()
{
    if (!m_profilePvcDelegate)
        installProfileDelegate(m_profilePvcDelegate, m_pUi->aal5_pvc_config_table, 1,
                               m_pUi->create_interface_aal5_table, 1);
    if (m_pPlugin)
        m_profilePvcDelegate->setValueList(names(m_pPlugin->pvcMap()));
}

void VmtParamTab::fillProfileMacDelegate()
{
    if (!m_profileMacDelegate)
        installProfileDelegate(m_profileMacDelegate, nullptr, 0, nullptr, 0);
    if (m_pPlugin)
        m_profileMacDelegate->setValueList(names(m_pPlugin->macMap()));
}

void VmtParamTab::fillProfileQosDelegate()
{
    if (!m_profileQosDelegate)
        installProfileDelegate(m_profileQosDelegate, m_pUi->atm0_table_qos, 1, m_pUi->uplink_table_qos, 1);
    if (m_pPlugin)
        m_profileQosDelegate->setValueList(names(m_pPlugin->portQosMap()));
}

void VmtParamTab::fillProfileVlanDelegate()
{
    if (!m_profileVlanDelegate)
        installProfileDelegate(m_profileVlanDelegate, m_pUi->aal5_vmod_config_table, 1,
                               m_pUi->create_profile_multicast_table, 2);
    if (m_pPlugin)
        m_profileVlanDelegate->setValueList(names(m_pPlugin->vlanMap()));
}
