#include "dumpwindow.h"

#include "abstractlog.h"
#include "regularfile.h"
#include "share.h"
#include "utils.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <limits>
#include <memory>

namespace
{

// Digits of v, zero-filled to width; empty when v needs more digits.
QString digits(unsigned long v, int width)
{
    std::unique_ptr<char[]> text(ulongToPChar(v, width, 16));
    return text ? QString::fromLatin1(text.get()) : QString();
}

// The byte as a character cell of the char dump (the node's code page), or empty where it is
// shown as hex: blanks, controls and bytes the code page leaves out.
QString charCellText(uchar byte)
{
    if (byte >= 0x21 && byte < 0x80)
        return QString(QChar(byte));
    if (byte < 0x80)
        return QString();
    const QString c = utils::asciizToText(QByteArray(1, char(byte)));
    if (c.size() != 1 || c.at(0) == QChar(0xFFFD) || !c.at(0).isPrint() || c.at(0).isSpace())
        return QString();
    return c;
}

int nulPosition(const QByteArray& bytes)
{
    return int(qstrnlen(bytes.constData(), size_t(bytes.size())));
}

// Replaces the box's text; plain text only, so that bytes looking like markup stay bytes.
void showPlainText(QTextEdit* box, const QString& text)
{
    box->clear();
    QTextCursor cursor(box->document());
    cursor.insertText(text);
    box->document()->setModified(false);
}

bool isBlank(char c)
{
    return c == ' ';
}

} // namespace

DumpWindow::DumpWindow(QWidget* parent) : QDialog(parent)
{
    createGui();
    setViewerMode();
}

void DumpWindow::createGui()
{
    auto* grid = new QGridLayout(this);

    auto* viewGroup = new QGroupBox(this);
    auto* viewLayout = new QVBoxLayout(viewGroup);
    m_pHexRadio = new QRadioButton(QStringLiteral("hex  dump"), viewGroup);
    m_pCharRadio = new QRadioButton(QStringLiteral("char dump"), viewGroup);
    m_pTextRadio = new QRadioButton(QStringLiteral("text view"), viewGroup);
    viewLayout->addWidget(m_pHexRadio);
    viewLayout->addWidget(m_pCharRadio);
    viewLayout->addWidget(m_pTextRadio);
    m_pHexRadio->setChecked(true);
    grid->addWidget(viewGroup, 0, 0);

    m_pWidthGroup = new QGroupBox(this);
    auto* widthLayout = new QVBoxLayout(m_pWidthGroup);
    m_p8xRadio = new QRadioButton(QStringLiteral("8x  dump"), m_pWidthGroup);
    m_p16xRadio = new QRadioButton(QStringLiteral("16x dump"), m_pWidthGroup);
    widthLayout->addWidget(m_p8xRadio);
    widthLayout->addWidget(m_p16xRadio);
    m_p16xRadio->setChecked(true);
    grid->addWidget(m_pWidthGroup, 1, 0);

    m_pLoadButton = new QPushButton(QStringLiteral("Load"), this);
    m_pLoadButton->setMaximumWidth(110);
    grid->addWidget(m_pLoadButton, 2, 0);
    m_pClearButton = new QPushButton(QStringLiteral("Clear"), this);
    m_pClearButton->setMaximumWidth(110);
    grid->addWidget(m_pClearButton, 3, 0);

    m_pStack = new QStackedWidget(this);
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(12);
    m_pViewerBox = new QTextEdit(m_pStack);
    m_pViewerBox->setReadOnly(true);
    m_pEditorBox = new QTextEdit(m_pStack);
    for (QTextEdit* box : {m_pViewerBox, m_pEditorBox}) {
        box->setFont(font);
        box->setWordWrapMode(QTextOption::NoWrap);
        box->setAcceptRichText(false);
        m_pStack->addWidget(box);
    }
    grid->addWidget(m_pStack, 0, 1, 5, 2);

    m_pOkButton = new QPushButton(tr("Ok"), this);
    m_pOkButton->setMaximumWidth(110);
    grid->addWidget(m_pOkButton, 5, 0);
    m_pSizeLabel = new QLabel(tr("Size:"), this);
    grid->addWidget(m_pSizeLabel, 5, 1);
    m_pCancelButton = new QPushButton(tr("Cancel"), this);
    grid->addWidget(m_pCancelButton, 5, 2);

    connect(m_pHexRadio, &QRadioButton::toggled, this, &DumpWindow::slotHexToggled);
    connect(m_pCharRadio, &QRadioButton::toggled, this, &DumpWindow::slotCharToggled);
    connect(m_pTextRadio, &QRadioButton::toggled, this, &DumpWindow::slotTextToggled);
    connect(m_p16xRadio, &QRadioButton::toggled, this, &DumpWindow::slot16xDumpToggled);
    connect(m_pOkButton, &QPushButton::clicked, this, &DumpWindow::slotOkClicked);
    connect(m_pLoadButton, &QPushButton::clicked, this, &DumpWindow::slotLoadFile);
    connect(m_pClearButton, &QPushButton::clicked, this, &DumpWindow::slotClear);
    connect(m_pCancelButton, &QPushButton::clicked, this, &DumpWindow::reject);
}

void DumpWindow::setViewerMode()
{
    m_pStack->setCurrentIndex(0);
    setWindowTitle(tr("Dump Viewer"));
    m_bViewer = true;
    m_pLoadButton->hide();
    m_pClearButton->hide();
}

void DumpWindow::setEditorMode()
{
    m_pStack->setCurrentIndex(1);
    setWindowTitle(tr("Dump Editor"));
    m_bViewer = false;
    m_pLoadButton->show();
    m_pClearButton->show();
}

void DumpWindow::setViewMode(DumpWindow::ViewMode mode)
{
    m_viewMode = mode;
    switch (mode) {
    case HexMode:
        m_pTextRadio->hide();
        m_pHexRadio->setChecked(true);
        m_pWidthGroup->show();
        break;
    case CharMode:
        m_pTextRadio->hide();
        m_pCharRadio->setChecked(true);
        m_pWidthGroup->show();
        break;
    case TextMode:
        m_pTextRadio->show();
        m_pTextRadio->setChecked(true);
        m_pWidthGroup->hide();
        break;
    }
}

void DumpWindow::setData(const QByteArray& data)
{
    m_data = data;
    showData();
}

QTextEdit* DumpWindow::currentBox() const
{
    return m_bViewer ? m_pViewerBox : m_pEditorBox;
}

void DumpWindow::showData()
{
    QTextEdit* box = currentBox();
    if (m_bViewer)
        m_pSizeLabel->setText(tr("Size: %1 bt (%2 kBt)").arg(m_data.size()).arg(m_data.size() / 1024));

    if (m_viewMode == TextMode) {
        box->setWordWrapMode(QTextOption::WordWrap);
        showPlainText(box, utils::asciizToText(m_data));
        return;
    }

    box->setWordWrapMode(QTextOption::NoWrap);
    const int perLine = m_b16x ? 16 : 8;
    QString text;
    text.reserve(m_data.size() * 3 + (m_data.size() / perLine + 1) * 12);
    for (int start = 0; start < m_data.size(); start += perLine) {
        if (start)
            text += QLatin1Char('\n');
        text += QStringLiteral("0x%1: ").arg(digits(ulong(start), 4));
        const int end = qMin(start + perLine, int(m_data.size()));
        for (int i = start; i < end; ++i) {
            const uchar byte = uchar(m_data.at(i));
            const QString shown = m_viewMode == CharMode ? charCellText(byte) : QString();
            if (!shown.isEmpty()) {
                text += QLatin1Char(' ');
                text += shown;
            } else {
                text += digits(byte, 2);
            }
            text += QLatin1Char(' ');
            if (m_b16x && i - start == 7)
                text += QLatin1String("  ");
        }
    }
    showPlainText(box, text);
}

void DumpWindow::slotHexToggled(bool checked)
{
    if (!checked)
        return;
    m_viewMode = HexMode;
    m_pWidthGroup->show();
    showData();
}

void DumpWindow::slotCharToggled(bool checked)
{
    if (!checked)
        return;
    m_viewMode = CharMode;
    m_pWidthGroup->show();
    showData();
}

void DumpWindow::slotTextToggled(bool checked)
{
    if (!checked)
        return;
    m_viewMode = TextMode;
    m_pWidthGroup->hide();
    showData();
}

void DumpWindow::slot16xDumpToggled(bool checked)
{
    m_b16x = checked;
    showData();
}

bool DumpWindow::parseDump(QByteArray& out, int& errorLine, int& errorColumn) const
{
    const bool charMode = m_viewMode == CharMode;
    const QTextDocument* doc = m_pEditorBox->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        // A block may hold soft line breaks; each part is a line of its own.
        int from = 0;
        while (from <= text.size()) {
            int to = text.indexOf(QChar::LineSeparator, from);
            if (to < 0)
                to = int(text.size());
            int state = 0;
            char first = 0;
            int firstColumn = 0;
            for (int col = from; col < to; ++col) {
                // Offsets, blanks and hex digits are ASCII; a character cell holds one
                // character of the node's code page.
                const char16_t u = text.at(col).unicode();
                const char c = u < 0x80 ? char(u) : '\x7F';
                switch (state) {
                case 0:
                    if (c == ':')
                        state = 1; // what stands before the colon is the offset, ignored
                    break;
                case 1:
                    if (!isBlank(c)) {
                        errorLine = block.blockNumber();
                        errorColumn = col;
                        return false;
                    }
                    state = 2;
                    break;
                case 2:
                    if (!isBlank(c)) {
                        first = c;
                        firstColumn = col;
                        state = 3;
                        if (u >= 0x80) {
                            // Only a character cell can hold it: it must end here.
                            const QString one(text.at(col));
                            if (!charMode || utils::firstUncarried(one) >= 0 ||
                                (col + 1 < to && !isBlank(text.at(col + 1).unicode() < 0x80
                                                              ? char(text.at(col + 1).unicode())
                                                              : '\x7F'))) {
                                errorLine = block.blockNumber();
                                errorColumn = col;
                                return false;
                            }
                            first = utils::textToAsciiz(one).at(0);
                        }
                    }
                    break;
                case 3:
                    if (charMode && isBlank(c)) {
                        out.append(first);
                        state = 2;
                        break;
                    }
                    if (hexLiteralToInt(first) < 0 || hexLiteralToInt(c) < 0) {
                        errorLine = block.blockNumber();
                        errorColumn = hexLiteralToInt(first) < 0 ? firstColumn : col;
                        return false;
                    }
                    out.append(char(hexLiteralToInt(first) << 4 | hexLiteralToInt(c)));
                    state = 1;
                    break;
                }
            }
            if (state == 3) {
                // A character cell may end its line without its blank; half a hex byte is
                // reported rather than dropped.
                if (!charMode) {
                    errorLine = block.blockNumber();
                    errorColumn = firstColumn;
                    return false;
                }
                out.append(first);
            }
            from = to + 1;
        }
    }
    return true;
}

void DumpWindow::slotOkClicked()
{
    if (m_bViewer) {
        accept();
        return;
    }
    if (m_viewMode == TextMode) {
        // Untouched text gives back the bytes as they were; edited text keeps its line
        // breaks and the bytes from the first zero byte on, which the text view cannot show.
        if (m_pEditorBox->document()->isModified()) {
            QString text = m_pEditorBox->document()->toRawText();
            text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
            text.replace(QChar::LineSeparator, QLatin1Char('\n'));
            const QString refusal = utils::asciizRefusal(text);
            if (!refusal.isEmpty()) {
                QMessageBox::warning(this, tr("Error"), refusal);
                return;
            }
            QByteArray bytes = utils::textToAsciiz(text);
            bytes += m_data.mid(nulPosition(m_data));
            m_data = bytes;
        }
        accept();
        return;
    }
    QByteArray bytes;
    int line = 0;
    int column = 0;
    if (!parseDump(bytes, line, column)) {
        // The data keep what they held; only a dump that reads back whole replaces them.
        errorInEditText(line, column);
        const QTextBlock block = m_pEditorBox->document()->findBlockByNumber(line);
        const QString cell = block.text().mid(column, 1);
        if (!cell.isEmpty() && utils::firstUncarried(cell) >= 0)
            QMessageBox::warning(this, tr("Error"), utils::asciizRefusal(cell));
        return;
    }
    m_data = bytes;
    accept();
}

void DumpWindow::errorInEditText(int line, int column)
{
    QTextCursor cursor(m_pEditorBox->document());
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::MoveAnchor, line);
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, column);
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    m_pEditorBox->setTextCursor(cursor);
}

void DumpWindow::slotLoadFile()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Select file"), QStringLiteral("."));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).size() > MaxFileSize) {
        const auto answer = QMessageBox::information(
            this, tr("Info"), tr("File too big ( > %1). Data will be truncated. Continue?").arg(MaxFileSize),
            QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    // A FIFO or a device is refused before the open could wait or the read run without end.
    QFile file;
    QString why;
    if (!RegularFile::open(file, path, std::numeric_limits<qint64>::max(), &why)) {
        if (share::pLog)
            share::pLog->addError(QStringLiteral("[DumpWindow::] Can't open file '%1': %2").arg(path, why));
        QMessageBox::information(this, tr("Info"), tr("Can't open file %1").arg(path), QMessageBox::Ok);
        return;
    }
    m_data = file.read(MaxFileSize);
    showData();
}

void DumpWindow::slotClear()
{
    // Only the typed text goes; "Ok" then takes back nothing, a change of view redraws the data.
    m_pEditorBox->clear();
    m_pEditorBox->document()->setModified(true);
}
