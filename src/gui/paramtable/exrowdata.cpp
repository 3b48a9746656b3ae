#include "exrowdata.h"

#include "abstractlog.h"
#include "adapter.h"
#include "devicedb.h"
#include "dumpwindow.h"
#include "engine.h"
#include "inputcheck.h"
#include "nodeattr.h"
#include "filetransferitem.h"
#include "param.h"
#include "paramcore.h"
#include "passport.h"
#include "qmevtableview.h"
#include "share.h"
#include "statedata.h"
#include "utils.h"

#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPalette>
#include <QStandardItemModel>

#include <climits>
#include <cmath>
#include <memory>

QList<FileTransferItem> m_lFileTransferItems;

int pendingFileTransfer(const DeviceDb* host, const QString& fileName)
{
    for (int i = 0; i < m_lFileTransferItems.size(); ++i)
        if (m_lFileTransferItems.at(i).host == host && m_lFileTransferItems.at(i).fileName == fileName)
            return i;
    return -1;
}

int unstartedFileTransfer(const DeviceDb* host, const QString& fileName)
{
    for (int i = 0; i < m_lFileTransferItems.size(); ++i) {
        const FileTransferItem& f = m_lFileTransferItems.at(i);
        if (f.host == host && f.fileName == fileName && !f.started)
            return i;
    }
    return -1;
}

namespace
{
const int kOff = int(QStyle::State_Enabled | QStyle::State_Off);
const int kOn = int(QStyle::State_Enabled | QStyle::State_On);
const int kSuspended = int(QStyle::State_Enabled | QStyle::State_NoChange);
const int kReadOnlyCell = int(QStyle::State_Enabled | QStyle::State_ReadOnly);

bool readable(const ParamCore* core)
{
    return core->access & 1;
}
} // namespace

ExRowData::ExRowData(QObject* parent) : QObject(parent) {}

ExRowData::~ExRowData()
{
    // A transfer this row started has nobody to show it any more.
    m_lFileTransferItems.removeIf([this](const FileTransferItem& i) { return i.row == this || i.row.isNull(); });
}

bool ExRowData::hasAutoReadSwitch() const
{
    if (isDeviceRow() || m_bServiceDevice)
        return false;
    const ParamCore* c = core();
    return c && readable(c) && c->type != Vexo::FILE;
}

bool ExRowData::ownRow(const QModelIndex& index, int column) const
{
    if (!index.isValid() || index.row() != m_iRow)
        return false;
    return column < 0 || index.column() == column;
}

const ParamCore* ExRowData::core() const
{
    if (!m_pDeviceDb || !m_pAdapter || m_iAgentIndex < 0)
        return nullptr;
    return m_pDeviceDb->getParamCore(m_pAdapter, m_iAgentIndex);
}

QString ExRowData::cellText(int column) const
{
    if (!m_pModel)
        return QString();
    return m_pModel->data(m_pModel->index(m_iRow, column), Qt::EditRole).toString();
}

void ExRowData::setCell(int column, const QVariant& value, int role)
{
    if (m_pModel)
        m_pModel->setData(m_pModel->index(m_iRow, column), value, role);
}

int ExRowData::switchFlags() const
{
    if (!m_pModel)
        return 0;
    return int(
        StateData::fromVariant(m_pModel->data(m_pModel->index(m_iRow, AutoReadCol), Qt::UserRole)).state());
}

void ExRowData::setSwitchState(int flags)
{
    setCell(AutoReadCol, StateData(QStyle::State(flags)).toVariant(), Qt::UserRole);
}

void ExRowData::logError(const QString& text) const
{
    if (share::pLog)
        share::pLog->addError(text);
}

// ---- presentation ----

void ExRowData::print(const ParamCore* c)
{
    if (!c)
        return;
    QString text;
    c->getReadValuePresentation(&m_passportData, &text, nullptr);
    setCell(ReadValueCol, text, Qt::EditRole);
    setCell(ClockCol, c->autoReadTime, Qt::EditRole);
}

void ExRowData::printMessageAsReadValue(const QString& text)
{
    setCell(ReadValueCol, text, Qt::EditRole);
}

void ExRowData::printTransferMessage(const QString& text)
{
    // A write-only row paints no read cell until it is given a state: the progress of its
    // upload is shown there, read-only.
    if (m_pModel && !m_pModel->data(m_pModel->index(m_iRow, ReadValueCol), Qt::UserRole).isValid())
        setCell(ReadValueCol, StateData(QStyle::State(kReadOnlyCell)).toVariant(), Qt::UserRole);
    printMessageAsReadValue(text);
}

void ExRowData::printWriteValue(const ParamCore* c, unsigned int value)
{
    if (!c)
        return;
    QString out;
    c->getWritePresentationString(out, value, &m_passportData);
    setCell(WriteValueCol, out, Qt::EditRole);
    m_sWrittenText = out;
}

void ExRowData::printWriteValue(const ParamCore* c, const QByteArray& bytes, const QString& text)
{
    if (!c)
        return;
    QString out;
    c->getWritePresentationString(out, bytes, text);
    setCell(WriteValueCol, out, Qt::EditRole);
    m_sWrittenText = out;
}

void ExRowData::printDefaultValue()
{
    const ParamCore* c = core();
    if (!c || !c->hasDefValue)
        return;
    if (c->isNumericType())
        printWriteValue(c, c->defValue);
    else
        printWriteValue(c, c->defBytes, QString());
}

void ExRowData::printWriteFileName(const ParamCore*, const QString& name)
{
    setCell(WriteValueCol, name, Qt::EditRole);
}

void ExRowData::restoreWriteTextPalette()
{
    setCell(WriteValueCol, QApplication::palette().color(QPalette::Base), Qt::BackgroundRole);
    m_bWritePaletteChanged = false;
}

void ExRowData::convertWriteBlank()
{
    const ParamCore* c = core();
    if (!c || !c->isNumericType())
        return;
    const QString text = cellText(WriteValueCol);
    if (text.isEmpty())
        return;
    quint32 word = 0;
    bool ok = false;
    if (m_passportData.scaled) {
        switch (c->type) {
        case Vexo::UINT:
            word = quint32(numImageToULong(text.toLatin1().constData(), &ok));
            break;
        case Vexo::INT:
            word = ParamCore::fromIntValueTypecast(text.toInt(&ok, 10));
            break;
        default:
            word = ParamCore::fromFloatValueTypecast(decimalFloat(text, &ok));
            break;
        }
    } else {
        const float f = decimalFloat(text, &ok);
        if (!ok || std::fabs(m_passportData.scale) <= 1e-7f)
            return;
        const float e = (f - m_passportData.offset) / m_passportData.scale;
        if (c->type == Vexo::FLOAT) {
            word = ParamCore::fromFloatValueTypecast(e);
        } else {
            if (!std::isfinite(e))
                return;
            const double t = std::trunc(double(e));
            if (c->type == Vexo::UINT) {
                if (t < 0.0 || t > 4294967295.0)
                    return;
                word = quint32(t);
            } else {
                if (t < double(INT_MIN) || t > double(INT_MAX))
                    return;
                word = ParamCore::fromIntValueTypecast(int(t));
            }
        }
    }
    if (!ok)
        return;
    // The written value keeps being the written one, now shown the other way; a typed text does not
    // become written by being converted.
    const bool wasWritten = text == m_sWrittenText;
    const QString written = m_sWrittenText;
    printWriteValue(c, word);
    if (!wasWritten)
        m_sWrittenText = written;
}

// ---- numeric parsing and limits ----

// A float typed with "." or ",", whatever the locale.
float ExRowData::decimalFloat(const QString& text, bool* ok)
{
    double d = 0.0;
    *ok = kit::InputCheck::parseDecimal(text, &d);
    const float f = float(d);
    *ok = *ok && std::isfinite(f);
    return *ok ? f : 0.0f;
}

bool ExRowData::parseNumeric(const ParamCore* c, const QString& text, bool typing, quint32& word,
                             QString* refusal) const
{
    bool ok = false;
    const QString name = c->name;
    if (!m_passportData.scaled) {
        switch (c->type) {
        case Vexo::UINT:
            word = quint32(numImageToULong(text.toLatin1().constData(), &ok));
            if (!ok && refusal)
                *refusal = AbstractLog::tr("Value '%1' for param '%2' is not unsigned integer value")
                               .arg(text, name);
            return ok;
        case Vexo::INT: {
            const int v = text.toInt(&ok, typing ? 0 : 10);
            word = ParamCore::fromIntValueTypecast(v);
            if (!ok && refusal)
                *refusal = AbstractLog::tr("Value '%1' for param '%2' is not integer value").arg(text, name);
            return ok;
        }
        default: {
            const float v = decimalFloat(text, &ok);
            word = ParamCore::fromFloatValueTypecast(v);
            if (!ok && refusal)
                *refusal = AbstractLog::tr("Value '%1' for param '%2' is not float value").arg(text, name);
            return ok;
        }
        }
    }
    double d = 0.0;
    ok = kit::InputCheck::parseDecimal(text, &d);
    if (!ok) {
        if (refusal)
            *refusal = AbstractLog::tr("Value '%1' for param '%2' is not float value").arg(text, name);
        return false;
    }
    const double e = (d - double(m_passportData.offset)) / double(m_passportData.scale);
    // A transformed value that the type cannot hold is refused rather than wrapped.
    bool inRange = std::isfinite(e);
    if (c->type == Vexo::FLOAT) {
        const float f = float(e);
        inRange = inRange && std::isfinite(f);
        word = ParamCore::fromFloatValueTypecast(f);
    } else {
        const double r = std::round(e);
        if (c->type == Vexo::UINT) {
            inRange = inRange && r >= 0.0 && r <= 4294967295.0;
            word = inRange ? quint32(r) : 0;
        } else {
            inRange = inRange && r >= double(INT_MIN) && r <= double(INT_MAX);
            word = inRange ? ParamCore::fromIntValueTypecast(int(r)) : 0;
        }
    }
    if (!inRange && refusal)
        *refusal = AbstractLog::tr("Value '%1' for param '%2' is out of range").arg(text, name);
    return inRange;
}

bool ExRowData::belowMin(const ParamCore* c, quint32 word) const
{
    if (!c->hasMinValue)
        return false;
    switch (c->type) {
    case Vexo::UINT:
        return word < c->minValue;
    case Vexo::INT:
        return ParamCore::getValueAsInt(word) < ParamCore::getValueAsInt(c->minValue);
    default:
        return ParamCore::getValueAsFloat(word) < ParamCore::getValueAsFloat(c->minValue);
    }
}

bool ExRowData::aboveMax(const ParamCore* c, quint32 word) const
{
    if (!c->hasMaxValue)
        return false;
    switch (c->type) {
    case Vexo::UINT:
        return word > c->maxValue;
    case Vexo::INT:
        return ParamCore::getValueAsInt(word) > ParamCore::getValueAsInt(c->maxValue);
    default:
        return ParamCore::getValueAsFloat(word) > ParamCore::getValueAsFloat(c->maxValue);
    }
}

// ---- writes ----

void ExRowData::slotReturnPressed(const QModelIndex& index)
{
    if (ownRow(index))
        slotWriteQuery(index);
}

void ExRowData::slotWriteQuery(QModelIndex index)
{
    if (!ownRow(index) || isDeviceRow())
        return;
    const ParamCore* c = core();
    if (!c)
        return;
    if (cellText(WriteValueCol).trimmed().isEmpty() || !hostTakesWrites(c))
        return;
    switch (c->type) {
    case Vexo::UINT:
        writeUIntQuery(c);
        break;
    case Vexo::INT:
        writeIntQuery(c);
        break;
    case Vexo::FLOAT:
        writeFloatQuery(c);
        break;
    case Vexo::ASCIIZ:
        writeAsciizQuery(c);
        break;
    case Vexo::BYTE_ARRAY:
        writeByteArrayQuery(c);
        break;
    case Vexo::FILE:
        writeFileQuery(c);
        break;
    }
}

// A write queued while the host is away would be dropped unseen when it connects again.
bool ExRowData::hostTakesWrites(const ParamCore* c)
{
    if (!m_pEngine || m_pEngine->isConnected())
        return true;
    const NodeAttr* node = m_pEngine->nodeAttr();
    logError(tr("Write of '%1.%2' refused: host %3 is not connected; nothing is sent")
                 .arg(m_sDevName, c->name, node ? node->url() : QString()));
    showWrittenText();
    return false;
}

void ExRowData::writeRefused(const ParamCore* c)
{
    logError(tr("Write of '%1.%2' was not accepted; nothing is sent").arg(m_sDevName, c->name));
    showWrittenText();
}

void ExRowData::showWrittenText()
{
    setCell(WriteValueCol, m_sWrittenText, Qt::EditRole);
    if (m_bWritePaletteChanged)
        restoreWriteTextPalette();
}

void ExRowData::writeNumericQuery(const ParamCore* c)
{
    const QString text = cellText(WriteValueCol).trimmed();
    if (text.isEmpty())
        return;
    for (auto it = c->valueNames.cbegin(); it != c->valueNames.cend(); ++it) {
        if (it.value() == text) {
            if (!m_pDeviceDb->writeQuery(m_pAdapter, m_iAgentIndex, it.key(), false))
                writeRefused(c);
            return;
        }
    }
    quint32 word = 0;
    QString refusal;
    if (!parseNumeric(c, text, false, word, &refusal)) {
        logError(refusal);
        return;
    }
    if (belowMin(c, word))
        word = c->minValue;
    else if (aboveMax(c, word))
        word = c->maxValue;
    if (!m_pDeviceDb->writeQuery(m_pAdapter, m_iAgentIndex, word, false))
        writeRefused(c);
}

void ExRowData::writeUIntQuery(const ParamCore* c)
{
    writeNumericQuery(c);
}

void ExRowData::writeIntQuery(const ParamCore* c)
{
    writeNumericQuery(c);
}

void ExRowData::writeFloatQuery(const ParamCore* c)
{
    writeNumericQuery(c);
}

void ExRowData::writeAsciizQuery(const ParamCore* c)
{
    const QString text = cellText(WriteValueCol).trimmed();
    if (text.isEmpty())
        return;
    const QString refusal = utils::asciizRefusal(text);
    if (!refusal.isEmpty()) {
        QMessageBox::warning(nullptr, tr("Error"), refusal);
        return;
    }
    if (!m_pDeviceDb->writeQuery(m_pAdapter, m_iAgentIndex, utils::textToAsciiz(text), QString(), false))
        writeRefused(c);
}

void ExRowData::writeByteArrayQuery(const ParamCore* c)
{
    const QString text = cellText(WriteValueCol).trimmed();
    if (text.isEmpty())
        return;
    const QStringList pieces = text.split(QLatin1Char('@'), Qt::KeepEmptyParts);
    const QString hex = pieces.value(0);
    const QString file = pieces.value(1);
    QByteArray bytes;
    if (!hex.isEmpty() && !utils::byteArrayHexDecoding(hex.toLatin1(), bytes, '.')) {
        logError(tr("Expected hex-encoding string for '%1' param").arg(c->name));
        return;
    }
    if (!file.isEmpty()) {
        const QFileInfo fi(file);
        if (!fi.exists() || !fi.isFile()) {
            logError(tr("File '%1' for param '%2' is not found.").arg(file, c->name));
            return;
        }
        if (fi.size() == 0) {
            logError(AbstractLog::tr("File '%1' for param '%2' is empty.").arg(file, c->name));
            return;
        }
    }
    if (!m_pDeviceDb->writeQuery(m_pAdapter, m_iAgentIndex, bytes, file, false))
        writeRefused(c);
}

void ExRowData::writeFileQuery(const ParamCore* c)
{
    const QString text = cellText(WriteValueCol).trimmed();
    if (text.isEmpty())
        return;
    const QFileInfo fi(text);
    if (!fi.exists()) {
        QMessageBox::critical(nullptr, tr("Critical error"), tr("File not exists: %1").arg(text),
                              QMessageBox::Ok);
        return;
    }
    // Filed before the query, so that a protocol reporting at once finds it; a refused query
    // takes its entry back.
    FileTransferItem item;
    item.row = this;
    item.size = fi.size();
    item.fileName = fi.fileName();
    item.host = m_pDeviceDb;
    m_lFileTransferItems.append(item);
    if (m_pDeviceDb && m_pDeviceDb->writeQuery(m_pAdapter, m_iAgentIndex, text, false))
        return;
    // The newest entry of this row and file is the one just filed.
    for (int i = m_lFileTransferItems.size() - 1; i >= 0; --i) {
        const FileTransferItem& f = m_lFileTransferItems.at(i);
        if (f.row == this && f.host == item.host && f.fileName == item.fileName) {
            m_lFileTransferItems.removeAt(i);
            break;
        }
    }
    writeRefused(c);
}

void ExRowData::slotWriteTextChanged(const QString& text, const QModelIndex& index)
{
    if (!ownRow(index) || isDeviceRow())
        return;
    const ParamCore* c = core();
    if (!c || !c->isNumericType())
        return;
    quint32 word = 0;
    if (!parseNumeric(c, text.trimmed(), true, word, nullptr)) {
        if (m_bWritePaletteChanged)
            restoreWriteTextPalette();
        return;
    }
    if (belowMin(c, word)) {
        m_bWritePaletteChanged = true;
        setCell(WriteValueCol, QColor(255, 128, 10), Qt::BackgroundRole);
    } else if (aboveMax(c, word)) {
        m_bWritePaletteChanged = true;
        setCell(WriteValueCol, QColor(0, 196, 255), Qt::BackgroundRole);
    } else if (m_bWritePaletteChanged) {
        restoreWriteTextPalette();
    }
}

// ---- read ----

void ExRowData::slotReadQuery(QModelIndex index)
{
    if (!ownRow(index, ReadButtonCol) || isDeviceRow() || !m_pDeviceDb)
        return;
    m_pDeviceDb->readQuery(m_pAdapter, m_iAgentIndex, 1, false);
}

// ---- menus ----

void ExRowData::clearValue()
{
    setCell(ReadValueCol, QStringLiteral("UNDEF"), Qt::EditRole);
}

void ExRowData::clearAllValues()
{
    if (!m_pDeviceRow)
        return;
    for (ExRowData* r : std::as_const(m_pDeviceRow->m_vParamRows))
        if (r)
            r->clearValue();
}

void ExRowData::setTransform(bool on)
{
    m_passportData.scaled = on;
    if (const ParamCore* c = core()) {
        print(c);
        convertWriteBlank();
    }
}

void ExRowData::setRadix(int radix)
{
    m_passportData.radix = radix;
    if (const ParamCore* c = core())
        print(c);
}

void ExRowData::memorize()
{
    const QString text = cellText(WriteValueCol).trimmed();
    if (text.isEmpty() || m_lMemorized.contains(text, Qt::CaseInsensitive))
        return;
    m_lMemorized.append(text);
}

QMenu* ExRowData::createReadMenu()
{
    const ParamCore* c = isDeviceRow() ? nullptr : core();
    if (!c)
        return nullptr;
    auto* menu = new QMenu(QStringLiteral("menu"));
    connect(menu->addAction(tr("Clear value")), &QAction::triggered, this, [this] { clearValue(); });
    connect(menu->addAction(tr("Clear all values")), &QAction::triggered, this, [this] { clearAllValues(); });
    menu->addSeparator();
    if (c->isNumericType()) {
        QAction* transform = menu->addAction(tr("Linear transforming"));
        transform->setCheckable(true);
        transform->setChecked(m_passportData.scaled);
        connect(transform, &QAction::triggered, this, [this](bool on) { setTransform(on); });
    } else {
        connect(menu->addAction(tr("View in viewer")), &QAction::triggered, this, [this] { showDumpViewer(); });
    }
    if (c->type == Vexo::UINT) {
        menu->addSeparator();
        auto* group = new QActionGroup(menu);
        group->setExclusive(true);
        for (int r : {10, 16, 8, 2}) {
            QAction* a = menu->addAction(tr("Radix %1").arg(r));
            a->setCheckable(true);
            a->setChecked(m_passportData.radix == r);
            group->addAction(a);
            connect(a, &QAction::triggered, this, [this, r] { setRadix(r); });
        }
    }
    return menu;
}

void ExRowData::slotReadContextMenuRequested(const QPoint& pos)
{
    auto* view = qobject_cast<QmevTableView*>(sender());
    if (!view || !ownRow(view->indexAt(pos), ReadValueCol))
        return;
    std::unique_ptr<QMenu> menu(createReadMenu());
    if (menu)
        menu->exec(QCursor::pos());
}

QString ExRowData::limitText(const ParamCore* c, quint32 word) const
{
    switch (c->type) {
    case Vexo::UINT:
        return QString::number(word);
    case Vexo::INT:
        return QString::number(ParamCore::getValueAsInt(word));
    default:
        return QString::number(ParamCore::getValueAsFloat(word), 'g', 6);
    }
}

QString ExRowData::defaultText(const ParamCore* c) const
{
    if (c->isNumericType())
        return limitText(c, c->defValue);
    if (c->type == Vexo::BYTE_ARRAY) {
        QByteArray out;
        utils::byteArrayHexEncoding(c->defBytes, out, '.');
        return QString::fromLatin1(out);
    }
    if (c->type == Vexo::ASCIIZ)
        return utils::asciizToText(c->defBytes);
    const int zero = c->defBytes.indexOf('\0');
    return utils::bytesToFileName(zero < 0 ? c->defBytes : c->defBytes.left(zero));
}

QMenu* ExRowData::createWriteMenu()
{
    const ParamCore* c = isDeviceRow() ? nullptr : core();
    if (!c)
        return nullptr;
    auto* menu = new QMenu(QStringLiteral("menu"));
    // The entries that write carry the whole value, whatever their caption shows of it.
    auto addWrite = [this, menu](const QString& caption, const QString& value) {
        connect(menu->addAction(caption), &QAction::triggered, this, [this, value] {
            setCell(WriteValueCol, value, Qt::EditRole);
            if (m_pModel)
                slotWriteQuery(m_pModel->index(m_iRow, WriteValueCol));
        });
    };
    bool any = false;
    if (c->isNumericType() && c->hasMinValue) {
        const QString v = limitText(c, c->minValue);
        addWrite(tr("Min: %1").arg(v), v);
        any = true;
    }
    if (c->isNumericType() && c->hasMaxValue) {
        const QString v = limitText(c, c->maxValue);
        addWrite(tr("Max: %1").arg(v), v);
        any = true;
    }
    if (c->hasDefValue) {
        const QString v = defaultText(c);
        addWrite(v.size() < 13 ? tr("Def: %1").arg(v) : tr("Def: '%1 ...' len=%2").arg(v.left(12)).arg(v.size()),
                 v);
        any = true;
    }
    if (any)
        menu->addSeparator();
    if (c->type == Vexo::ASCIIZ || c->type == Vexo::BYTE_ARRAY)
        connect(menu->addAction(tr("Dump editor")), &QAction::triggered, this, [this] { showDumpEditor(); });
    if (c->type == Vexo::ASCIIZ || c->type == Vexo::BYTE_ARRAY || c->type == Vexo::FILE)
        connect(menu->addAction(tr("Select file")), &QAction::triggered, this, [this] { selectFileToWrite(); });
    connect(menu->addAction(tr("Memorize")), &QAction::triggered, this, [this] { memorize(); });
    if (!m_lMemorized.isEmpty()) {
        menu->addSeparator();
        for (const QString& m : std::as_const(m_lMemorized))
            addWrite(m.size() < 16 ? m : tr("'%1 ...' len=%2").arg(m.left(15)).arg(m.size()), m);
    }
    return menu;
}

void ExRowData::slotWriteContextMenuRequested(const QPoint& pos)
{
    auto* view = qobject_cast<QmevTableView*>(sender());
    if (!view || !ownRow(view->indexAt(pos), WriteValueCol))
        return;
    std::unique_ptr<QMenu> menu(createWriteMenu());
    if (menu)
        menu->exec(QCursor::pos());
}

// ---- auto-read switches ----

void ExRowData::slotAutoReadToggled(bool checked, QModelIndex index)
{
    if (!ownRow(index, AutoReadCol) || isDeviceRow() || !m_pAdapter)
        return;
    const int deviceFlags =
        m_pModel ? int(StateData::fromVariant(
                           m_pModel->data(m_pModel->index(m_pDeviceRow->m_iRow, EnableCol), Qt::UserRole))
                           .state())
                 : 0;
    if (deviceFlags & QStyle::State_On) {
        m_pAdapter->setAutoreadPeriod(m_iAgentIndex, checked ? m_passportData.iPeriod : 0);
        return;
    }
    if (checked)
        setSwitchState(kSuspended);
    m_pAdapter->setAutoreadPeriod(m_iAgentIndex, 0);
}

void ExRowData::slotAllAutoReadToggled(bool checked, QModelIndex index)
{
    if (!ownRow(index, AutoReadCol) || !isDeviceRow() || !m_pModel)
        return;
    const bool enabled =
        StateData::fromVariant(m_pModel->data(m_pModel->index(m_iRow, EnableCol), Qt::UserRole))
            .testFlag(QStyle::State_On);
    for (ExRowData* r : std::as_const(m_vParamRows)) {
        // Rows without a switch (write-only, FILE) have no auto-read to run.
        if (!r || !r->hasAutoReadSwitch() || !r->m_pAdapter)
            continue;
        if (!checked) {
            r->setSwitchState(kOff);
            r->m_pAdapter->setAutoreadPeriod(r->m_iAgentIndex, 0);
        } else if (enabled) {
            r->setSwitchState(kOn);
            r->m_pAdapter->setAutoreadPeriod(r->m_iAgentIndex, r->m_passportData.iPeriod);
        } else {
            r->setSwitchState(kSuspended);
            r->m_pAdapter->setAutoreadPeriod(r->m_iAgentIndex, 0);
        }
    }
}

void ExRowData::slotDeviceEnabledToggled(bool checked, QModelIndex index)
{
    if (!ownRow(index, EnableCol) || !isDeviceRow())
        return;
    for (ExRowData* r : std::as_const(m_vParamRows)) {
        if (!r || !r->m_pAdapter)
            continue;
        const int flags = r->switchFlags();
        if (!checked && flags == kOn) {
            r->setSwitchState(kSuspended);
            r->m_pAdapter->setAutoreadPeriod(r->m_iAgentIndex, 0);
        } else if (checked && flags == kSuspended) {
            r->setSwitchState(kOn);
            r->m_pAdapter->setAutoreadPeriod(r->m_iAgentIndex, r->m_passportData.iPeriod);
        }
    }
}

// ---- passport and dump windows ----

void ExRowData::slotLinkActivated(QModelIndex index)
{
    if (!ownRow(index) || isDeviceRow() || !m_pDeviceDb)
        return;
    Param* param = m_pDeviceDb->getParam(m_pAdapter, m_iAgentIndex);
    if (!param) {
        logError(tr("[ExRowData::slotLinkActivated()] Can't find param by the agent index: %1")
                     .arg(m_iAgentIndex));
        return;
    }
    m_passportData.pParam = param;
    std::unique_ptr<Passport> passport(new Passport);
    passport->assignPassportData(&m_passportData);
    passport->exec();
    if (passport->isDataChanged()) {
        if (readable(param))
            print(param);
        emit signalUpdate(this);
    }
}

void ExRowData::showDumpViewer()
{
    const ParamCore* c = core();
    if (!c)
        return;
    std::unique_ptr<DumpWindow> w(new DumpWindow);
    w->setViewerMode();
    w->setViewMode(c->type == Vexo::ASCIIZ ? DumpWindow::TextMode : DumpWindow::HexMode);
    w->setData(c->readBytes);
    w->exec();
}

void ExRowData::showDumpEditor()
{
    const ParamCore* c = core();
    if (!c)
        return;
    std::unique_ptr<DumpWindow> w(new DumpWindow);
    w->setEditorMode();
    w->setViewMode(c->type == Vexo::ASCIIZ ? DumpWindow::TextMode : DumpWindow::HexMode);
    // Only a byte array's cell names a file after "@"; a text is edited whole, "@" and all.
    const QString cell = cellText(WriteValueCol).trimmed();
    QString dataText = cell;
    QString filePart;
    if (c->type == Vexo::BYTE_ARRAY) {
        const QStringList pieces = cell.split(QLatin1Char('@'), Qt::KeepEmptyParts);
        dataText = pieces.value(0);
        filePart = pieces.value(1);
    }
    QByteArray data;
    if (c->type == Vexo::BYTE_ARRAY)
        utils::byteArrayHexDecoding(dataText.toLatin1(), data, '.');
    else
        data = utils::textToAsciiz(dataText);
    w->setData(data);
    if (w->exec() == QDialog::Accepted) {
        // Edited, not yet written.
        const QString written = m_sWrittenText;
        printWriteValue(c, *w->getDataPointer(), filePart);
        m_sWrittenText = written;
    }
}

void ExRowData::selectFileToWrite()
{
    const ParamCore* c = core();
    if (!c)
        return;
    const QString path = QFileDialog::getOpenFileName(nullptr, tr("Select file"), QStringLiteral("."));
    if (path.isEmpty())
        return;
    printWriteFileName(c, c->type == Vexo::BYTE_ARRAY ? QStringLiteral("@%1").arg(path) : path);
}
