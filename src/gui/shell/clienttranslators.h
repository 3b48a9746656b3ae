#pragma once

#include <QTranslator>

class QCoreApplication;

// The client's, the kernel's and Qt's Russian catalogues, loaded from the embedded resources and
// installed in that order for the object's lifetime, whatever the system language.
class ClientTranslators
{
public:
    explicit ClientTranslators(QCoreApplication* app);
    ~ClientTranslators();
    ClientTranslators(const ClientTranslators&) = delete;
    ClientTranslators& operator=(const ClientTranslators&) = delete;

    // The resource names, in installation order.
    static QStringList resourceNames();

private:
    QCoreApplication* m_pApp;
    QTranslator m_client;
    QTranslator m_kernel;
    QTranslator m_qt;
};
