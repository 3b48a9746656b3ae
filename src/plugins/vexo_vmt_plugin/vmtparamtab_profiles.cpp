// Profile lists of the DSLAM tab: one row per profile in its page's list table, the profile
// named "default" in the page's fixed table, the rows' commands and the profile-name editors.

#include "vmtparamtab.h"

#include "inputcheck.h"

#include "aal5dialog.h"
#include "abstractlog.h"
#include "comboboxdelegate.h"
#include "devicedb.h"
#include "macdialog.h"
#include "multicastdialog.h"
#include "portqosdialog.h"
#include "profilenames.h"
#include "pvcdialog.h"
#include "share.h"
#include "ui_vmtform.h"
#include "vmt_plugin.h"
#include "vlandialog.h"
#include "vmtcells.h"

#include <QHeaderView>
#include <QIcon>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QLineEdit>
#include "utils.h"

#include <QMessageBox>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QtDebug>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>

namespace vmt
{

namespace
{

const int kRowHeight = 22;

QString defaultName()
{
    return VmtParamTab::tr("default");
}

// A cell the table does not have (the broadcast row has only two) stays without one; a null
// text leaves the cell as it is.
void setCellText(QTableWidget* table, int row, int column, const QString& text)
{
    if (text.isNull())
        return;
    if (QTableWidgetItem* item = table ? table->item(row, column) : nullptr)
        item->setText(text);
}

// The state of a multicast profile, in the words the write path turns back into 0 and 1; any
// other code has no text (null).
QString multicastState(qint32 value)
{
    if (value == 0)
        return VmtParamTab::tr("shutdown");
    if (value == 1)
        return VmtParamTab::tr("no shutdown");
    return QString();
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
    return {r.profile_multicast_name, r.profile_multicast_ip, r.profile_multicast_vlanprofile,
            multicastState(r.profile_multicast_shutdown)};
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

struct ColumnDesc {
    int tag;
    const char* param;
    const char* statusTip; // "" for none
};

struct ButtonDesc {
    int column;
    const char* icon;
    const char* statusTip;
    void (VmtParamTab::*slot)();
};

struct KindDesc {
    int page;
    QTableWidget* Ui_VmtForm::*fixedTable;
    const char* addParam;
    int nameTag;
    ColumnDesc columns[3]; // value columns 1..3; param null past the last
    ButtonDesc buttons[2]; // slot null past the last
};

const char* const kTrash = ":/images/images/trash.png";

const KindDesc kKinds[] = {
    {0,
     &Ui_VmtForm::profile_pvc_table,
     "dslam_pvc_add",
     1,
     {{2, "profile_pvc_vpi", QT_TRANSLATE_NOOP("vmt::VmtParamTab", "virtual path identifier")},
      {3, "profile_pvc_vci", QT_TRANSLATE_NOOP("vmt::VmtParamTab", "virtual circuit identifier")},
      {-1, nullptr, ""}},
     {{3, kTrash, QT_TRANSLATE_NOOP("vmt::VmtParamTab", "delete profile pvc"),
       &VmtParamTab::queryDeleteProfilePvc},
      {-1, nullptr, nullptr, nullptr}}},
    {1,
     &Ui_VmtForm::profile_mac_table,
     "dslam_mac_add",
     4,
     {{5, "profile_mac_addr", QT_TRANSLATE_NOOP("vmt::VmtParamTab", "media access control")},
      {-1, nullptr, ""},
      {-1, nullptr, ""}},
     {{2, ":/images/images/reset_blue",
       QT_TRANSLATE_NOOP("vmt::VmtParamTab", "send reset command for profile mac"),
       &VmtParamTab::queryResetProfileMac},
      {3, kTrash, QT_TRANSLATE_NOOP("vmt::VmtParamTab", "delete profile mac"),
       &VmtParamTab::queryDeleteProfileMac}}},
    {2,
     &Ui_VmtForm::profile_qos_table,
     "dslam_portqos_add",
     15,
     {{16, "profile_portqos_prio0", ""},
      {17, "profile_portqos_prio1", ""},
      {18, "profile_portqos_prio2", ""}},
     {{4, kTrash, QT_TRANSLATE_NOOP("vmt::VmtParamTab", "delete profile port qos"),
       &VmtParamTab::queryDeleteProfileQos},
      {-1, nullptr, nullptr, nullptr}}},
    {3,
     &Ui_VmtForm::profile_vlan_table,
     "dslam_vlan_add",
     7,
     {{8, "profile_vlan_id", ""}, {9, "profile_vlan_prio", ""}, {-1, nullptr, ""}},
     {{3, kTrash, QT_TRANSLATE_NOOP("vmt::VmtParamTab", "delete profile vlan"),
       &VmtParamTab::queryDeleteProfileVlan},
      {-1, nullptr, nullptr, nullptr}}},
    {4,
     &Ui_VmtForm::profile_multicast_table,
     "dslam_multicast_add",
     10,
     {{12, "profile_multicast_ip", ""},
      {13, "profile_multicast_vlanprofile", ""},
      {14, "profile_multicast_shutdown", ""}},
     {{4, kTrash, QT_TRANSLATE_NOOP("vmt::VmtParamTab", "delete profile malticast"),
       &VmtParamTab::queryDeleteProfileMulticast},
      {-1, nullptr, nullptr, nullptr}}},
};

// The column of a tag in a kind's rows; -1 for a tag without a cell.
int columnOf(const KindDesc& d, int tag)
{
    if (tag == d.nameTag)
        return 0;
    for (int c = 0; c < 3 && d.columns[c].param; ++c)
        if (d.columns[c].tag == tag)
            return c + 1;
    return -1;
}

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

} // namespace

void VmtParamTab::showProfileCell(ProfileKind kind, int key, int tag, const QString& text)
{
    if (!m_pPlugin)
        return;
    const KindDesc& d = kKinds[kind];
    const int column = columnOf(d, tag);
    if (column < 0)
        return;
    withMap(m_pPlugin, kind, [&](auto& map) {
        auto it = map.find(key);
        if (it == map.end() || it->second.table_row < 0)
            return;
        const auto& r = it->second;
        if (isFixed(r)) {
            // The fixed rows keep the form's names ("broadcast" for "brdcst").
            if (column != 0)
                setCellText(m_pUi->*(d.fixedTable), r.table_row + 1, column, text);
        } else {
            setCellText(listTable(kind), r.table_row, column, text);
        }
    });
}

void VmtParamTab::createProfileRow(ProfileKind kind, int devNum)
{
    if (!m_pPlugin)
        return;
    const KindDesc& d = kKinds[kind];
    bool changed = false;
    withMap(m_pPlugin, kind, [&](auto& map) {
        auto it = map.find(devNum);
        if (it == map.end() || it->second.table_row >= 0)
            return;
        auto& r = it->second;
        r.visible = m_pUi->stackedWidget->currentIndex() == d.page;
        if (isFixed(r)) {
            r.table_row = isBroadcast(r) ? 1 : 0;
            m_shownProfileNames[kind][devNum] = nameOf(r);
            return;
        }
        changed = true;
    });
    if (changed)
        rebuildProfileList(kind);
}

// The list is always made anew from the cache: every named profile but the fixed ones a row, in
// key order, its buttons carrying that row. Patching rows in place let a removal or a name that
// came late leave a button on another profile's row.
void VmtParamTab::rebuildProfileList(ProfileKind kind)
{
    const KindDesc& d = kKinds[kind];
    QTableWidget* table = listTable(kind);
    const QString unread = QCoreApplication::translate("QObject", "UNDEF");
    table->setRowCount(0);
    int row = 0;
    withMap(m_pPlugin, kind, [&](auto& map) {
        for (auto& [key, r] : map) {
            // What the list is built from is what a later name is compared with, also when the
            // name came while the page was off screen.
            if (nameOf(r) != unread)
                m_shownProfileNames[kind][key] = nameOf(r);
            if (isFixed(r)) {
                r.table_row = isBroadcast(r) ? 1 : 0;
                continue;
            }
            if (nameOf(r) == unread) {
                r.table_row = -1;
                continue;
            }
            r.table_row = row;
            table->insertRow(row);
            table->verticalHeader()->resizeSection(row, kRowHeight);

            // The name cell looks like the form's "default" name and is neither selected nor edited.
            auto* name = new QTableWidgetItem;
            QFont font;
            font.setBold(true);
            font.setWeight(QFont::Bold);
            name->setFont(font);
            name->setBackground(QBrush(QColor(170, 170, 170), Qt::SolidPattern));
            name->setForeground(QBrush(QColor(255, 255, 255), Qt::SolidPattern));
            name->setFlags(Qt::NoItemFlags);
            name->setData(Qt::StatusTipRole, tr("profile name"));
            table->setItem(row, 0, name);
            for (int c = 0; c < 3 && d.columns[c].param; ++c) {
                auto* item = new QTableWidgetItem;
                item->setData(Qt::UserRole, QString::fromLatin1(d.columns[c].param));
                item->setData(Qt::StatusTipRole, tr(d.columns[c].statusTip));
                table->setItem(row, c + 1, item);
            }
            for (const ButtonDesc& b : d.buttons) {
                if (!b.slot)
                    continue;
                auto* button = new QToolButton;
                button->setProperty("row", row);
                button->setIcon(QIcon(QString::fromLatin1(b.icon)));
                button->setStatusTip(tr(b.statusTip));
                table->setCellWidget(row, b.column, button);
                connect(button, &QToolButton::clicked, this, b.slot);
            }
            writeTexts(table, row, rowTexts(r));
            ++row;
        }
    });
    table->setFixedHeight(row > 0 ? row * kRowHeight + 4 : 0);
    // No room for a seventh profile.
    createButton(kind)->setEnabled(row < 6);
}

void VmtParamTab::refreshNameList(ProfileKind kind)
{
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

void VmtParamTab::showProfileName(ProfileKind kind, int key, const QString& text)
{
    if (!m_pPlugin)
        return;
    QString& shown = m_shownProfileNames[kind][key];
    const bool renamed = !shown.isNull() && shown != text;
    shown = text;
    if (!renamed) {
        showProfileCell(kind, key, kKinds[kind].nameTag, text);
        refreshNameList(kind);
        return;
    }
    // A new name may move the profile between the fixed table and the list, and another one
    // into its place: the list is laid out anew and every row shows its own profile again.
    rebuildProfileList(kind);
    const KindDesc& d = kKinds[kind];
    withMap(m_pPlugin, kind, [&](auto& map) {
        for (auto& [k, r] : map)
            if (isFixed(r)) {
                QStringList texts = rowTexts(r);
                texts[0] = QString(); // the fixed rows keep the form's names
                writeTexts(m_pUi->*(d.fixedTable), r.table_row + 1, texts);
            }
    });
    refreshNameList(kind);
}

void VmtParamTab::deleteProfileRow(ProfileKind kind)
{
    if (!m_pPlugin)
        return;
    rebuildProfileList(kind);
    refreshNameList(kind);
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

void VmtParamTab::updatePvcData(int key, int tag, int value)
{
    // The name is a text; a number never lands in the name cell.
    if (tag != kKinds[KindPvc].nameTag)
        showProfileCell(KindPvc, key, tag, QString::number(value));
}

void VmtParamTab::updatePvcData(int key, const QString& text)
{
    showProfileName(KindPvc, key, text);
}

void VmtParamTab::updateMacData(int key, int tag, const QString& text)
{
    if (tag == kKinds[KindMac].nameTag)
        showProfileName(KindMac, key, text);
    else
        showProfileCell(KindMac, key, tag, text);
}

void VmtParamTab::updateVlanData(int key, int tag, int value)
{
    // The name is a text; a number never lands in the name cell.
    if (tag != kKinds[KindVlan].nameTag)
        showProfileCell(KindVlan, key, tag, QString::number(value));
}

void VmtParamTab::updateVlanData(int key, const QString& text)
{
    showProfileName(KindVlan, key, text);
}

void VmtParamTab::updatePortQosData(int key, int tag, int value)
{
    // The name is a text; a number never lands in the name cell.
    if (tag != kKinds[KindQos].nameTag)
        showProfileCell(KindQos, key, tag, QString::number(value));
}

void VmtParamTab::updatePortQosData(int key, int, const QString& text)
{
    showProfileName(KindQos, key, text);
}

void VmtParamTab::updateMulticastData(int key, int tag, int value)
{
    if (tag == 14)
        showProfileCell(KindMulticast, key, tag, multicastState(value));
}

void VmtParamTab::updateMulticastData(int key, int tag, const QString& text)
{
    if (tag == 10 || tag == 12 || tag == 13)
        showProfileCell(KindMulticast, key, tag, text);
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
    return db->writeQuery(QStringLiteral("vmt_0000"), param, utils::textToAsciiz(text), QString(), false);
}

void VmtParamTab::queryDeleteProfile(ProfileKind kind)
{
    if (editingRefused())
        return;
    const int row = senderRow();
    if (row < 0)
        return;
    // The profile of that row as the cache holds it, not whatever text the cell shows.
    QString name;
    if (m_pPlugin)
        withMap(m_pPlugin, kind, [&](auto& map) {
            for (const auto& [key, r] : map)
                if (r.table_row == row && !isFixed(r))
                    name = nameOf(r);
        });
    if (name.isEmpty())
        return;
    // Sent as several words it would name other profiles, or none.
    if (!VmtPlugin::isCommandWord(name)) {
        refuseCommand(
            tr("The profile \"%1\" cannot be deleted from here: its name is not one word, and the box "
               "takes a command word by word.")
                .arg(name));
        return;
    }
    sendCommand(QLatin1String(kKinds[kind].addParam), QStringLiteral("- ") + name);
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
    if (editingRefused() || !m_pPlugin)
        return;
    const int row = senderRow();
    if (row < 0)
        return;
    QTableWidgetItem* item = m_pUi->create_profile_mac_table->item(row, 0);
    if (!item)
        return;
    const QString name = item->text();
    // Of two profiles with one name, the one the box announced first (the smaller key).
    int key = -1;
    for (const auto& [k, r] : m_pPlugin->macMap())
        if (r.profile_mac_name == name) {
            key = k;
            break;
        }
    DeviceDb* db = m_pPlugin->deviceDb();
    if (key < 0 || !db)
        return;
    const QString device =
        QStringLiteral("vmt_profile_mac_") + QStringLiteral("%1").arg(key, 4, 16, QLatin1Char('0')).toUpper();
    if (!m_bConnected)
        refuseCommand(tr("No connection: the command was not sent"));
    else if (!db->writeQuery(device, QStringLiteral("profile_mac_reset"), quint32(1), false))
        refuseCommand(tr("The reset of %1 was not sent").arg(device));
}

void VmtParamTab::queryDeleteInterfaceAal5()
{
    if (editingRefused())
        return;
    const int row = senderRow();
    if (row < 0)
        return;
    QTableWidgetItem* name = row > 0 ? m_pUi->create_interface_aal5_table->item(row, 0) : nullptr;
    if (!name || name->text().isEmpty())
        return;
    sendCommand(QStringLiteral("dslam_aal5_add"), QStringLiteral("- ") + name->text());
}

bool VmtParamTab::editingRefused()
{
    if (m_iEditing != 0)
        return false;
    // A command button taken while the link is down is told, not ignored; without the right the
    // commands stay silent, as their buttons say nothing of it either.
    if (!m_bConnected)
        refuseCommand(tr("No connection: the command was not sent"));
    return true;
}

bool VmtParamTab::sendCommand(const QString& param, const QString& text)
{
    // A link that went down while a dialog was open: nothing would reach the box.
    if (!m_bConnected) {
        refuseCommand(tr("No connection: the command was not sent"));
        return false;
    }
    if (!writeCommand(param, text)) {
        refuseCommand(tr("The command \"%1\" was not sent: the box has no list %2").arg(text, param));
        return false;
    }
    return true;
}

void VmtParamTab::refuseCommand(const QString& text)
{
    if (share::pLog)
        share::pLog->addWarning(text);
    else
        qWarning().noquote() << text;
    QMessageBox::warning(this, tr("Command not sent"), text, QMessageBox::Ok);
}

bool VmtParamTab::sendCreate(const QString& param, const QStringList& fields, const QStringList& labels)
{
    // The box splits the command at blanks: every field must be exactly one word without blanks
    // or control characters, or a typed name could add words of its own to the command. Only
    // the last field, a profile chosen from a list that may be empty, may be empty: the command
    // then ends in a blank. The command goes out in the node's code page, as its names come back.
    for (int i = 0; i < fields.size(); ++i) {
        const QString& field = fields.at(i);
        const QString refusal = utils::asciizRefusal(field);
        if (!refusal.isEmpty()) {
            refuseCommand(QStringLiteral("%1: %2").arg(labels.value(i), refusal));
            return false;
        }
        bool word = !field.isEmpty() || i == fields.size() - 1;
        for (const QChar ch : field)
            word = word && !ch.isSpace() && ch.category() != QChar::Other_Control;
        if (!word) {
            refuseCommand(tr("%1: \"%2\" is not one word: blanks and control characters are not allowed.")
                              .arg(labels.value(i), field));
            return false;
        }
    }
    return sendCommand(param, QStringLiteral("+ ") + fields.join(QLatin1Char(' ')));
}

void VmtParamTab::queryCreateProfilePvc()
{
    if (editingRefused())
        return;
    PvcDialog dialog(nullptr, Qt::WindowFlags());
    // A refused field brings the dialog back with what was typed.
    while (dialog.exec())
        if (sendCreate(QStringLiteral("dslam_pvc_add"),
                       {dialog.name(), QString::number(dialog.vpi()), QString::number(dialog.vci())},
                       {QCoreApplication::translate("vmt::PvcDialog", "Name")}))
            return;
}

void VmtParamTab::queryCreateProfileMac()
{
    if (editingRefused())
        return;
    MacDialog dialog(nullptr, Qt::WindowFlags());
    const QString macLabel = QCoreApplication::translate("vmt::MacDialog", "MAC Addres");
    while (dialog.exec()) {
        if (!dialog.macComplete() || !kit::InputCheck::isMacAddress(dialog.mac())) {
            refuseCommand(kit::InputCheck::macRule(macLabel));
            continue;
        }
        if (sendCreate(QStringLiteral("dslam_mac_add"), {dialog.name(), dialog.mac()},
                       {QCoreApplication::translate("vmt::MacDialog", "Name"), macLabel}))
            return;
    }
}

void VmtParamTab::queryCreateProfileVlan()
{
    if (editingRefused())
        return;
    VlanDialog dialog(nullptr, Qt::WindowFlags());
    while (dialog.exec())
        if (sendCreate(QStringLiteral("dslam_vlan_add"),
                       {dialog.name(), QString::number(dialog.id()), QString::number(dialog.prio())},
                       {QCoreApplication::translate("vmt::VlanDialog", "Name")}))
            return;
}

void VmtParamTab::queryCreateProfileQos()
{
    if (editingRefused())
        return;
    PortQosDialog dialog(nullptr, Qt::WindowFlags());
    while (dialog.exec())
        if (sendCreate(QStringLiteral("dslam_portqos_add"),
                       {dialog.name(), QString::number(dialog.prio0()), QString::number(dialog.prio1()),
                        QString::number(dialog.prio2())},
                       {QCoreApplication::translate("vmt::PortQosDialog", "Name")}))
            return;
}

void VmtParamTab::queryCreateProfileMulticast()
{
    if (editingRefused() || !m_pPlugin)
        return;
    QStringList vlans;
    for (const auto& [k, r] : m_pPlugin->vlanMap())
        vlans << r.profile_vlan_name;
    MulticastDialog dialog(vlans, nullptr, Qt::WindowFlags());
    while (dialog.exec())
        if (sendCreate(QStringLiteral("dslam_multicast_add"),
                       {dialog.nameLineEdit->text(), QStringLiteral("1"), dialog.ipLineEdit->text(),
                        dialog.vlanComboBox->currentText()},
                       {QCoreApplication::translate("vmt::MulticastDialog", "Name"), QString(),
                        QCoreApplication::translate("vmt::MulticastDialog", "IP Address"),
                        QCoreApplication::translate("vmt::MulticastDialog", "Vlan profile")}))
            return;
}

void VmtParamTab::quieryCreateInterfaceAal5()
{
    if (editingRefused() || !m_pPlugin)
        return;
    // The interface goes to the port whose page is on screen, whatever the tree's current item.
    const int port = shownAtmPort();
    if (port < 0)
        return;
    QStringList pvcs;
    for (const auto& [k, r] : m_pPlugin->pvcMap())
        pvcs << r.profile_pvc_name;
    Aal5Dialog dialog(nullptr, Qt::WindowFlags());
    dialog.setPvcList(pvcs);
    while (dialog.exec())
        if (sendCreate(QStringLiteral("dslam_aal5_add"), {dialog.name(), QString::number(port), dialog.pvcProfile()},
                       {QCoreApplication::translate("vmt::Aal5Dialog", "Name"), QString(),
                        QCoreApplication::translate("vmt::Aal5Dialog", "Profile PVC")}))
            return;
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
        setProfileNames(m_profilePvcDelegate, names(m_pPlugin->pvcMap()));
}

void VmtParamTab::fillProfileMacDelegate()
{
    if (!m_profileMacDelegate)
        installProfileDelegate(m_profileMacDelegate, nullptr, 0, nullptr, 0);
    if (m_pPlugin)
        setProfileNames(m_profileMacDelegate, names(m_pPlugin->macMap()));
}

void VmtParamTab::fillProfileQosDelegate()
{
    if (!m_profileQosDelegate)
        installProfileDelegate(m_profileQosDelegate, m_pUi->atm0_table_qos, 1, m_pUi->uplink_table_qos, 1);
    if (m_pPlugin)
        setProfileNames(m_profileQosDelegate, names(m_pPlugin->portQosMap()));
}

void VmtParamTab::fillProfileVlanDelegate()
{
    if (!m_profileVlanDelegate)
        installProfileDelegate(m_profileVlanDelegate, m_pUi->aal5_vmod_config_table, 1,
                               m_pUi->create_profile_multicast_table, 2);
    if (m_pPlugin)
        setProfileNames(m_profileVlanDelegate, names(m_pPlugin->vlanMap()));
}

} // namespace vmt
