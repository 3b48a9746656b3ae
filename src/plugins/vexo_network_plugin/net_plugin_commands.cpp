// The commands of the node's network service, written as text to "cmd" of network_0000.
#include "net_plugin.h"
#include "writecheck.h"

#include "abstractlog.h"
#include "devicedb.h"
#include "share.h"
#include "ui_netform.h"

#include <QInputDialog>
#include <QMessageBox>

namespace net
{

bool NetPlugin::isInterfaceName(const QString& name)
{
    // One word of a command line: no blank, control character or anything the node's
    // command parser could read as more than a name.
    if (name.isEmpty() || name.size() > 15)
        return false;
    for (const QChar c : name) {
        const ushort u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                        u == '.' || u == '_' || u == '-';
        if (!ok)
            return false;
    }
    return true;
}

bool NetPlugin::hostTakesCommands() const
{
    // Asked before a question or a name is put to the user: the command could not go anyway.
    return kit::WriteCheck::hostTakes(getEngine(), QStringLiteral("network_0000"), QStringLiteral("cmd"));
}

void NetPlugin::sendCommand(const QString& command)
{
    if (!m_pDeviceDb || !kit::WriteCheck::hostTakes(getEngine(), QStringLiteral("network_0000"), QStringLiteral("cmd")))
        return;
    kit::WriteCheck::told(m_pDeviceDb->writeQuery(QStringLiteral("network_0000"), QStringLiteral("cmd"),
                                                  command.toLatin1(), QString(), false),
                          QStringLiteral("network_0000"), QStringLiteral("cmd"));
}

void NetPlugin::newConnection()
{
    if (!hostTakesCommands())
        return;
    QTreeWidgetItem* item = ui ? ui->treeWidget->currentItem() : nullptr;
    if (!item)
        return;
    const QString text = item->text(0);
    QString prefix;
    if (text == tr("Ethernet"))
        prefix = QStringLiteral("eth");
    else if (text == tr("Bridge"))
        prefix = QStringLiteral("bri");
    else if (text == tr("Vlan"))
        prefix = QStringLiteral("vlan");
    else
        return;
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, tr("Create new iface"), tr("name"), QLineEdit::Normal, QString(), &ok);
    if (!ok || name.isEmpty())
        return;
    if (!isInterfaceName(name)) {
        QMessageBox::warning(this, tr("Create new iface"),
                             tr("An interface name is 1 to 15 characters: letters, digits, '.', '_' or '-'."));
        return;
    }
    sendCommand(QStringLiteral("+%1 %2").arg(name, prefix));
}

void NetPlugin::deleteConnection()
{
    if (!hostTakesCommands())
        return;
    QListWidgetItem* item = ui ? ui->listWidget->currentItem() : nullptr;
    if (!item)
        return;
    const QString name = item->text();
    // The name comes from the node: it goes into a command only if it is one command word.
    if (!isInterfaceName(name)) {
        if (share::pLog)
            share::pLog->addWarning(
                tr("[NetPlugin::deleteConnection] The interface name '%1' is not a valid name; nothing is sent")
                    .arg(name.left(64)));
        return;
    }
    if (QMessageBox::question(this, tr("Delete connection"),
                              tr("Are you sure you want to delete the interface %1?").arg(name),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    sendCommand(QStringLiteral("-%1").arg(name));
}

void NetPlugin::write()
{
    sendCommand(QStringLiteral("write"));
}

void NetPlugin::apply()
{
    sendCommand(QStringLiteral("apply"));
}

void NetPlugin::restore()
{
    if (!hostTakesCommands())
        return;
    if (QMessageBox::question(this, tr("Restore"),
                              tr("Are you sure you want to restore the network settings?\nChanges that were "
                                 "not written are lost."),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    sendCommand(QStringLiteral("reset"));
}

} // namespace net
