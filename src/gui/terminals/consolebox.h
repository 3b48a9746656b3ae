#pragma once

#include <QList>
#include <QObject>
#include <QString>

class Console;
class ITerminal;
class QMdiArea;
class TerminalBox;

// Creates consoles and finds consoles and terminals among the MDI area's sub-windows by name. It
// keeps no list of its own: a console counts once its creator has made it a sub-window.
class ConsoleBox : public QObject
{
    Q_OBJECT
public:
    // parent must be the MDI area; without one every operation gives null or does nothing.
    ConsoleBox(TerminalBox* terminalBox, QObject* parent);

    Console* createConsole();
    Console* createConsole(const QString& name);
    Console* findConsole(const QString& name) const;
    Console* getConsole(const QString& name);
    Console* getConsole(const QString& name, const QString& newName);
    void closeConsole(const QString& name);
    // A host that goes takes its single-host terminals with it, while its engine still lives;
    // a console left without terminals closes.
    void closeHostTerminals(int nodeKey);
    ITerminal* findTerminal(const QString& name, int nodeKey, const QString& xmlFile) const;

    QMdiArea* mdiArea() const { return m_pMdiArea; }

signals:
    void signalConsoleCreated(Console* console);

private:
    QList<Console*> consoles() const;

    TerminalBox* m_pTerminalBox;
    QMdiArea* m_pMdiArea;
};
