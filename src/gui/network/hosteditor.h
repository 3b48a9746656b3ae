#pragma once

#include <QString>

class ConnectManager;
class EditPrompt;
class QTreeWidgetItem;

// The editing commands of the Network dock: folders, hosts and device boxes. Each command acts on
// the host graph and then updates the manager's tree in place.
class HostEditor
{
public:
    // Where questions, warnings and dialogs go; not owned, null for message boxes.
    static void setPrompt(EditPrompt* prompt);
    static EditPrompt* prompt();

    // On the tree's current item.
    static void appendFolder(ConnectManager* manager);
    static void appendNode(ConnectManager* manager);
    static void editClicked(ConnectManager* manager);
    static void deleteClicked(ConnectManager* manager);
    static void appendDeviceBox(ConnectManager* manager);

    static void editFolder(ConnectManager* manager, QTreeWidgetItem* item);
    static void editNode(ConnectManager* manager, QTreeWidgetItem* item);
    static void editDeviceBox(ConnectManager* manager, QTreeWidgetItem* item);
    static void mergeExistNode(ConnectManager* manager, QTreeWidgetItem* boxItem);
    static void autoCreateNode(ConnectManager* manager, QTreeWidgetItem* boxItem);

    // The stored file of a box whose file is changed to newFile: the old folder part kept.
    static QString replaceFileName(const QString& storedFile, const QString& newFile);
};
