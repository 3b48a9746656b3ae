// A Qt plug-in whose object answers another interface id than the protocol interface.
#include <QObject>
#include <QtPlugin>

class IOther
{
public:
    virtual ~IOther() {}
    virtual int other() const = 0;
};
Q_DECLARE_INTERFACE(IOther, "palgrin.vexo-client.IOther/1.0")

class OtherPlugin : public QObject, public IOther
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "palgrin.vexo-client.IOther/1.0")
    Q_INTERFACES(IOther)
public:
    int other() const override { return 1; }
};

#include "otheriid.moc"
