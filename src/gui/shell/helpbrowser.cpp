#include "helpbrowser.h"

#include "application.h"

#include <QBuffer>
#include <QHelpEngineCore>
#include <QImage>
#include <QImageReader>
#include <QStringList>

HelpBrowser::HelpBrowser(QWidget* parent) : HelpBrowser(nullptr, parent) {}

HelpBrowser::HelpBrowser(QHelpEngineCore* engine, QWidget* parent)
    : QTextBrowser(parent), m_pEngine(engine ? engine : Application::helpEngineCore())
{
    setSource(startPage(m_pEngine));
}

QUrl HelpBrowser::startPage(const QHelpEngineCore* engine)
{
    // The client's documentation is the registered namespace ending in ".vexo-client-doc" (or
    // ".vexo-client.doc"); any other registered one is used only when it is alone.
    QString ns;
    if (engine) {
        const QStringList registered = engine->registeredDocumentations();
        for (const QString& candidate : registered) {
            if (candidate.endsWith(QLatin1String(".vexo-client-doc")) ||
                candidate.endsWith(QLatin1String(".vexo-client.doc"))) {
                ns = candidate;
                break;
            }
        }
        if (ns.isEmpty() && registered.size() == 1)
            ns = registered.first();
    }
    const QString base =
        QStringLiteral("qthelp://%1/doc/").arg(ns.isEmpty() ? QStringLiteral("unknown") : ns);
    // Pages lie under "html/" or directly in the virtual folder, as the help project lays them out.
    const QUrl html(base + QStringLiteral("html/index.html"));
    if (engine && !ns.isEmpty() && !engine->fileData(html).isEmpty())
        return html;
    const QUrl flat(base + QStringLiteral("index.html"));
    if (engine && !ns.isEmpty() && !engine->fileData(flat).isEmpty())
        return flat;
    return html;
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    QByteArray data;
    if (type <= QTextDocument::StyleSheetResource && m_pEngine) {
        // A relative name is resolved against the page shown, as the browser does.
        const QUrl url = name.isRelative() ? source().resolved(name) : name;
        data = m_pEngine->fileData(url);
        if (url.toString().endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
            QBuffer buffer(&data);
            QImageReader reader(&buffer, "svg");
            const QImage image = reader.read();
            if (!image.isNull())
                return image;
        }
    }
    return data;
}
