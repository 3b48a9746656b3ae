#include "alarminfo.h"

#include <QCoreApplication>
#include <QHelpEngineCore>
#include <QHelpLink>
#include <QPair>
#include <QUrl>
#include <QVector>

#include <algorithm>

namespace
{
QString trGeneric(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// Cuts the first block that starts with `opening` through its first "</div>"; a page without
// the block is left as it is.
void cutBlock(QString& html, const QString& opening)
{
    const int start = int(html.indexOf(opening));
    if (start < 0)
        return;
    const QString closing = QStringLiteral("</div>");
    const int end = int(html.indexOf(closing, start));
    if (end < 0)
        return;
    html.remove(start, end + int(closing.size()) - start);
}
} // namespace

QString AlarmInfo::getCurrentAlarmInfo(const QHelpEngineCore* engine) const
{
    if (currentAlarm == NoAlarm)
        return trGeneric("<h4>There is no alarm</h4>");

    // Links of every identifier, in order; equal titles all stay.
    QVector<QPair<QString, QUrl>> links;
    if (engine) {
        const QStringList ids = alarmsIssues.value(currentAlarm);
        for (const QString& id : ids) {
            const QList<QHelpLink> found = engine->documentsForIdentifier(id);
            for (const QHelpLink& link : found)
                links.append(qMakePair(link.title, link.url));
        }
    }
    if (links.isEmpty())
        return trGeneric("<h4>No info about this alarm</h4>");

    std::stable_sort(
        links.begin(), links.end(),
        [](const QPair<QString, QUrl>& a, const QPair<QString, QUrl>& b) { return a.first < b.first; });
    QString html =
        trGeneric("<h4>Current alarm:</h4>") + alarmsInfo.value(currentAlarm) + QStringLiteral("<br>");
    for (const QPair<QString, QUrl>& link : std::as_const(links)) {
        const QByteArray page = engine->fileData(link.second);
        if (page.isEmpty())
            continue;
        html += removeNavHeaderAndFooter(QString::fromUtf8(page));
    }
    return html;
}

QString AlarmInfo::removeNavHeaderAndFooter(const QString& html)
{
    QString out = html;
    cutBlock(out, QStringLiteral("<div class=\"navheader\">"));
    cutBlock(out, QStringLiteral("<div class=\"navfooter\">"));
    out.replace(QStringLiteral("h2"), QStringLiteral("h4"));
    return out;
}
