#pragma once

#include <QTranslator>

class QCoreApplication;

// The XML readers' reasons in Qt's English: they only ever stand inside log lines, which are
// English. Installed after Qt's catalogue, so it is asked first.
class EnglishXmlReasons : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
};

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
    EnglishXmlReasons m_xmlReasons;
};
