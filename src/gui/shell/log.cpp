#include "log.h"

#include "alarmlevels.h"

#include <QDateTime>
#include <QLocale>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace
{
const QString kStamp = QStringLiteral("<i><font color='Navy'>%1</font></i>> ");
} // namespace

Log::Log(QObject* parent) : AbstractLog(parent) {}

Log::~Log()
{
    clearGroup();
}

QString Log::timestamp()
{
    // Qt's format strings name days and months in English; the system locale names them.
    return QLocale::system().toString(QDateTime::currentDateTime(), QStringLiteral("ddd d MMM h:mm:ss.zzz"));
}

void Log::addMessage(const QString& text)
{
    if (!testFilter(text))
        return;
    store((kStamp + QStringLiteral("%2")).arg(timestamp(), text.toHtmlEscaped()));
}

void Log::addDebugMessage(int group, const QString& text)
{
    // The cheap checks come first: protocol plug-ins log heavily in debug groups.
    if (!isDebugMode(group) || !testFilter(text))
        return;
    store(
        (kStamp + QStringLiteral("<font color='#0000AA'>%2</font>")).arg(timestamp(), text.toHtmlEscaped()));
}

void Log::addWarning(const QString& text)
{
    if (!testFilter(text))
        return;
    store(
        (kStamp + QStringLiteral("<font color='#00AA00'>%2</font>")).arg(timestamp(), text.toHtmlEscaped()));
}

void Log::addError(const QString& text)
{
    if (!testFilter(text))
        return;
    store(
        (kStamp + QStringLiteral("<font color='#AA0000'>%2</font>")).arg(timestamp(), text.toHtmlEscaped()));
}

void Log::addAlarmMessage(const QString& text, int level)
{
    if (!testFilter(text))
        return;
    store((kStamp + QStringLiteral("<font color='%2'>%3</font>"))
              .arg(timestamp(), alarmColor(level), text.toHtmlEscaped()));
}

QString Log::alarmColor(int level)
{
    static const char* const colors[] = {"#400000", "#800000", "#C00000", "#FF0000",
                                         "#FF8000", "#FFFF00", "#00FFFF", "#808080"};
    const unsigned index = unsigned(level);
    if (index < sizeof(colors) / sizeof(colors[0]))
        return QLatin1String(colors[index]);
    // A level that cannot be told is never shown in the green of NORM.
    if (level == Vexo::UNKNOWN)
        return share::colorStrForAlarmType(Vexo::UNKNOWN);
    return QStringLiteral("#00FF00");
}

void Log::store(const QString& line)
{
    if (pruneViews()) {
        for (const QPointer<QTextEdit>& view : qAsConst(m_views))
            view->append(line);
        checkLimit();
        return;
    }
    m_listBuffer.append(line);
    checkAltLimit();
}

bool Log::pruneViews()
{
    m_views.removeAll(QPointer<QTextEdit>());
    return !m_views.isEmpty();
}

void Log::setTextEdit(QTextEdit* view)
{
    if (!view) {
        m_views.clear();
        return;
    }
    if (!m_views.contains(view))
        m_views.append(view);
    sync();
}

void Log::removeTextEdit(QTextEdit* view)
{
    m_views.removeAll(view);
    pruneViews();
}

QTextEdit* Log::textEdit() const
{
    for (auto it = m_views.crbegin(); it != m_views.crend(); ++it) {
        if (*it)
            return it->data();
    }
    return nullptr;
}

void Log::sync()
{
    if (!pruneViews())
        return;
    for (const QString& line : qAsConst(m_listBuffer)) {
        for (const QPointer<QTextEdit>& view : qAsConst(m_views))
            view->append(line);
    }
    m_listBuffer.clear();
}

void Log::checkLimit()
{
    for (const QPointer<QTextEdit>& view : qAsConst(m_views)) {
        if (!view)
            continue;
        QTextDocument* document = view->document();
        if (document->blockCount() <= kViewLimit)
            continue;
        QTextCursor cursor(document);
        cursor.movePosition(QTextCursor::Start);
        cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, kViewTrim);
        cursor.removeSelectedText();
    }
}

void Log::checkAltLimit()
{
    if (m_listBuffer.size() > kBufferLimit)
        m_listBuffer.erase(m_listBuffer.begin(), m_listBuffer.begin() + kBufferTrim);
}

void Log::clearGroup()
{
    qDeleteAll(m_vGroupList);
    m_vGroupList.clear();
}
