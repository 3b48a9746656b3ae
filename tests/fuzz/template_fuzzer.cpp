// The template and profile reader on arbitrary files: no crash, no sanitizer report, the three
// entry points agree on what they can read, and every file that reads without error reads back
// the same after the profile writer saved its actions.

#include "abstractlog.h"
#include "action.h"
#include "actionbox.h"
#include "saxtemplateparser.h"
#include "scratchdir.h"
#include "share.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{

class NullLog : public AbstractLog
{
public:
    void addMessage(const QString&) override {}
    void addDebugMessage(int, const QString&) override {}
    void addWarning(const QString&) override {}
    void addError(const QString& t) override { sink += t.size(); }
    void addAlarmMessage(const QString&, int) override {}
    long long sink = 0;
};

[[noreturn]] void fail(const char* what, const QString& detail)
{
    std::fprintf(stderr, "template_fuzzer: %s\n%s\n", what, detail.toUtf8().constData());
    std::abort();
}

// A written condition of type 0 reads back as none.
QString dump(const QList<Action*>& actions)
{
    QString out;
    for (const Action* a : actions) {
        out += a->device ? QStringLiteral("D[%1]").arg(a->device->className) : QStringLiteral("D-");
        const ConditionHelper* c = a->condition;
        if (c && c->type == ConditionHelper::ParamValue)
            out += QStringLiteral("C1[%1][%2]").arg(c->name, c->value);
        else if (c && c->type == ConditionHelper::DeviceTag)
            out += QStringLiteral("C2[%1][%2]").arg(c->btag, c->tag);
        else
            out += QStringLiteral("C-");
        if (const ParamHelper* p = a->param)
            out += QStringLiteral("P%1%2[%3][%4]").arg(p->execute).arg(int(p->type)).arg(p->name, p->value);
        else
            out += QStringLiteral("P-");
        out += QLatin1Char('\n');
    }
    return out;
}

QTemporaryDir* g_dir = nullptr;
NullLog* g_log = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_dir = newScratchDir();
    g_log = new NullLog;
    share::pLog = g_log;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!g_dir)
        LLVMFuzzerInitialize(nullptr, nullptr);
    const QString in = g_dir->filePath(QStringLiteral("in.xml"));
    const QString out = g_dir->filePath(QStringLiteral("out.xml"));
    {
        QFile f(in);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail("cannot write the input file", in);
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }

    SaxTemplateParser parser;
    QList<Action*> actions;
    const bool ok = parser.readFile(in, actions);
    const int kind = SaxTemplateParser::isTemplate(in);
    const QStringList classes = SaxTemplateParser::supportedDeviceClass(in);
    if (ok && kind == 0)
        fail("readFile accepts what isTemplate refuses", QString());

    if (ok) {
        if (!ActionBox::createTemplate(out, actions))
            fail("the profile writer failed", QString());
        if (SaxTemplateParser::isTemplate(out) != 2)
            fail("a written profile is not a profile", QString());
        SaxTemplateParser again;
        QList<Action*> back;
        if (!again.readFile(out, back))
            fail("a written profile does not read back", QString());
        const QString before = dump(actions);
        const QString after = dump(back);
        if (before != after)
            fail("the written profile reads back differently", before + QStringLiteral("----\n") + after);
        QStringList written;
        for (const Action* a : back)
            if (a->device)
                written << a->device->className;
        if (SaxTemplateParser::supportedDeviceClass(out) != written)
            fail("classes of a written profile differ", written.join(QLatin1Char(',')));
        qDeleteAll(back);
    }
    qDeleteAll(actions);
    return 0;
}
