// The write path of the DSLAM tab: a committed cell edit becomes one parameter write of the
// device that the tree selection (and, for list rows, the plug-in's records) names.

#include "vmtparamtab.h"
#include "writecheck.h"
#include "utils.h"

#include "devicedb.h"
#include "paramcore.h"
#include "ui_vmtform.h"
#include "vmt_plugin.h"

#include <QRegularExpression>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

namespace vmt
{

namespace
{

int trailingNumber(const QString& text)
{
    static const QRegularExpression nonDigits(QStringLiteral("\\D+"));
    const QStringList pieces = text.split(nonDigits);
    return pieces.isEmpty() ? 0 : pieces.last().toInt();
}

QString hex4(int value)
{
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

template <typename Map, typename Name> int lastKeyNamed(const Map& map, const QString& name, Name nameOf)
{
    int key = -1;
    for (const auto& [k, r] : map)
        if (nameOf(r) == name)
            key = k;
    return key;
}

} // namespace

void VmtParamTab::createWriteQuery(QAbstractItemModel* model, int row, int column)
{
    if (!m_pPlugin || !model)
        return;
    QWidget* page = m_pUi->stackedWidget->currentWidget();
    if (!page)
        return;
    QTableWidget* table = nullptr;
    for (QTableWidget* t : page->findChildren<QTableWidget*>())
        if (t->model() == model) {
            table = t;
            break;
        }
    if (!table)
        return;
    QTableWidgetItem* item = table->item(row, column);
    if (!item)
        return;
    const QString param = item->data(Qt::UserRole).toString();
    QTreeWidgetItem* current = m_pUi->treeWidget->currentItem();
    if (!current)
        return;
    const QString tree = current->text(0);
    const int n = trailingNumber(tree);
    QTableWidgetItem* nameCell = table->item(row, 0);
    const QString rowName = nameCell ? nameCell->text() : QString();

    QString device;
    int aal5Key = 0;
    if (aal5KeyOf(current, &aal5Key)) {
        device = QStringLiteral("vmt_iface_aal5_") + hex4(aal5Key);
    } else if (tree.contains(tr("uplink"))) {
        device = QStringLiteral("vmt_port_uplink_") + hex4(n);
    } else if (tree == tr("DSLAM Bridge")) {
        device = QStringLiteral("vmt_iface_dslambr_") + hex4(n);
    } else if (tree == tr("Context DSLAM")) {
        device = QStringLiteral("vmt_") + hex4(n);
    } else if (tree.contains(tr("ATM")) && param == QLatin1String("iface_aal5_pvcprofile")) {
        auto it = m_pPlugin->atmMap().find(n);
        if (it == m_pPlugin->atmMap().end() || row - 1 < 0 || row - 1 >= it->second.aal5_list.size())
            return;
        device = QStringLiteral("vmt_iface_aal5_") + hex4(it->second.aal5_list.at(row - 1)->device_key);
    } else if (tree.contains(tr("ATM"))) {
        device = QStringLiteral("vmt_iface_atm_") + hex4(n);
    } else {
        int key = -1;
        QString prefix;
        if (!nameCell)
            return;
        if (tree.contains(tr("Profile PVC"))) {
            key = lastKeyNamed(m_pPlugin->pvcMap(), rowName,
                               [](const ProfilePvc& r) { return r.profile_pvc_name; });
            prefix = QStringLiteral("vmt_profile_pvc_");
        } else if (tree.contains(tr("Profile MAC"))) {
            key = lastKeyNamed(m_pPlugin->macMap(), rowName,
                               [](const ProfileMac& r) { return r.profile_mac_name; });
            prefix = QStringLiteral("vmt_profile_mac_");
        } else if (tree.contains(tr("Profile Port QoS"))) {
            key = lastKeyNamed(m_pPlugin->portQosMap(), rowName,
                               [](const ProfilePortQos& r) { return r.profile_portqos_name; });
            prefix = QStringLiteral("vmt_profile_portqos_");
        } else if (tree.contains(tr("Profile VLAN"))) {
            key = lastKeyNamed(m_pPlugin->vlanMap(), rowName,
                               [](const ProfileVlan& r) { return r.profile_vlan_name; });
            prefix = QStringLiteral("vmt_profile_vlan_");
        } else if (tree.contains(tr("Profile Multicast"))) {
            key = lastKeyNamed(m_pPlugin->multicastMap(), rowName,
                               [](const ProfileMulticast& r) { return r.profile_multicast_name; });
            prefix = QStringLiteral("vmt_profile_multicast_");
        }
        if (key < 0)
            return;
        device = prefix + hex4(key);
    }
    writeParam(item, device);
}

void VmtParamTab::writeParam(const QTableWidgetItem* item, QString& name)
{
    DeviceDb* db = m_pPlugin ? m_pPlugin->deviceDb() : nullptr;
    if (!item || !db)
        return;
    const QString text = item->data(Qt::EditRole).toString();
    const QString param = item->data(Qt::UserRole).toString();
    const ParamCore* core = db->getParamCore(name, param);
    if (!core)
        return;
    // The host went away with the editor open: the page shows the cached values again once the
    // editor has closed, so the typed text does not stand as written.
    if (!kit::WriteCheck::hostTakes(m_pPlugin->getEngine(), name, param)) {
        QTimer::singleShot(0, this, [this] { pageChanged(m_pUi->treeWidget->currentItem(), nullptr); });
        return;
    }
    switch (core->type) {
    case Vexo::ASCIIZ: {
        const QString refusal = utils::asciizRefusal(text);
        if (!refusal.isEmpty()) {
            refuseCommand(refusal);
            break;
        }
        kit::WriteCheck::told(db->writeQuery(name, param, utils::textToAsciiz(text), QString(), false), name,
                              param);
        break;
    }
    case Vexo::INT: {
        bool ok = false;
        qint32 value = text.toInt(&ok);
        if (!ok) {
            if (text.contains(tr("com"))) {
                QString rest = text;
                value = rest.remove(tr("com")).toInt(&ok);
            } else if (text == tr("no bind")) {
                value = -1;
                ok = true;
            } else if (text.contains(tr("ATM"))) {
                QString rest = text;
                value = rest.remove(tr("ATM")).toInt(&ok);
            }
        }
        // A blank cell or a text that names no value is not a value: nothing is written.
        if (!ok)
            break;
        kit::WriteCheck::told(db->writeQuery(name, param, quint32(value), false), name, param);
        break;
    }
    case Vexo::UINT: {
        bool ok = false;
        quint32 value = text.toUInt(&ok);
        if (!ok) {
            static const std::pair<const char*, quint32> keywords[] = {
                {"enabled", 1},   {"disabled", 0},    {"shutdown", 0},  {"no shutdown", 1}, {"10 mbs", 0},
                {"100 mbs", 1},   {"immediate", 0},   {"20 sec", 20},   {"5 min", 300},     {"15 min", 900},
                {"1 hour", 3600}, {"4 hour", 14400},  {"1 day", 86400}, {"never", 172800},  {"ingress", 1},
                {"egress", 2},    {"transparent", 3}, {"full", 1},      {"half", 0},        {"listen", 1},
                {"no listen", 0}, {"default", 1},     {"tos", 2},       {"vlan", 3},        {"LLC", 0},
                {"VC_MUX", 1},    {"untrusted", 1},   {"trusted", 2},   {"LCC", 0}};
            for (const auto& [word, v] : keywords)
                if (text == tr(word)) {
                    value = v;
                    ok = true;
                    break;
                }
        }
        // A blank cell or a text that names no value is not a value: nothing is written.
        if (!ok)
            break;
        kit::WriteCheck::told(db->writeQuery(name, param, value, false), name, param);
        break;
    }
    default:
        break;
    }
}

} // namespace vmt
