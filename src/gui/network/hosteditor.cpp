#include "hosteditor.h"

#include "abstractlog.h"
#include "boxdeviceitem.h"
#include "connectmanager.h"
#include "deviceboxdialog.h"
#include "editprompt.h"
#include "engine.h"
#include "enginebox.h"
#include "folderitem.h"
#include "hostgraph.h"
#include "hosttype.h"
#include "hosttypedb.h"
#include "messageboxprompt.h"
#include "nodeattr.h"
#include "nodedialog.h"
#include "protocolmanager.h"
#include "share.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <memory>

namespace
{
EditPrompt* g_pPrompt = nullptr;

const int kFileRole = Qt::UserRole + 3;

QString cmTr(const char* text)
{
    return QCoreApplication::translate("ConnectManager", text);
}

EditPrompt* currentPrompt()
{
    static MessageBoxPrompt fallback;
    return g_pPrompt ? g_pPrompt : &fallback;
}

void warn(ConnectManager* manager, const QString& text)
{
    currentPrompt()->warning(manager, cmTr("Warning"), text);
}

int itemKey(const QTreeWidgetItem* item)
{
    return item->data(0, Qt::UserRole).toInt();
}

int parentKeyOf(const QTreeWidgetItem* current)
{
    return ConnectManager::isTopItem(current) ? 0 : itemKey(current);
}

bool hasChildNamed(const QTreeWidgetItem* parent, const QString& name)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->text(0) == name)
            return true;
    }
    return false;
}

QString protocolOfType(const QString& typeName)
{
    HostType* type = share::hostTypeDb ? share::hostTypeDb->getHostType(typeName) : nullptr;
    return type ? type->protocolName() : QString();
}

int defaultPortOf(const QString& protocol)
{
    return share::protocolManager ? share::protocolManager->getDefaultProtocolPort(protocol) : 0;
}

// Port text of the dialog: empty takes the protocol's default.
bool resolvePort(const QString& text, const QString& protocol, unsigned short* port)
{
    if (text.trimmed().isEmpty()) {
        *port = static_cast<unsigned short>(defaultPortOf(protocol));
        return true;
    }
    return NodeDialog::isValidPort(text, port);
}

// Why a host of this type cannot be kept, or empty when it can.
QString protocolProblem(const QString& typeName, const QString& protocol)
{
    if (protocol.isEmpty())
        return cmTr("The host type '%1' names no protocol.").arg(typeName);
    if (defaultPortOf(protocol) == 0)
        return cmTr("The protocol '%1' of the host type '%2' is not loaded.").arg(protocol, typeName);
    return QString();
}

// Another host with this address would share the engine registry's address entry.
bool addressTaken(const QString& url, const NodeAttr* except)
{
    if (!share::hostGraph)
        return false;
    for (const NodeAttr* node : share::hostGraph->m_listNodeAttrs) {
        if (node != except && node->url() == url)
            return true;
    }
    return false;
}

bool storedFileTaken(ConnectManager* manager, const QString& stored)
{
    const QList<BoxDeviceItem*> boxes = manager->getAllDeviceBox();
    for (const BoxDeviceItem* box : boxes) {
        if (box->configFile == stored)
            return true;
    }
    return false;
}

void logWarning(const QString& text)
{
    if (share::pLog)
        share::pLog->addWarning(text);
}
} // namespace

void HostEditor::setPrompt(EditPrompt* prompt)
{
    g_pPrompt = prompt;
}

EditPrompt* HostEditor::prompt()
{
    return currentPrompt();
}

void HostEditor::appendFolder(ConnectManager* manager)
{
    if (!manager || !share::hostGraph)
        return;
    QTreeWidget* tree = manager->treeWidget();
    bool ok = false;
    const QString name =
        currentPrompt()->getText(tree, cmTr("Add Group"), cmTr("Group name:"), QString(), &ok);
    if (!ok || name.isEmpty())
        return;
    QTreeWidgetItem* current = tree->currentItem();
    if (!current)
        return;
    if (hasChildNamed(current, name)) {
        warn(manager, cmTr("Error creating group of points connected.\nYou can not create groups at the same "
                           "level with the same name."));
        return;
    }
    if (current->text(0) == name) {
        warn(manager,
             cmTr("Error creating subgroup of points connected.\nYou can not create sub-groups with the "
                  "same name as a group."));
        return;
    }
    FolderItem* folder = share::hostGraph->createFolder(-1, parentKeyOf(current), name);
    if (!folder)
        return;
    current->addChild(manager->createFolderItem(name, folder->key()));
    current->setExpanded(true);
}

void HostEditor::appendNode(ConnectManager* manager)
{
    if (!manager || !share::hostGraph)
        return;
    std::unique_ptr<NodeDialog> dialog(new NodeDialog(nullptr, nullptr));
    dialog->setPrompt(g_pPrompt);
    if (currentPrompt()->execDialog(dialog.get()) != QDialog::Accepted)
        return;
    const QString alias = dialog->name().trimmed();
    const QString address = dialog->hostName().trimmed();
    const QString typeName = dialog->type();
    const QString description = dialog->description();
    const QString protocol = protocolOfType(typeName);
    unsigned short port = 0;
    if (!resolvePort(dialog->port(), protocol, &port))
        return; // the dialog refuses such a port already
    QTreeWidgetItem* current = manager->treeWidget()->currentItem();
    if (!current)
        return;

    if (addressTaken(address, nullptr)) {
        warn(manager,
             cmTr("Error creating a new connection point.\nPoint with the specified IP address or your "
                  "host name already exists."));
        return;
    }
    const QString problem = protocolProblem(typeName, protocol);
    if (!problem.isEmpty()) {
        warn(manager, cmTr("Error creating a new connection point.") + QLatin1Char('\n') + problem);
        return;
    }
    NodeAttr* node =
        share::hostGraph->createNodeAttr(-1, typeName, protocol, address, port, parentKeyOf(current), alias);
    if (!node) {
        warn(manager,
             cmTr("Error creating a new connection point.") + QLatin1Char('\n') +
                 cmTr("The protocol '%1' of the host type '%2' is not loaded.").arg(protocol, typeName));
        return;
    }
    node->setDescription(description);
    node->m_iAutoConnectState = 0;
    // The values typed for a new host (an SNMP community, say) must not fall back to the defaults.
    const QList<QPair<QString, QString>> values = dialog->protocolValues();
    for (const auto& value : values)
        node->setCustomVarValue(value.first, value.second);
    manager->appendHostItem(current, node);
    current->setExpanded(true);
}

void HostEditor::editClicked(ConnectManager* manager)
{
    if (!manager)
        return;
    QTreeWidgetItem* current = manager->treeWidget()->currentItem();
    if (!current || ConnectManager::isTopItem(current))
        return;
    if (ConnectManager::isHostItem(current))
        editNode(manager, current);
    else if (ConnectManager::isBoxItem(current))
        editDeviceBox(manager, current);
    else
        editFolder(manager, current);
}

void HostEditor::editFolder(ConnectManager* manager, QTreeWidgetItem* item)
{
    if (!manager || !item || !share::hostGraph)
        return;
    bool ok = false;
    const QString name = currentPrompt()->getText(manager->treeWidget(), cmTr("Edit folder"),
                                                  cmTr("Group name:"), item->text(0), &ok);
    if (!ok || name.isEmpty() || name == item->text(0))
        return;
    FolderItem* folder = share::hostGraph->m_mapFolderItems.value(itemKey(item), nullptr);
    QTreeWidgetItem* parent = item->parent();
    if (!folder || !parent)
        return;
    if (hasChildNamed(parent, name)) {
        warn(manager,
             cmTr("Incorrect group name for the connection points.\nYou can not create groups at the "
                  "same level with the same name."));
        return;
    }
    if (parent->text(0) == name) {
        warn(manager,
             cmTr("Incorrect group name for the connection points.\nYou can not create sub-groups with "
                  "the same name as a group."));
        return;
    }
    folder->setAlias(name);
    item->setText(0, name);
    share::hostGraph->setGraphChangedFlag(true);
}

void HostEditor::editNode(ConnectManager* manager, QTreeWidgetItem* item)
{
    if (!manager || !item || !share::engineBox || !share::hostGraph)
        return;
    const QString oldUrl = item->text(1);
    Engine* engine = share::engineBox->getEngine(itemKey(item));
    if (!engine || engine->isConnected())
        return;
    NodeAttr* node = engine->nodeAttr();
    if (!node)
        return;

    std::unique_ptr<NodeDialog> dialog(new NodeDialog(node, nullptr));
    dialog->setPrompt(g_pPrompt);
    if (currentPrompt()->execDialog(dialog.get()) != QDialog::Accepted)
        return;
    const QString alias = dialog->name().trimmed();
    const QString address = dialog->hostName().trimmed();
    const QString typeName = dialog->type();
    const QString description = dialog->description();
    const QString protocol = protocolOfType(typeName);
    unsigned short port = 0;
    if (!resolvePort(dialog->port(), protocol, &port))
        return;

    // A host the graph could not keep would vanish from the file at the next start.
    const QString problem = protocolProblem(typeName, protocol);
    if (!problem.isEmpty()) {
        warn(manager, cmTr("Error editing the connection point.") + QLatin1Char('\n') + problem);
        return;
    }
    if (address != node->url() && addressTaken(address, node)) {
        warn(manager,
             cmTr("Error editing the connection point.\nPoint with the specified IP address or your host "
                  "name already exists."));
        return;
    }

    item->setText(0, alias);
    item->setText(1, address);
    item->setText(2, QString::number(port));
    item->setText(3, typeName);

    node->setAlias(alias);
    node->setUrlPort(address, port);
    node->setHostTypeName(typeName);
    node->setProtocolName(protocol);
    node->setDescription(description);
    const QList<QPair<QString, QString>> values = dialog->protocolValues();
    for (const auto& value : values)
        node->setCustomVarValue(value.first, value.second);
    if (address != oldUrl)
        share::engineBox->editEngineMap(oldUrl, address, engine);
    share::hostGraph->setGraphChangedFlag(true);
}

void HostEditor::deleteClicked(ConnectManager* manager)
{
    if (!manager || !share::hostGraph)
        return;
    QTreeWidgetItem* current = manager->treeWidget()->currentItem();
    if (!current || ConnectManager::isTopItem(current))
        return;
    const bool host = ConnectManager::isHostItem(current);
    QString text;
    if (host)
        text = cmTr("Are you sure to delete node?");
    else if (ConnectManager::isBoxItem(current))
        text = cmTr("Are you sure to delete device box?");
    else
        text = cmTr("Are you sure to delete folder and its node?");
    if (!currentPrompt()->question(manager, cmTr("Warning"), text))
        return;
    const int key = itemKey(current);
    const bool removed = host ? share::hostGraph->deleteHost(key) : share::hostGraph->deleteFolder(key);
    if (!removed)
        return;
    manager->forgetHostItems(current);
    delete current;
}

QString HostEditor::replaceFileName(const QString& storedFile, const QString& newFile)
{
    // Only the last component goes; the same text earlier in the folder part stays.
    const int slash = storedFile.lastIndexOf(QLatin1Char('/'));
    return storedFile.left(slash + 1) + newFile;
}

void HostEditor::appendDeviceBox(ConnectManager* manager)
{
    if (!manager || !share::hostGraph)
        return;
    DeviceBoxDialog dialog(manager);
    if (currentPrompt()->execDialog(&dialog) != QDialog::Accepted)
        return;
    const QString file = dialog.getFileName();
    const QString name = dialog.getName();
    if (file.isEmpty() || name.isEmpty())
        return;
    QTreeWidgetItem* current = manager->treeWidget()->currentItem();
    if (!current)
        return;
    if (hasChildNamed(current, name)) {
        warn(manager,
             cmTr("Error creating device box.\nYou can not create device box at the same level with the "
                  "same name."));
        return;
    }
    if (current->text(0) == name) {
        warn(manager,
             cmTr("Error creating device box.\nYou can not create device box with the same name as a "
                  "group."));
        return;
    }
    if (storedFileTaken(manager, file)) {
        warn(manager, cmTr("Error creating device box.\nDevice box already exists."));
        return;
    }
    const int parentKey = parentKeyOf(current);
    BoxDeviceItem* box = share::hostGraph->createBoxFolder(-1, parentKey, name, file);
    if (!box)
        return;
    QTreeWidgetItem* item = manager->createBoxItem(name, box->key(), file);
    int position = manager->getAllDeviceBox(parentKey).size() - 1;
    position = qBound(0, position, current->childCount());
    current->insertChild(position, item);
    current->setExpanded(true);
    if (dialog.isMergeNode())
        mergeExistNode(manager, item);
    if (dialog.isAutoCreateNode())
        autoCreateNode(manager, item);
    item->setExpanded(true);
}

void HostEditor::editDeviceBox(ConnectManager* manager, QTreeWidgetItem* item)
{
    if (!manager || !item || !share::hostGraph)
        return;
    auto* box =
        qobject_cast<BoxDeviceItem*>(share::hostGraph->m_mapFolderItems.value(itemKey(item), nullptr));
    if (!box)
        return;
    const QString oldName = item->text(0);
    const QString oldStored = item->data(0, kFileRole).toString();
    DeviceBoxDialog dialog(manager);
    dialog.setName(oldName);
    dialog.setFileName(oldStored.mid(oldStored.lastIndexOf(QLatin1Char('/')) + 1));
    if (currentPrompt()->execDialog(&dialog) != QDialog::Accepted)
        return;
    const QString newFile = dialog.getFileName();
    const QString newName = dialog.getName();

    bool changed = false;
    const QString newStored = replaceFileName(oldStored, newFile);
    if (newStored != oldStored && !newFile.isEmpty()) {
        if (storedFileTaken(manager, newStored)) {
            warn(manager,
                 cmTr("Error creating a new device box.\nDevice box with the specified config file already "
                      "exists."));
            return;
        }
        item->setData(0, kFileRole, newStored);
        box->configFile = newStored;
        changed = true;
    }

    // A changed file must reach the host graph file even when the new name is refused.
    if (newName != oldName && !newName.isEmpty()) {
        QTreeWidgetItem* parent = item->parent();
        if (parent && hasChildNamed(parent, newName)) {
            warn(manager,
                 cmTr("Error creating device box.\nYou can not create device box at the same level with "
                      "the same name."));
        } else if (parent && parent->text(0) == newName) {
            warn(manager,
                 cmTr("Error creating device box.\nYou can not create device box with the same name as a "
                      "group."));
        } else {
            item->setText(0, newName);
            box->setAlias(newName);
            changed = true;
        }
    } else if (newName == oldName) {
        changed = true;
    }
    if (changed)
        share::hostGraph->setGraphChangedFlag(true);
}

void HostEditor::mergeExistNode(ConnectManager* manager, QTreeWidgetItem* boxItem)
{
    if (!manager || !boxItem || !share::engineBox)
        return;
    const QString file = ConnectManager::resolveDeviceBoxFile(boxItem->data(0, kFileRole).toString());
    const QStringList urls = ConnectManager::urlFromDeviceBox(file);
    if (urls.isEmpty())
        return;
    QList<QTreeWidgetItem*> hosts;
    manager->getAllNodeItems(manager->topItem(), hosts);
    const int boxKey = itemKey(boxItem);
    bool moved = false;
    for (QTreeWidgetItem* host : hosts) {
        if (!urls.contains(host->text(1)))
            continue;
        NodeAttr* node = share::engineBox->getNodeAttr(itemKey(host));
        if (!node)
            continue; // moving the row alone would part it from its record
        node->setParentKey(boxKey);
        manager->moveHostItem(host, boxItem);
        moved = true;
    }
    if (moved && share::hostGraph)
        share::hostGraph->setGraphChangedFlag(true);
}

void HostEditor::autoCreateNode(ConnectManager* manager, QTreeWidgetItem* boxItem)
{
    if (!manager || !boxItem || !share::hostGraph)
        return;
    const QString file = ConnectManager::resolveDeviceBoxFile(boxItem->data(0, kFileRole).toString());
    const QList<QPair<QString, QString>> pairs = ConnectManager::hostAttFromDeviceBox(file);
    QStringList present;
    manager->getHostNameList(manager->topItem(), present);
    QList<QPair<QString, QString>> kept;
    for (const auto& pair : pairs) {
        if (!present.contains(pair.first))
            kept.append(pair);
    }

    const int boxKey = itemKey(boxItem);
    // One host per address: two engines on one address leave the box unconnectable.
    QSet<QString> created;
    for (int i = 0; i < kept.size(); ++i) {
        const QString& url = kept.at(i).first;
        const QString& typeName = kept.at(i).second;
        HostType* type = share::hostTypeDb ? share::hostTypeDb->getHostType(typeName) : nullptr;
        if (!type)
            continue;
        if (created.contains(url)) {
            logWarning(QCoreApplication::translate(
                           "AbstractLog",
                           "[ConnectManager::autoCreateNode()] Address '%1' is listed again with the "
                           "host type '%2' in '%3'; no second connection is created")
                           .arg(url, typeName, file));
            continue;
        }
        const QString protocol = type->protocolName();
        const auto port = static_cast<unsigned short>(defaultPortOf(protocol));
        NodeAttr* node =
            share::hostGraph->createNodeAttr(-1, typeName, protocol, url, port, boxKey, QString::number(i));
        if (!node)
            continue;
        node->m_iAutoConnectState = 0;
        manager->appendHostItem(boxItem, node);
        boxItem->setExpanded(true);
        created.insert(url);
    }
}
