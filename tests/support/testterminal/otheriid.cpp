// A plug-in whose object answers another interface id than the terminal interface's.
#include <QObject>
#include <QtPlugin>

class IOlderTerminal
{
public:
    virtual ~IOlderTerminal() = default;
    virtual int version() const = 0;
};

#define VEXO_OLDER_TERMINAL_IID "palgrin.vexo-client.ITerminal/0.9"
Q_DECLARE_INTERFACE(IOlderTerminal, VEXO_OLDER_TERMINAL_IID)

class OlderTerminal : public QObject, public IOlderTerminal
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VEXO_OLDER_TERMINAL_IID)
    Q_INTERFACES(IOlderTerminal)
public:
    int version() const override { return 9; }
};

#include "otheriid.moc"
