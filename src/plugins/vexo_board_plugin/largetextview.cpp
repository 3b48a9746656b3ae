#include "largetextview.h"

#include <QAbstractSlider>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QWheelEvent>

namespace board
{

namespace
{

// Length of the row text: up to the first CR, LF or NUL.
qsizetype shownLength(const char* data, qsizetype len)
{
    for (qsizetype i = 0; i < len; ++i)
        if (data[i] == '\r' || data[i] == '\n' || data[i] == '\0')
            return i;
    return len;
}

} // namespace

LargeTextView::LargeTextView(QWidget* parent) : QWidget(parent)
{
    textEdit = new QPlainTextEdit(this);
    textEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    textEdit->setReadOnly(true);
    textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollBar = new QScrollBar(Qt::Vertical, this);
    scrollBar->setRange(0, 0);
    connect(scrollBar, &QScrollBar::actionTriggered, this, &LargeTextView::vertScroll);
    QHBoxLayout* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(textEdit);
    layout->addWidget(scrollBar);
    textEdit->viewport()->installEventFilter(this);
    textEdit->installEventFilter(this);
}

LargeTextView::~LargeTextView()
{
    textEdit->viewport()->removeEventFilter(this);
    textEdit->removeEventFilter(this);
    if (file.isOpen())
        file.close();
}

bool LargeTextView::loadFile(const QString& fileName)
{
    closeFile();
    fileState = 2;
    file.setFileName(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    readIndex();
    syncFrame(QAbstractSlider::SliderToMinimum, -1);
    if (file.error() != QFileDevice::NoError) {
        file.close();
        return false;
    }
    fileState = 1;
    return true;
}

void LargeTextView::closeFile()
{
    frameLines.clear();
    frameStart = 0;
    sorted = false;
    filtered = false;
    filterIndexes.clear();
    sortIndexes.clear();
    lineOffsets.clear();
    // What was shown belongs to the closed file.
    const bool wasEnabled = syncEnabled;
    syncEnabled = false;
    textEdit->clear();
    syncEnabled = wasEnabled;
    if (fileState == 1 || file.isOpen())
        file.close();
    fileState = 0;
}

qint64 LargeTextView::linePos(int line) const
{
    if (line < 0)
        return 0;
    if (line >= lineOffsets.size())
        return file.size();
    return lineOffsets.at(line);
}

int LargeTextView::rowCount() const
{
    if (sorted)
        return int(sortIndexes.size());
    if (filtered)
        return int(filterIndexes.size());
    return int(lineOffsets.size());
}

int LargeTextView::numVisLines() const
{
    const QScrollBar* bar = textEdit->verticalScrollBar();
    const int single = qMax(1, bar->singleStep());
    const int page = bar->pageStep();
    const int fromBar = page == single ? 32 : qMax(1, (page + single - 1) / single);
    // The bar's page shrinks to the document while the frame is shorter than the screen; the
    // rows that fit the viewport keep the frame from leaving the lower part of the view blank.
    const int spacing = qMax(1, textEdit->fontMetrics().lineSpacing());
    const int fromViewport = (textEdit->viewport()->height() + spacing - 1) / spacing;
    return qMax(fromBar, fromViewport);
}

// ---------------------------------------------------------------- index and reading

void LargeTextView::readIndex()
{
    lineOffsets.clear();
    const qint64 size = file.size();
    if (size <= 0)
        return;
    lineOffsets.append(0);
    char w0 = 0;
    char w1 = 0;
    // A chunk no larger than the file: most logs are far smaller than the chunk size.
    QByteArray buffer(qsizetype(qMin<qint64>(indexChunkSize, size)), Qt::Uninitialized);
    file.seek(0);
    qint64 offset = 0;
    while (offset < size) {
        const qint64 want = qMin<qint64>(indexChunkSize, size - offset);
        const qint64 got = file.read(buffer.data(), want);
        if (got <= 0)
            break;
        const char* p = buffer.constData();
        for (qint64 i = 0; i < got; ++i) {
            const char c = p[i];
            // A line ends after LF, after CR LF, or after a CR that no LF follows.
            if (w1 == '\n' || (w0 == '\r' && w1 == '\n') || (w1 == '\r' && c != '\n'))
                lineOffsets.append(offset + i);
            w0 = w1;
            w1 = c;
        }
        offset += got;
    }
}

bool LargeTextView::readLine(int line, QByteArray& out, bool keepTerminator)
{
    out.clear();
    if (line < 0 || line >= lineOffsets.size())
        return false;
    const qint64 from = lineOffsets.at(line);
    const qint64 to = line + 1 < lineOffsets.size() ? lineOffsets.at(line + 1) : file.size();
    const qint64 len = qMin<qint64>(to - from, maxLineBytes);
    if (len <= 0 || !file.seek(from))
        return len == 0;
    out = file.read(len);
    if (!keepTerminator) {
        qsizetype n = out.size();
        while (n > 0 && (out.at(n - 1) == '\n' || out.at(n - 1) == '\r'))
            --n;
        out.truncate(n);
    }
    return true;
}

QString LargeTextView::rowText(const char* data, qsizetype len)
{
    return QString::fromUtf8(data, shownLength(data, len));
}

void LargeTextView::readLines(int first, int count, int at)
{
    if (sorted) {
        readSortedLines(first, count, at);
        return;
    }
    if (filtered) {
        readFilteredLines(first, count, at);
        return;
    }
    const int lines = numFileLines();
    if (first < 0 || first >= lines || count <= 0)
        return;
    qint64 end;
    if (first + count < lines) {
        end = lineOffsets.at(first + count);
    } else {
        end = file.size();
        count = lines - first;
    }
    const qint64 begin = lineOffsets.at(first);
    ++m_iRowReads;
    if (end - begin > maxStretchBytes) {
        // Very long lines: one bounded read per row.
        QByteArray bytes;
        for (int k = 0; k < count && at + k < frameLines.size(); ++k) {
            readLine(first + k, bytes);
            frameLines[at + k] = rowText(bytes.constData(), bytes.size());
        }
        return;
    }
    if (!file.seek(begin))
        return;
    const QByteArray buffer = file.read(end - begin);
    for (int k = 0; k < count && at + k < frameLines.size(); ++k) {
        const qint64 rowBegin = lineOffsets.at(first + k) - begin;
        if (rowBegin >= buffer.size()) {
            frameLines[at + k].clear();
            continue;
        }
        frameLines[at + k] = rowText(buffer.constData() + rowBegin, buffer.size() - rowBegin);
    }
}

void LargeTextView::readSortedLines(int first, int count, int at)
{
    readListLines(sortIndexes, first, count, at);
}

void LargeTextView::readFilteredLines(int first, int count, int at)
{
    readListLines(filterIndexes, first, count, at);
}

void LargeTextView::readListLines(const QList<int>& list, int first, int count, int at)
{
    if (first < 0 || first >= list.size())
        return;
    count = qMin<int>(count, int(list.size()) - first);
    ++m_iRowReads;
    QByteArray bytes;
    for (int k = 0; k < count && at + k < frameLines.size(); ++k) {
        readLine(list.at(first + k), bytes);
        frameLines[at + k] = rowText(bytes.constData(), bytes.size());
    }
}

// ---------------------------------------------------------------- frame

void LargeTextView::setListSize(int size)
{
    size = qMax(0, size);
    if (frameLines.size() < size)
        add2ListEnd(size - int(frameLines.size()));
    else
        while (frameLines.size() > size)
            frameLines.removeLast();
}

void LargeTextView::add2ListEnd(int count)
{
    for (int i = 0; i < count; ++i)
        frameLines.append(QString());
}

void LargeTextView::add2ListBeg(int count)
{
    for (int i = 0; i < count; ++i)
        frameLines.prepend(QString());
}

void LargeTextView::loadFrame(int first, int end)
{
    const int old = frameStart;
    const int oldEnd = old + int(frameLines.size());
    if (!frameLines.isEmpty() && oldEnd > first && end > old) {
        if (first < old) {
            add2ListBeg(old - first);
            readLines(first, old - first, 0);
        } else if (first > old) {
            frameLines.erase(frameLines.begin(), frameLines.begin() + (first - old));
        }
        setListSize(end - first);
        if (end > oldEnd)
            readLines(oldEnd, end - oldEnd, oldEnd - first);
    } else {
        setListSize(end - first);
        readLines(first, end - first, 0);
    }
    frameStart = first;
}

int LargeTextView::numFullLines() const
{
    // Rows the viewport shows whole: the text starts below the document margin, and a row cut
    // by the lower edge does not count, or the last row could never be scrolled into full view.
    const int spacing = qMax(1, textEdit->fontMetrics().lineSpacing());
    const int margin = int(textEdit->document()->documentMargin());
    return qMax(1, (textEdit->viewport()->height() - margin - 1) / spacing);
}

void LargeTextView::syncVScroll()
{
    const int n = qMin(numVisLines(), numFullLines());
    const int max = qMax(rowCount() - n, 0);
    if (scrollBar->maximum() != max)
        scrollBar->setMaximum(max);
    if (scrollBar->pageStep() != n)
        scrollBar->setPageStep(n);
}

void LargeTextView::showFrame()
{
    textEdit->setPlainText(frameLines.join(QLatin1Char('\n')));
}

void LargeTextView::syncFrame(int action, int row)
{
    if (!syncEnabled)
        return;
    TopPos top;
    getTopPos(top, action, row);
    {
        const QSignalBlocker block(scrollBar);
        syncVScroll();
        if (row < 0) {
            top = TopPos();
            scrollBar->setValue(0);
        } else if (scrollBar->value() != top.row) {
            scrollBar->setValue(top.row);
        }
    }
    const int n = numVisLines();
    const int count = rowCount();
    const int wantStart = qMax(top.row - n, 0);
    const int wantEnd = qMin(top.row + n + 1, count);
    if (frameStart <= wantStart && frameStart + frameLines.size() >= wantEnd) {
        syncEnabled = false;
        setTopPos(top);
        syncEnabled = true;
        return;
    }
    int start = qMax(top.row - n, 0);
    int end = start + 3 * n;
    const int lines = numFileLines();
    if (lines < end) {
        end = lines;
        start = qMax(lines - 3 * n, 0);
    }
    if (sorted && sortIndexes.size() < end) {
        end = int(sortIndexes.size());
        start = qMax(end - 3 * n, 0);
    } else if (filtered && filterIndexes.size() < end) {
        end = int(filterIndexes.size());
        start = qMax(end - 3 * n, 0);
    }
    loadFrame(start, end);
    syncEnabled = false;
    showFrame();
    setTopPos(top);
    syncEnabled = true;
}

void LargeTextView::getTopPos(TopPos& pos, int action, int row) const
{
    pos.wrapped = 0;
    if (row >= 0) {
        pos.row = row;
        return;
    }
    if (action == QAbstractSlider::SliderToMinimum) {
        pos.row = 0;
        return;
    }
    const QScrollBar* bar = textEdit->verticalScrollBar();
    const int r = bar->sliderPosition() / qMax(1, bar->singleStep());
    if (textEdit->lineWrapMode() == QPlainTextEdit::NoWrap) {
        pos.row = frameStart + r;
        return;
    }
    int sum = 0;
    int blocks = 0;
    for (QTextBlock b = textEdit->document()->firstBlock(); b.isValid(); b = b.next(), ++blocks) {
        const int lines = qMax(1, b.lineCount());
        if (sum + lines > r) {
            pos.row = frameStart + blocks;
            pos.wrapped = r - sum;
            return;
        }
        sum += lines;
    }
    pos.row = frameStart + blocks;
}

void LargeTextView::getTopVis(TopPos& pos) const
{
    getTopPos(pos, QAbstractSlider::SliderNoAction, -1);
}

void LargeTextView::setTopPos(const TopPos& pos)
{
    QScrollBar* bar = textEdit->verticalScrollBar();
    if (!bar)
        return;
    int v = pos.row - frameStart;
    if (textEdit->lineWrapMode() != QPlainTextEdit::NoWrap) {
        int sum = 0;
        int i = 0;
        for (QTextBlock b = textEdit->document()->firstBlock(); b.isValid() && i < pos.row - frameStart;
             b = b.next(), ++i)
            sum += qMax(1, b.lineCount());
        v = sum + pos.wrapped;
    }
    const int target = v * bar->singleStep();
    bar->setSliderPosition(target);
    for (int i = 0; i < 5 && bar->sliderPosition() != target; ++i)
        bar->setSliderPosition(target);
}

void LargeTextView::vertScroll(int action)
{
    if (action >= QAbstractSlider::SliderNoAction && action < QAbstractSlider::SliderMove) {
        textEdit->verticalScrollBar()->triggerAction(QAbstractSlider::SliderAction(action));
        // Keep the frame around the new top row, so stepping never runs off the frame's end.
        const TopPos was = [this] {
            TopPos p;
            getTopVis(p);
            return p;
        }();
        if (was.row != scrollBar->sliderPosition())
            syncFrame(QAbstractSlider::SliderMove, scrollBar->sliderPosition());
        return;
    }
    syncFrame(QAbstractSlider::SliderMove, scrollBar->sliderPosition());
}

bool LargeTextView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == textEdit->viewport() && event->type() == QEvent::Wheel) {
        QWheelEvent* wheel = static_cast<QWheelEvent*>(event);
        const QPoint d = wheel->angleDelta();
        if (qAbs(d.y()) >= qAbs(d.x()) && d.y() != 0)
            return QCoreApplication::sendEvent(scrollBar, event);
        return QWidget::eventFilter(watched, event);
    }
    if (watched == textEdit && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
            scrollBar->triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case Qt::Key_Down:
            scrollBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        case Qt::Key_PageUp:
            scrollBar->triggerAction(QAbstractSlider::SliderPageStepSub);
            break;
        case Qt::Key_PageDown:
            scrollBar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            break;
        default:
            break;
        }
        syncFrame(QAbstractSlider::SliderMove, scrollBar->value());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- selection

void LargeTextView::selectLine(int row)
{
    const QTextBlock block = textEdit->document()->findBlockByNumber(row - frameStart);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    cursor.select(QTextCursor::LineUnderCursor);
    textEdit->setTextCursor(cursor);
}

void LargeTextView::selectText(int row, int column, int length)
{
    const QTextBlock block = textEdit->document()->findBlockByNumber(row - frameStart);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
    cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, length);
    textEdit->setTextCursor(cursor);
}

bool LargeTextView::goToLine(int row, bool select)
{
    if (row < 0 || row >= numFileLines())
        return false;
    syncFrame(QAbstractSlider::SliderMove, row);
    if (select)
        selectLine(row);
    return true;
}

bool LargeTextView::lineVisible(int row) const
{
    TopPos t;
    getTopVis(t);
    return t.row <= row && row < t.row + numVisLines();
}

// ---------------------------------------------------------------- search

bool LargeTextView::searchRow(const QByteArray& rowBytes, int from, const QString& pattern, bool ignoreCase,
                              bool last, int limit, int& hit) const
{
    // Rows are searched as they are shown: decoded text, columns in characters. The searched
    // text ends at the terminator or a NUL byte, and before `limit` when given.
    QString text = rowText(rowBytes.constData(), rowBytes.size());
    if (limit >= 0 && limit < text.size())
        text.truncate(limit);
    const qsizetype plen = pattern.size();
    hit = -1;
    if (plen == 0 || from < 0 || from > text.size())
        return false;
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    qsizetype i = text.indexOf(pattern, from, cs);
    if (!last) {
        hit = int(i);
        return hit >= 0;
    }
    while (i >= 0) {
        hit = int(i);
        i = text.indexOf(pattern, i + plen, cs); // occurrences do not overlap
    }
    return hit >= 0;
}

void LargeTextView::takeHit(SearchData& data, int row, int column)
{
    data.line = row;
    data.pos = column + int(data.text.size());
    if (data.selectHit) {
        if (!lineVisible(row))
            syncFrame(QAbstractSlider::SliderMove, row);
        selectText(row, column, int(data.text.size()));
    }
}

static QString searchPattern(const LargeTextView::SearchData& data)
{
    return data.text;
}

bool LargeTextView::findNext(SearchData& data)
{
    if (filtered)
        return findNextInFilterData(data);
    const int lines = numFileLines();
    if (data.text.isEmpty() || lines == 0)
        return false;
    const QString pattern = searchPattern(data);
    const int startRow = qBound(0, data.line, lines - 1);
    const int endRow = data.endLine < 0 ? lines : qBound(0, data.endLine, lines);
    if (startRow >= endRow)
        return false;
    const qint64 stretchBegin = lineOffsets.at(startRow) + qMax(0, data.pos);
    const qint64 stretchEnd = endRow == lines ? file.size() : lineOffsets.at(endRow);
    if (stretchEnd - stretchBegin <= 0)
        return false;
    // The stretch is read in bounded chunks of whole rows rather than all at once.
    int row = startRow;
    while (row < endRow) {
        const qint64 chunkBegin = lineOffsets.at(row);
        int chunkEnd = row + 1;
        while (chunkEnd < endRow && linePos(chunkEnd + 1) - chunkBegin <= maxStretchBytes)
            ++chunkEnd;
        const qint64 bytesEnd = linePos(chunkEnd);
        if (bytesEnd - chunkBegin > maxStretchBytes) {
            // A single very long row: searched in its bounded part.
            QByteArray bytes;
            readLine(row, bytes, true);
            int hit = -1;
            if (searchRow(bytes, row == startRow ? data.pos : 0, pattern, data.ignoreCase, false, -1, hit)) {
                takeHit(data, row, hit);
                return true;
            }
            ++row;
            continue;
        }
        if (!file.seek(chunkBegin))
            return false;
        const QByteArray buffer = file.read(bytesEnd - chunkBegin);
        for (int r = row; r < chunkEnd; ++r) {
            const qint64 b = lineOffsets.at(r) - chunkBegin;
            const qint64 e = linePos(r + 1) - chunkBegin;
            if (b >= buffer.size())
                break;
            const QByteArray rowBytes =
                QByteArray::fromRawData(buffer.constData() + b, qMin(e, qint64(buffer.size())) - b);
            int hit = -1;
            if (searchRow(rowBytes, r == startRow ? qMax(0, data.pos) : 0, pattern, data.ignoreCase, false,
                          -1, hit)) {
                takeHit(data, r, hit);
                return true;
            }
        }
        row = chunkEnd;
    }
    return false;
}

bool LargeTextView::findNextInFilterData(SearchData& data)
{
    if (data.text.isEmpty() || filterIndexes.isEmpty())
        return false;
    const QString pattern = searchPattern(data);
    const int start = qBound(0, data.line, int(filterIndexes.size()) - 1);
    QByteArray bytes;
    for (int i = start; i < filterIndexes.size(); ++i) {
        readLine(filterIndexes.at(i), bytes);
        int hit = -1;
        if (searchRow(bytes, i == start ? qMax(0, data.pos) : 0, pattern, data.ignoreCase, false, -1, hit)) {
            takeHit(data, i, hit);
            return true;
        }
    }
    return false;
}

bool LargeTextView::findPrevious(SearchData& data)
{
    if (filtered)
        return findPreviousInFilterData(data);
    const int lines = numFileLines();
    if (data.text.isEmpty() || lines == 0)
        return false;
    const QString pattern = searchPattern(data);
    const int startRow = qBound(0, data.line, lines - 1);
    const int len = int(data.text.size());
    if (lineOffsets.at(startRow) + data.pos - len < 0)
        return false;
    QByteArray bytes;
    for (int r = startRow; r >= 0; --r) {
        readLine(r, bytes);
        const int limit = r == startRow ? qMax(0, data.pos - len) : -1;
        int hit = -1;
        if (searchRow(bytes, 0, pattern, data.ignoreCase, true, limit, hit)) {
            takeHit(data, r, hit);
            return true;
        }
    }
    return false;
}

bool LargeTextView::findPreviousInFilterData(SearchData& data)
{
    if (data.text.isEmpty() || filterIndexes.isEmpty())
        return false;
    const QString pattern = searchPattern(data);
    const int start = qBound(0, data.line, int(filterIndexes.size()) - 1);
    const int len = int(data.text.size());
    QByteArray bytes;
    for (int i = start; i >= 0; --i) {
        readLine(filterIndexes.at(i), bytes);
        const int limit = i == start ? qMax(0, data.pos - len) : -1;
        int hit = -1;
        if (searchRow(bytes, 0, pattern, data.ignoreCase, true, limit, hit)) {
            takeHit(data, i, hit);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- wrapping and index lists

void LargeTextView::setWrap(QPlainTextEdit::LineWrapMode mode)
{
    if (textEdit->lineWrapMode() == mode)
        return;
    TopPos top;
    getTopVis(top);
    syncEnabled = false;
    textEdit->clear();
    frameLines.clear();
    textEdit->setLineWrapMode(mode);
    syncEnabled = true;
    syncFrame(QAbstractSlider::SliderMove, top.row);
}

void LargeTextView::filtering(const QString& text)
{
    filterIndexes.clear();
    if (text.isEmpty())
        return;
    // The same encoding the rows are shown in.
    const QByteArray needle = text.toUtf8();
    QByteArray bytes;
    for (int i = 0; i < numFileLines(); ++i) {
        readLine(i, bytes, true);
        if (bytes.contains(needle))
            filterIndexes.append(i);
    }
}

void LargeTextView::replaceIndexes(QList<int>& target, const QList<int>& list)
{
    target = list;
    // Only rows the list names stay in the frame; no blank rows trail after a short list.
    const int k = int(qMin(list.size(), frameLines.size()));
    setListSize(k);
    readListLines(target, 0, k, 0);
    frameStart = 0;
    const bool was = syncEnabled;
    syncEnabled = false;
    showFrame();
    syncEnabled = was;
    syncFrame(QAbstractSlider::SliderNoAction, 0);
}

void LargeTextView::resetIndexes(QList<int>& target)
{
    target.clear();
    readLines(0, int(frameLines.size()), 0);
    frameStart = 0;
    const bool was = syncEnabled;
    syncEnabled = false;
    showFrame();
    syncEnabled = was;
    syncFrame(QAbstractSlider::SliderNoAction, 0);
}

void LargeTextView::setFilterIndexes(QList<int> list)
{
    replaceIndexes(filterIndexes, list);
}

void LargeTextView::setSortIndexes(QList<int> list)
{
    replaceIndexes(sortIndexes, list);
}

void LargeTextView::resetFilterIndexes()
{
    resetIndexes(filterIndexes);
}

void LargeTextView::resetSortIndexes()
{
    resetIndexes(sortIndexes);
}

} // namespace board
