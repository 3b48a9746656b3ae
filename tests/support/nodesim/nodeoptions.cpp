#include "nodeoptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

namespace
{
QStringList listValues(const QCommandLineParser& parser, const QString& name)
{
    QStringList out;
    for (const QString& v : parser.values(name))
        for (const QString& part : v.split(QLatin1Char(','), Qt::SkipEmptyParts))
            out.append(part.trimmed());
    return out;
}

bool toInt(const QString& text, qint64 min, qint64 max, qint64* value)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (!ok || v < min || v > max)
        return false;
    *value = v;
    return true;
}
} // namespace

bool NodeOptions::parse(const QStringList& arguments, QString* error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Node simulator: serves the devices of a class folder on a loopback TCP port."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("port"), QStringLiteral("TCP port (0: pick a free one)"),
                                 QStringLiteral("[port]"));
    const QList<QCommandLineOption> options = {
        {QStringLiteral("port"), QStringLiteral("TCP port on 127.0.0.1 (0: pick a free one)."),
         QStringLiteral("n")},
        {QStringLiteral("mode"), QStringLiteral("Protocol: native (default) or json."),
         QStringLiteral("mode")},
        {QStringLiteral("classes"), QStringLiteral("Class folder (default: xml_classes beside the program)."),
         QStringLiteral("dir")},
        {QStringLiteral("devices"),
         QStringLiteral("Devices carried: a file or a list of CLASS@TAG-BASETAG items (decimal, TAG may be "
                        "A..B) separated by ';', ',' or new lines."),
         QStringLiteral("entry")},
        {QStringLiteral("garbage"), QStringLiteral("Garbage bytes before every frame.")},
        {QStringLiteral("split"), QStringLiteral("Write every byte on its own, with a flush.")},
        {QStringLiteral("drop-mid-frame"),
         QStringLiteral("Disconnect in the middle of the Nth answer frame (once per process)."),
         QStringLiteral("n")},
        {QStringLiteral("silent"), QStringLiteral("Accept and read, never answer.")},
        {QStringLiteral("no-read"), QStringLiteral("Accept and never read the socket.")},
        {QStringLiteral("error-param"),
         QStringLiteral("Answer reads and writes of a parameter with an error (code in decimal, default 6)."),
         QStringLiteral("name[:code]")},
        {QStringLiteral("ignore-command"),
         QStringLiteral("Native mode: leave requests of these commands (decimal) unanswered."),
         QStringLiteral("n,...")},
        {QStringLiteral("stat-param"), QStringLiteral("Answer reads of a parameter with statistics."),
         QStringLiteral("name")},
        {QStringLiteral("serve-file"),
         QStringLiteral("A file the node holds; the first one is the initial value of FILE parameters."),
         QStringLiteral("path")},
        {QStringLiteral("keepalive"), QStringLiteral("Keep-alive period in ms (0: none; default 5000)."),
         QStringLiteral("ms")},
        {QStringLiteral("max-frame"), QStringLiteral("Largest data length accepted in a frame."),
         QStringLiteral("bytes")},
        {QStringLiteral("verbose"), QStringLiteral("Log every frame.")},
    };
    parser.addOptions(options);
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return false;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        *error = parser.helpText();
        helpShown = true;
        return false;
    }

    qint64 v = 0;
    QString portText = parser.value(QStringLiteral("port"));
    if (portText.isEmpty() && !parser.positionalArguments().isEmpty())
        portText = parser.positionalArguments().first();
    if (!portText.isEmpty()) {
        if (!toInt(portText, 0, 65535, &v)) {
            *error = QStringLiteral("bad port '%1'").arg(portText);
            return false;
        }
        port = quint16(v);
    }
    const QString modeText = parser.value(QStringLiteral("mode"));
    if (modeText.isEmpty() || modeText == QLatin1String("native")) {
        mode = Native;
    } else if (modeText == QLatin1String("json")) {
        mode = Json;
    } else {
        *error = QStringLiteral("unknown mode '%1'").arg(modeText);
        return false;
    }
    classesDir = parser.value(QStringLiteral("classes"));
    if (classesDir.isEmpty())
        classesDir = QCoreApplication::applicationDirPath() + QStringLiteral("/xml_classes");
    devices = parser.value(QStringLiteral("devices"));
    garbage = parser.isSet(QStringLiteral("garbage"));
    split = parser.isSet(QStringLiteral("split"));
    silent = parser.isSet(QStringLiteral("silent"));
    noRead = parser.isSet(QStringLiteral("no-read"));
    verbose = parser.isSet(QStringLiteral("verbose"));
    if (parser.isSet(QStringLiteral("drop-mid-frame"))) {
        if (!toInt(parser.value(QStringLiteral("drop-mid-frame")), 1, 1 << 30, &v)) {
            *error = QStringLiteral("--drop-mid-frame needs a number from 1");
            return false;
        }
        dropMidFrame = int(v);
    }
    if (parser.isSet(QStringLiteral("keepalive"))) {
        if (!toInt(parser.value(QStringLiteral("keepalive")), 0, 1 << 30, &v)) {
            *error = QStringLiteral("--keepalive needs a number of milliseconds");
            return false;
        }
        keepAliveMs = int(v);
    }
    if (parser.isSet(QStringLiteral("max-frame"))) {
        if (!toInt(parser.value(QStringLiteral("max-frame")), 1, 0xFFFFFFFFLL, &v)) {
            *error = QStringLiteral("--max-frame needs a positive number");
            return false;
        }
        maxFrame = v;
    }
    for (const QString& item : listValues(parser, QStringLiteral("error-param"))) {
        const int colon = item.indexOf(QLatin1Char(':'));
        int code = 6;
        if (colon >= 0) {
            if (!toInt(item.mid(colon + 1), 1, 255, &v)) {
                *error = QStringLiteral("bad error code in '%1'").arg(item);
                return false;
            }
            code = int(v);
        }
        errorParams.insert(colon >= 0 ? item.left(colon) : item, code);
    }
    for (const QString& item : listValues(parser, QStringLiteral("ignore-command"))) {
        if (!toInt(item, 0, 255, &v)) {
            *error = QStringLiteral("bad command number '%1'").arg(item);
            return false;
        }
        ignoredCommands.append(int(v));
    }
    statParams = listValues(parser, QStringLiteral("stat-param"));
    serveFiles = parser.values(QStringLiteral("serve-file"));
    return true;
}
