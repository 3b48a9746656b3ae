#pragma once

#include "kernel_global.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class BoxDeviceItem;
class FolderItem;
class NodeAttr;

// The per-user tree of folders, box folders and hosts, kept in the host graph file. Every host
// has its engine from creation to deletion.
class VEXO_KERNEL_EXPORT HostGraph : public QObject
{
    Q_OBJECT
public:
    // A host of the file that could not be created because its protocol plug-in is not loaded.
    // It is written back unchanged on save, so a missing plug-in never costs the user a host.
    struct KeptHost {
        int key = -1;
        int parentKey = -1;
        QString alias;
        QString url;
        int autoConnect = 0;
        int port = -1;
        QString hostType;
        QString protocol;
        QString description;
        QMap<QString, QString> vars;
        int after = -1; // key of the host before it in the file, -1 when it came first
    };

    explicit HostGraph(QObject* parent = nullptr);

    // The host graph file: the per-user settings file name for share::xmlHostGraphFile.
    static QString hostGraphFileName();

    int createKey() const;
    NodeAttr* createNodeAttr(int key, const QString& hostType, const QString& protocol, const QString& url,
                             unsigned short port, int parentKey, const QString& alias);
    FolderItem* createFolder(int key, int parentKey, const QString& alias);
    BoxDeviceItem* createBoxFolder(int key, int parentKey, const QString& alias, const QString& configFile);
    bool deleteHost(int key);
    bool deleteFolder(int key);

    bool loadFromFile(const QString& fileName);
    bool saveToFile(const QString& fileName);
    bool saveAs(const QString& fileName);
    void checkSave();

    void setGraphChangedFlag(bool changed) { m_bGraphChanged = changed; }
    bool isGraphChanged() const { return m_bGraphChanged; }
    QString fileName() const { return m_sFileName; }

    // Called by the file reader for a host that it could not create for want of its protocol.
    void keepHost(const KeptHost& host);

    QMap<int, FolderItem*> m_mapFolderItems;
    QList<FolderItem*> m_listFolderItems;
    QMap<int, NodeAttr*> m_mapNodeAttrs;
    QList<NodeAttr*> m_listNodeAttrs;
    QList<KeptHost> m_listKeptHosts;
    // The host created or kept last, the place of the next host kept while reading.
    int m_iLastHostKey = -1;

private:
    QByteArray makeDocument() const;
    bool keepUnreadCopy(const QString& fileName);

    QString m_sFileName;
    bool m_bGraphChanged;
    // Absolute names of files that were loaded but not read to their end.
    QStringList m_listUnreadFiles;
};
