#include "clienttranslators.h"

#include <QCoreApplication>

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
}

ClientTranslators::~ClientTranslators()
{
    QCoreApplication::removeTranslator(&m_qt);
    QCoreApplication::removeTranslator(&m_kernel);
    QCoreApplication::removeTranslator(&m_client);
}
