// The commands of the node's network service, written as text to "cmd" of network_0000.
#include "net_plugin.h"

#include "abstractlog.h"
#include "devicedb.h"
#include "share.h"
#include "ui_netform.h"

#include <QInputDialog>

namespace
{

// A name that would carry a line break or another control character into the command text
// could end the command early and start another one.
bool holdsControlCharacter(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

} // namespace

void NetPlugin::sendCommand(const QString& command)
{
    if (!m_pDeviceDb)
        return;
    m_pDeviceDb->writeQuery(QStringLiteral("network_0000"), QStringLiteral("cmd"), command.toLatin1(),
                            QString(), false);
}

void NetPlugin::newConnection()
{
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
    if (holdsControlCharacter(name)) {
        if (share::pLog)
            share::pLog->addWarning(tr(
                "[NetPlugin::newConnection] The interface name holds control characters; nothing is sent"));
        return;
    }
    sendCommand(QStringLiteral("+%1 %2").arg(name, prefix));
}

void NetPlugin::deleteConnection()
{
    QListWidgetItem* item = ui ? ui->listWidget->currentItem() : nullptr;
    if (!item)
        return;
    sendCommand(QStringLiteral("-%1").arg(item->text()));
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
    sendCommand(QStringLiteral("reset"));
}
