#pragma once

#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QObject>
#include <QPointer>
#include <QString>

class Console;
class ITerminal;
class QWidget;
class UserCapabilities;

// The registry of terminal plug-ins: it keeps each loaded plug-in object as a prototype, clones
// prototypes into instances and routes the messages that instances send each other.
class TerminalBox : public QObject
{
    Q_OBJECT
public:
    TerminalBox(UserCapabilities* capabilities, QObject* parent = nullptr);
    ~TerminalBox() override;

    void loadPlugins();

    ITerminal* findTerminalPrototype(const QString& name) const;
    ITerminal* cloneTerminal(const QString& name, QWidget* parent);
    ITerminal* createTerminal(const QString& name, int nodeKey, Console* console);
    ITerminal* createMultiTerminal(const QString& name, Console* console, const QString& xmlFile);

    const QList<ITerminal*>& getPrototypeList() const { return m_listPrototypes; }
    const QMap<QString, ITerminal*>& getPrototypeMap() const { return m_mapPrototypes; }
    const QMultiMap<int, ITerminal*>& getPageMap() const { return m_mapPages; }

    // Instances ever cloned; an instance that has gone reads as null and keeps its index.
    int instanceCount() const { return m_listInstances.size(); }
    ITerminal* instanceAt(int index) const;

public slots:
    void slotMessage(const QString& sDestTerminalName, int iDestNodeAttrKey, int iSrcTerminalIndex,
                     int iMsgCode, const QString& sMsg);
    void slotBackMessage(int iDestTerminalIndex, int iSrcTerminalIndex, int iMsgCode, const QString& sMsg);

signals:
    void signalOpenTerminal(QString sDestTerminalName, int iDestNodeAttrKey, int iSrcTerminalIndex,
                            QString sMsg);
    void signalDeployHost(int iDestNodeAttrKey);
    void signalTerminalIsAboutToClose(int iDestNodeAttrKey, int iSrcTerminalIndex);

private:
    struct Instance {
        ITerminal* terminal;     // null once the instance has announced its end
        QPointer<QObject> guard; // set for instances that are QObjects
        bool guarded;
    };

    QList<ITerminal*> m_listPrototypes;
    QMap<QString, ITerminal*> m_mapPrototypes;
    QList<Instance> m_listInstances;
    QMultiMap<int, ITerminal*> m_mapPages;
    UserCapabilities* m_pUserCapabilities;
    int m_iDebugGroup;
    // The plug-in objects behind the prototypes, which this registry deletes.
    QList<QPointer<QObject>> m_listPrototypeObjects;
};
