#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class ITerminal;
class QScrollArea;
class QTabWidget;

// An MDI window that shows terminal instances as tabs, one per terminal. It owns the tabs and,
// through them, the terminal widgets.
class Console : public QWidget
{
    Q_OBJECT
public:
    explicit Console(QWidget* parent = nullptr);
    ~Console() override;

    // The name is mirrored into objectName(), so that listeners of destroyed() can still read it.
    void setName(const QString& name);
    const QString& name() const { return m_sName; }

    void appendTerminal(ITerminal* terminal);
    ITerminal* findTerminal(const QString& name, int nodeKey) const;
    void activateTerminal(const QString& name, int nodeKey);
    bool closeTerminal(const QString& name, const QString& url);
    // Closes the single-host terminals bound to that host; returns how many went.
    int closeHostTerminals(int nodeKey);
    int terminalsCount() const;
    const QList<ITerminal*>& getTerminalList() const;

    QTabWidget* tabWidget() const { return m_pTabWidget; }

signals:
    void signalTerminalAppended(QString sTerminalName, QString sEngineHostName);

private:
    // Terminals destroyed by another route leave the list here, before anyone reads it.
    void dropDestroyedTerminals() const;
    // Takes the terminal at i out of the lists and frees it with its tab page.
    void destroyTerminalAt(int i);
    int tabIndexOf(const ITerminal* terminal) const;

    QTabWidget* m_pTabWidget;
    QString m_sName;
    mutable QList<ITerminal*> m_listTerminals;
    // Parallel to m_listTerminals: a guard for terminals that are QObjects, null otherwise.
    mutable QList<QPointer<QObject>> m_listGuards;
    mutable QList<bool> m_listGuarded;

    static int s_iConsoleCounter;
};
