// The files the board terminal reads, on arbitrary bytes: the server log (gzip or plain) through
// the log viewer's unpacking, line index, paged frame, sender and line filters and search, and the
// firmware file's header check. Every result is compared with a plain model of the same rules:
// the unpacked text is the input, the index and the frame rows follow the text, the filters list
// exactly the lines they promise, and searching forwards and backwards visits the same hits.
//
// Input: seven control bytes, then the body.
//   [0] bit0 gzip the body first, bit1 case-sensitive search, bit2 wrapped rows, bit3 select hits,
//       bits4-5 index chunk size (default, 1, 3, 64 bytes)
//   [1] shown messages (0 all, 1 server, 2 kernel, 3 lines, 4 other), bits3-7 a scroll step
//   [2..3] the chosen lines (bit k: line k+1)
//   [4] bits0-4 the accident kinds, bit5 the SORN item, bit6 the BRIX item
//   [5] bit0 link up, bit1 link down
//   [6] the search pattern: 0 a fixed word, otherwise a piece of the text

#include "board_plugin.h"
#include "fuzzlog.h"
#include "largetextview.h"
#include "logview_plugin.h"
#include "scratchdir.h"
#include "share.h"
#include "treewidget.h"
#include "ui_logview.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace board;

namespace
{

[[noreturn]] void fail(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "boardfiles_fuzzer: %s\n%s\n", what, detail.toUtf8().constData());
    std::abort();
}

QTemporaryDir* g_dir = nullptr;
LogView* g_view = nullptr;

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        fail("cannot write the input file", path);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray gzip(const QByteArray& plain)
{
    z_stream s{};
    if (deflateInit2(&s, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        fail("deflateInit2");
    QByteArray out(int(deflateBound(&s, uLong(plain.size()))) + 64, Qt::Uninitialized);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.constData()));
    s.avail_in = uInt(plain.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = uInt(out.size());
    if (deflate(&s, Z_FINISH) != Z_STREAM_END)
        fail("deflate");
    out.truncate(qsizetype(s.total_out));
    deflateEnd(&s);
    return out;
}

// ---------------------------------------------------------------- model of the text

// A line ends after LF, after CR LF, and after a CR without LF.
std::vector<qint64> lineStarts(const QByteArray& t)
{
    std::vector<qint64> s;
    if (t.isEmpty())
        return s;
    s.push_back(0);
    for (qsizetype i = 1; i < t.size(); ++i)
        if (t[i - 1] == '\n' || (t[i - 1] == '\r' && t[i] != '\n'))
            s.push_back(i);
    return s;
}

struct Text {
    QByteArray bytes;
    std::vector<qint64> starts;
    qint64 end(size_t line) const { return line + 1 < starts.size() ? starts[line + 1] : bytes.size(); }
    // The whole line with its terminator.
    QByteArray line(size_t i) const { return bytes.mid(starts[i], end(i) - starts[i]); }
};

QByteArray shown(const QByteArray& b)
{
    const char* p = b.constData();
    const qsizetype n = b.size();
    for (qsizetype i = 0; i < n; ++i)
        if (p[i] == '\r' || p[i] == '\n' || p[i] == '\0')
            return b.left(i);
    return b;
}

QString rowText(const Text& t, int line, bool listed)
{
    QByteArray b = t.line(size_t(line));
    // Listed rows are read one by one, each cut at the longest line part kept in memory.
    if (listed)
        b.truncate(LargeTextView::maxLineBytes);
    return QString::fromUtf8(shown(b));
}

// The frame holds consecutive rows from its first row, each the text of its line.
void checkFrame(LargeTextView* view, const Text& t, const char* when)
{
    const QStringList& frame = view->frame();
    const int first = view->frameFirstRow();
    const int rows = view->rowCount();
    if (first < 0 || (frame.size() > 0 && first + frame.size() > rows))
        fail("frame outside the rows", QStringLiteral("%1: first %2 size %3 rows %4")
                                           .arg(QLatin1String(when))
                                           .arg(first)
                                           .arg(frame.size())
                                           .arg(rows));
    if (frame.size() > 3 * qMax(view->numVisLines(), 32) + 1)
        fail("frame larger than three screens", QString::number(frame.size()));
    const QList<int>& filter = view->filterList();
    for (int k = 0; k < frame.size(); ++k) {
        const int row = first + k;
        int line = row;
        if (view->filtered) {
            if (row >= filter.size())
                fail("filtered row outside the list");
            line = filter.at(row);
        }
        if (line < 0 || size_t(line) >= t.starts.size())
            fail("row names no line", QString::number(line));
        const QString want = rowText(t, line, view->filtered);
        if (frame.at(k) != want)
            fail("frame row differs from its line", QStringLiteral("%1: row %2 line %3\n[%4]\n[%5]")
                                                        .arg(QLatin1String(when))
                                                        .arg(row)
                                                        .arg(line)
                                                        .arg(frame.at(k), want));
    }
}

// ---------------------------------------------------------------- model of the filters

// What a filter sees of a line: at most 4095 bytes, up to a zero byte.
QByteArray filterLine(const Text& t, size_t i)
{
    QByteArray b = t.line(i).left(4095);
    const qsizetype zero = b.indexOf('\0');
    if (zero >= 0)
        b.truncate(zero);
    return b;
}

struct Span {
    qsizetype begin;
    qsizetype end;
};

std::vector<Span> tokens(const QByteArray& b)
{
    std::vector<Span> out;
    const char* p = b.constData();
    const qsizetype n = b.size();
    qsizetype i = 0;
    while (i < n) {
        if (p[i] == ' ') {
            ++i;
            continue;
        }
        const qsizetype begin = i;
        while (i < n && p[i] != ' ')
            ++i;
        out.push_back({begin, i});
    }
    return out;
}

// Leading white space and a sign, then digits; beyond 2^40 further digits no longer grow it.
long long number(const QByteArray& b)
{
    qsizetype i = 0;
    while (i < b.size() && (b[i] == ' ' || (b[i] >= '\t' && b[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < b.size() && (b[i] == '+' || b[i] == '-'))
        negative = b[i++] == '-';
    long long v = 0;
    for (; i < b.size() && b[i] >= '0' && b[i] <= '9'; ++i)
        if (v < (1LL << 40))
            v = v * 10 + (b[i] - '0');
    return negative ? -v : v;
}

QList<int> senders(const Text& t, int kind)
{
    QList<int> out;
    for (size_t i = 0; i < t.starts.size(); ++i) {
        const QByteArray b = filterLine(t, i);
        const std::vector<Span> tok = tokens(b);
        if (tok.size() < 5)
            continue;
        const QByteArray sender = b.mid(tok[4].begin, tok[4].end - tok[4].begin);
        const bool server = sender.contains("vexo-server");
        const bool kernel = sender.contains("kernel");
        if ((kind == 0 && server) || (kind == 1 && kernel) || (kind == 2 && !server && !kernel))
            out.append(int(i));
    }
    return out;
}

bool on(QTreeWidgetItem* item)
{
    return item && item->checkState(0) != Qt::Unchecked;
}

QList<int> lineMessages(const Text& t, QTreeWidgetItem* lines)
{
    static const char* const kinds[5] = {"short circuit", "leakage", "overheat", "overcurrent", "idle"};
    QList<int> out;
    for (size_t i = 0; i < t.starts.size(); ++i) {
        const QByteArray b = filterLine(t, i);
        bool pass = false;
        if (b.contains("libvexo_shdsl:")) {
            const std::vector<Span> tok = tokens(b);
            if (tok.size() < 8)
                continue;
            const long long n = number(b.mid(tok[7].begin, tok[7].end - tok[7].begin));
            if (n < 0 || n > 15 || !on(lines->child(int(n))))
                continue;
            const QByteArray rest = b.mid(tok[7].end + 1);
            QTreeWidgetItem* brix = lines->child(int(n))->child(1);
            if (on(brix)) {
                const bool down = rest.contains("is DOWN") || rest.contains("is NOT_ACTIVATED");
                pass = (down && on(brix->child(1))) || (rest.contains("is UP") && on(brix->child(0)));
            }
        } else if (b.contains("dolk:") && b.contains("accident detected")) {
            const qsizetype blank = b.lastIndexOf(' ');
            const long long mask = blank < 0 ? 0 : number(b.mid(blank + 1));
            for (int k = 0; k < 16 && !pass; ++k) {
                QTreeWidgetItem* sorn = lines->child(k)->child(0);
                if (!(mask & (1LL << k)) || !on(lines->child(k)) || !on(sorn))
                    continue;
                for (int kind = 0; kind < 5 && !pass; ++kind)
                    pass = b.contains(kinds[kind]) && on(sorn->child(kind));
            }
        }
        if (pass)
            out.append(int(i));
    }
    return out;
}

// ---------------------------------------------------------------- model of the search

struct Hit {
    int row;
    int column;
    bool operator==(const Hit& o) const { return row == o.row && column == o.column; }
};

// Non-overlapping hits from the left of every row, in row order; at most cap of them. Rows are
// searched as they are shown: the kept bytes decoded as UTF-8, columns in characters.
std::vector<Hit> hits(const Text& t, const QList<int>* filter, const QByteArray& pattern, bool ignoreCase,
                      size_t cap)
{
    std::vector<Hit> out;
    const QString needle = QString::fromLatin1(pattern);
    if (needle.isEmpty())
        return out;
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const int rows = filter ? int(filter->size()) : int(t.starts.size());
    for (int r = 0; r < rows && out.size() < cap; ++r) {
        const int line = filter ? filter->at(r) : r;
        QByteArray b = t.line(size_t(line));
        if (filter)
            b.truncate(LargeTextView::maxLineBytes);
        const QString row = QString::fromUtf8(shown(b));
        for (qsizetype i = row.indexOf(needle, 0, cs); i >= 0 && out.size() < cap;
             i = row.indexOf(needle, i + needle.size(), cs))
            out.push_back({r, int(i)});
    }
    return out;
}

QString describe(const std::vector<Hit>& h)
{
    QStringList s;
    for (const Hit& x : h)
        s << QStringLiteral("%1:%2").arg(x.row).arg(x.column);
    return s.join(QLatin1Char(' '));
}

void checkSearch(LargeTextView* view, const Text& t, const QByteArray& pattern, bool ignoreCase, bool select)
{
    const size_t cap = 64;
    const QList<int> filter = view->filterList();
    const QList<int>* list = view->filtered ? &filter : nullptr;
    const std::vector<Hit> expected = hits(t, list, pattern, ignoreCase, cap);

    LargeTextView::SearchData data;
    data.text = QString::fromLatin1(pattern);
    data.ignoreCase = ignoreCase;
    data.selectHit = select;
    std::vector<Hit> forward;
    while (forward.size() < expected.size() + 1 && forward.size() < cap && view->findNext(data)) {
        forward.push_back({data.line, data.pos - int(pattern.size())});
        if (select)
            checkFrame(view, t, "after a hit");
    }
    const std::vector<Hit> head(expected.begin(), expected.begin() + qMin(expected.size(), forward.size()));
    if (forward.size() < qMin(expected.size(), cap) || forward != head)
        fail("forward search differs",
             QStringLiteral("[%1]\n%2\n%3")
                 .arg(QString::fromLatin1(pattern), describe(expected), describe(forward)));
    if (expected.size() >= cap)
        return;

    // Backwards from the end of the last row: the same hits in reverse order.
    const int rows = list ? int(list->size()) : int(t.starts.size());
    if (rows == 0)
        return;
    data = LargeTextView::SearchData();
    data.text = QString::fromLatin1(pattern);
    data.ignoreCase = ignoreCase;
    data.selectHit = select;
    data.line = rows - 1;
    data.pos = 1 << 30;
    // Rows read one by one are cut at the longest kept part; the model of that is the filtered one.
    for (size_t i = 0; !list && i < t.starts.size(); ++i)
        if (t.end(i) - t.starts[i] > LargeTextView::maxLineBytes)
            return;
    std::vector<Hit> backward;
    while (backward.size() <= expected.size() && view->findPrevious(data))
        backward.push_back({data.line, data.pos - int(pattern.size())});
    const std::vector<Hit> reversed(expected.rbegin(), expected.rend());
    if (backward != reversed)
        fail("backward search differs",
             QStringLiteral("[%1]\n%2\n%3")
                 .arg(QString::fromLatin1(pattern), describe(reversed), describe(backward)));
}

// ---------------------------------------------------------------- firmware header

QByteArray cutAtZero(QByteArray b)
{
    const qsizetype zero = b.indexOf('\0');
    if (zero >= 0)
        b.truncate(zero);
    return b;
}

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void checkFirmware(const QString& path, const QByteArray& file)
{
    QString type;
    QString version;
    const QString board = QStringLiteral("TDMIP");
    const int state = BoardPlugin::checkFirmwareHeader(path, board, &type, &version);
    const char c = file.isEmpty() ? 0 : file[0];
    const int want = !isHex(c) ? 1 : c != '1' ? 2 : 0;
    if (want != 0) {
        if (state != want || type != version || type.isEmpty())
            fail("firmware header: wrong verdict", QString::number(state));
        return;
    }
    // Version 1 of the header: the type in bytes 3..18, the version in 19..28 and 29..35.
    const QString wantType = QString::fromLatin1(cutAtZero(file.mid(3, 16)).trimmed());
    const QString wantVersion = QString::fromLatin1(cutAtZero(file.mid(19, 10))) + QLatin1Char(' ') +
                                QString::fromLatin1(cutAtZero(file.mid(29, 7)));
    if (type != wantType || version != wantVersion)
        fail("firmware header: type or version differs", type + QLatin1Char('|') + version);
    if (state != (type == board ? 4 : 3))
        fail("firmware header: wrong type verdict", QString::number(state));
    if (type.size() > 16 || type.contains(QChar(0)) || version.size() > 18)
        fail("firmware header: texts longer than their fields");
    QString again;
    if (BoardPlugin::checkFirmwareHeader(path, type, &again, &version) != 4 || again != type)
        fail("firmware header: its own type is not the same type");
}

void setCheck(QTreeWidgetItem* item, bool checked)
{
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    static int argc = 1;
    static char name[] = "boardfiles_fuzzer";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    share::pLog = new FuzzLog;
    g_dir = newScratchDir();
    g_view = new LogView(nullptr, nullptr, 0, nullptr);
    g_view->setWorkDir(g_dir->path());
    g_view->resize(640, 480);
    g_view->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!g_dir)
        LLVMFuzzerInitialize(nullptr, nullptr);
    if (size > 256 * 1024)
        return 0;
    uint8_t head[7] = {0, 0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < 7 && i < size; ++i)
        head[i] = data[i];
    const QByteArray body =
        size > 7 ? QByteArray(reinterpret_cast<const char*>(data) + 7, qsizetype(size - 7)) : QByteArray();
    const bool packed = head[0] & 1;
    const bool caseSensitive = head[0] & 2;
    const bool wrap = head[0] & 4;
    const bool select = head[0] & 8;
    static const int chunks[4] = {5242880, 1, 3, 64};

    const QString in = g_dir->filePath(QStringLiteral("in.log"));
    const QByteArray file = packed ? gzip(body) : body;
    writeFile(in, file);
    checkFirmware(in, file);

    LogView* v = g_view;
    LargeTextView* view = v->ui->logview;
    view->setIndexChunkSize(chunks[(head[0] >> 4) & 3]);
    view->setWrap(QPlainTextEdit::NoWrap);
    v->openLogFile(in);

    // Plain text is read as it is; an archive gives back what was packed.
    const QByteArray out = readFile(v->outPath());
    const bool magic = body.size() >= 2 && uchar(body[0]) == 0x1f && uchar(body[1]) == 0x8b;
    if ((packed || !magic) && out != body)
        fail("unpacked text differs from the input");
    if (out.size() > LogView::maxUnpackedBytes)
        fail("unpacked text over its limit");

    Text t;
    t.bytes = out;
    t.starts = lineStarts(out);
    if (size_t(view->numFileLines()) != t.starts.size())
        fail("line count differs", QStringLiteral("%1 %2").arg(view->numFileLines()).arg(t.starts.size()));
    for (size_t i = 0; i < t.starts.size(); ++i)
        if (view->linePos(int(i)) != t.starts[i])
            fail("line start differs", QString::number(i));
    if (view->filtered || view->rowCount() != int(t.starts.size()))
        fail("an opened file does not show all its lines");
    checkFrame(view, t, "opened");

    if (wrap)
        view->setWrap(QPlainTextEdit::WidgetWidth);
    const int rows = view->rowCount();
    if (rows > 0) {
        const int step = head[1] >> 3;
        view->goToLine((step * 977) % rows, select);
        checkFrame(view, t, "gone to a line");
        view->verticalBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        checkFrame(view, t, "paged down");
        view->verticalBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        checkFrame(view, t, "stepped up");
    }

    // The sender filters split the lines with a sender field between them.
    const QList<int> server = v->filterByServer();
    const QList<int> kernel = v->filterByKernel();
    const QList<int> other = v->filterByOther();
    if (server != senders(t, 0) || kernel != senders(t, 1) || other != senders(t, 2))
        fail("a sender filter differs from its model");

    TreeWidget* tree = v->ui->treeWidget;
    QTreeWidgetItem* show = tree->topLevelItem(1);
    QTreeWidgetItem* lines = show->child(3);
    {
        const QSignalBlocker block(tree);
        const int mask = head[2] | (head[3] << 8);
        for (int k = 0; k < 16; ++k) {
            QTreeWidgetItem* line = lines->child(k);
            setCheck(line, mask & (1 << k));
            QTreeWidgetItem* sorn = line->child(0);
            setCheck(sorn, head[4] & 0x20);
            for (int kind = 0; kind < 5; ++kind)
                setCheck(sorn->child(kind), head[4] & (1 << kind));
            QTreeWidgetItem* brix = line->child(1);
            setCheck(brix, head[4] & 0x40);
            setCheck(brix->child(0), head[5] & 1);
            setCheck(brix->child(1), head[5] & 2);
        }
        const int choice = (head[1] & 7) % 5;
        for (int i = 0; i < 5; ++i)
            setCheck(show->child(i), i == choice);
    }
    if (v->filterByLines() != lineMessages(t, lines))
        fail("the line filter differs from its model");

    const int choice = (head[1] & 7) % 5;
    v->filteringLog();
    const QList<int> expected[5] = {QList<int>(), server, kernel, lineMessages(t, lines), other};
    if (view->filtered != (choice != 0) || (choice != 0 && view->filterList() != expected[choice]))
        fail("the shown messages are not the chosen filter's");
    if (view->rowCount() != (choice ? int(expected[choice].size()) : int(t.starts.size())))
        fail("row count differs from the filter");
    checkFrame(view, t, "filtered");
    if (view->rowCount() > 0) {
        view->verticalBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        checkFrame(view, t, "filtered, at the end");
    }

    // Search: a fixed word, or a printable piece of the text.
    QByteArray pattern("kernel");
    if (head[6] != 0 && !out.isEmpty()) {
        const qsizetype at = qsizetype((head[6] * 131u) % uint(out.size()));
        const QByteArray piece = out.mid(at, 1 + head[6] % 6);
        bool printable = true;
        for (char c : piece)
            printable = printable && c >= 0x20 && c < 0x7f;
        if (printable)
            pattern = piece;
    }
    checkSearch(view, t, pattern, !caseSensitive, select);
    checkFrame(view, t, "searched");

    // Back to all lines.
    {
        const QSignalBlocker block(tree);
        for (int i = 0; i < 5; ++i)
            setCheck(show->child(i), i == 0);
    }
    v->filteringLog();
    if (view->filtered || view->rowCount() != int(t.starts.size()))
        fail("all messages shown again is not all lines");
    checkFrame(view, t, "unfiltered");
    return 0;
}
