#pragma once

#include <QFile>
#include <QList>
#include <QPlainTextEdit>
#include <QStringList>
#include <QWidget>

class QScrollBar;

namespace board
{

// A read-only view of a text file of any size: it indexes the line starts once and keeps only a
// frame of about three screens of rows in its text edit; its own scroll bar ranges over all
// rows. Rows follow the file, a filter list or a sort list.
class LargeTextView : public QWidget
{
    Q_OBJECT
public:
    struct SearchData {
        QString text;
        bool ignoreCase = true;
        bool selectHit = true;
        int line = 0;
        int endLine = -1;
        int pos = 0; // character column in row `line` just after the current hit
    };

    struct TopPos {
        int row = 0;
        int wrapped = 0;
    };

    // Longest part of one line that is read into memory; longer lines are cut there.
    static constexpr int maxLineBytes = 65536;
    // Largest stretch of consecutive rows read at once; above it rows are read one by one.
    static constexpr int maxStretchBytes = 8 * 1024 * 1024;

    explicit LargeTextView(QWidget* parent = nullptr);
    ~LargeTextView() override;

    bool loadFile(const QString& fileName);
    void closeFile();

    int numFileLines() const { return int(lineOffsets.size()); }
    qint64 linePos(int line) const;
    int numVisLines() const;
    // Rows the viewport shows whole.
    int numFullLines() const;
    int rowCount() const;

    bool lineVisible(int row) const;
    void selectLine(int row);
    void selectText(int row, int column, int length);
    bool goToLine(int row, bool select);

    bool findNext(SearchData& data);
    bool findPrevious(SearchData& data);
    bool findNextInFilterData(SearchData& data);
    bool findPreviousInFilterData(SearchData& data);

    void setWrap(QPlainTextEdit::LineWrapMode mode);
    void filtering(const QString& text);
    void setFilterIndexes(QList<int> list);
    void setSortIndexes(QList<int> list);
    void resetFilterIndexes();
    void resetSortIndexes();

    void getTopVis(TopPos& pos) const;
    void syncFrame(int action, int row);

    // For callers and tests.
    QPlainTextEdit* textEditor() const { return textEdit; }
    QScrollBar* verticalBar() const { return scrollBar; }
    int frameFirstRow() const { return frameStart; }
    const QStringList& frame() const { return frameLines; }
    const QList<int>& filterList() const { return filterIndexes; }
    int state() const { return fileState; }
    void setIndexChunkSize(int bytes) { indexChunkSize = qMax(1, bytes); }
    // Counts the reads of row texts (frame fills), so callers can see what scrolling costs.
    int rowReads() const { return m_iRowReads; }

    QFile file;
    bool sorted = false;
    bool filtered = false;

public slots:
    void vertScroll(int action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readIndex();
    void readLines(int first, int count, int at);
    void readSortedLines(int first, int count, int at);
    void readFilteredLines(int first, int count, int at);
    void readListLines(const QList<int>& list, int first, int count, int at);
    void loadFrame(int first, int end);
    void setListSize(int size);
    void add2ListEnd(int count);
    void add2ListBeg(int count);
    void syncVScroll();
    void getTopPos(TopPos& pos, int action, int row) const;
    void setTopPos(const TopPos& pos);
    void showFrame();
    void replaceIndexes(QList<int>& target, const QList<int>& list);
    void resetIndexes(QList<int>& target);

    // One line's bytes without its terminator, cut at maxLineBytes; false on a read failure.
    bool readLine(int line, QByteArray& out, bool keepTerminator = false);
    static QString rowText(const char* data, qsizetype len);
    bool searchRow(const QByteArray& rowBytes, int from, const QString& pattern, bool ignoreCase,
                   bool last, int limit, int& hit) const;
    void takeHit(SearchData& data, int row, int column);

    QList<qint64> lineOffsets;
    QList<int> filterIndexes;
    QList<int> sortIndexes;
    QPlainTextEdit* textEdit;
    int fileState = 0;
    int frameStart = 0;
    int indexChunkSize = 5242880;
    bool syncEnabled = true;
    QStringList frameLines;
    QScrollBar* scrollBar;
    int m_iRowReads = 0;
};

} // namespace board
