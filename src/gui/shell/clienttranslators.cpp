#include "clienttranslators.h"

#include <QCoreApplication>

QString EnglishXmlReasons::translate(const char* context, const char* sourceText, const char* disambiguation,
                                     int n) const
{
    Q_UNUSED(disambiguation);
    Q_UNUSED(n);
    // "QXmlStream": the stream reader; "QXml": the SAX reader of the compatibility module.
    if (qstrcmp(context, "QXmlStream") == 0 || qstrcmp(context, "QXml") == 0)
        return QString::fromUtf8(sourceText);
    return QString();
}

QStringList ClientTranslators::resourceNames()
{
    return {QStringLiteral(":/i18n/translations/vexo_client_ru"),
            QStringLiteral(":/i18n/translations/vexo_kernel_ru"),
            QStringLiteral(":/i18n/translations/qt_ru")};
}

ClientTranslators::ClientTranslators(QCoreApplication* app) : m_pApp(app)
{
    const QStringList names = resourceNames();
    QTranslator* translators[] = {&m_client, &m_kernel, &m_qt};
    for (int i = 0; i < names.size(); ++i) {
        if (translators[i]->load(names.at(i)))
            QCoreApplication::installTranslator(translators[i]);
    }
    QCoreApplication::installTranslator(&m_xmlReasons);
}

ClientTranslators::~ClientTranslators()
{
    QCoreApplication::removeTranslator(&m_xmlReasons);
    QCoreApplication::removeTranslator(&m_qt);
    QCoreApplication::removeTranslator(&m_kernel);
    QCoreApplication::removeTranslator(&m_client);
}
