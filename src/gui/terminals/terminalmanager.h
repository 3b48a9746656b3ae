#pragma once

#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTreeWidget>

class Console;
class ConsoleBox;
class QMdiArea;
class QPushButton;
class QTreeWidgetItem;
class QWidget;
class TerminalBox;

// The "Terminal creator" page: terminal plug-ins, hosts with an engine and consoles side by side;
// opens a chosen terminal for a chosen host in a new or an existing console and deletes single
// terminals from consoles.
class TerminalManager : public QObject
{
    Q_OBJECT
public:
    TerminalManager(QMdiArea* mdiArea, TerminalBox* terminalBox, ConsoleBox* consoleBox, QWidget* page);
    ~TerminalManager() override;

    void createTab(QWidget* page);

    QTreeWidget* terminalTree() const { return m_pTerminalTree; }
    QTreeWidget* hostTree() const { return m_pHostTree; }
    QTreeWidget* consoleTree() const { return m_pConsoleTree; }
    QPushButton* createButton() const { return m_pCreateButton; }
    QPushButton* deleteButton() const { return m_pDeleteButton; }

private slots:
    void slotEngineAppend(int iNodeAttrKey);
    void slotAboutToEngineDelete(int iNodeAttrKey);
    void slotNodeAttrChanged(int iKey);
    void slotConsoleCreated(Console* console);
    void slotConsoleDeleted(QObject* obj);
    void slotTerminalAppended(QString sTerminalName, QString sEngineHostName);
    void slotDoubleClickedTree(QModelIndex index);
    void slotConsoleItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void slotCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void slotDeleteClicked();
    void slotCreateClicked();

private:
    void watchConsole(Console* console);

    QMdiArea* m_pMdiArea;
    TerminalBox* m_pTerminalBox;
    ConsoleBox* m_pConsoleBox;
    // Children of the page, which may go before this object.
    QPointer<QTreeWidget> m_pTerminalTree;
    QPointer<QTreeWidget> m_pHostTree;
    QPointer<QTreeWidget> m_pConsoleTree;
    QPushButton* m_pCreateButton;
    QPushButton* m_pDeleteButton;
};
