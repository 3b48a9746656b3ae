#include "kitcatalogue.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTranslator>
#include <QVariant>

namespace kit
{

void installCatalogue()
{
    // This module's own look-up, kept while the translator lives (tests make applications anew).
    static QPointer<QTranslator> installed;
    if (installed)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // Every module has its own copy of this code; the application object is what they share.
    static const QString kName = QStringLiteral("vexo_plugin_kit_catalogue");
    installed = app->findChild<QTranslator*>(kName, Qt::FindDirectChildrenOnly);
    if (installed)
        return;
    QFile file(QStringLiteral(":/i18n/translations/vexo_plugin_kit_ru.qm"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    // The translator reads its data in place: the bytes are shared with a property of its own, so
    // they live as long as it does, not as long as the module whose resource they came from.
    const QByteArray data = file.readAll();
    auto* translator = new QTranslator(app);
    translator->setObjectName(kName);
    translator->setProperty("catalogue", data);
    if (!translator->load(reinterpret_cast<const uchar*>(data.constData()), int(data.size()))) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
}

} // namespace kit
