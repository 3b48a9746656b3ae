#include "passport.h"

#include "inputcheck.h"

#include "abstractlog.h"
#include "device.h"
#include "param.h"
#include "passportdata.h"
#include "share.h"
#include "utils.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QSplitter>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cmath>

namespace
{

const int RowHeight = 24;
const double MinScale = 1e-7;

// A file name up to its first zero byte, in the file system's UTF-8.
QString fileNameUpToNul(const QByteArray& bytes)
{
    return utils::bytesToFileName(QByteArray(bytes.constData(), int(qstrnlen(bytes.constData(), size_t(bytes.size())))));
}

QString codeText(quint32 value)
{
    return QStringLiteral("%1 (0x%2)").arg(value).arg(value, 0, 16);
}

} // namespace

Passport::Passport(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Passport"));

    auto* layout = new QVBoxLayout(this);
    m_pSplitter = new QSplitter(Qt::Vertical, this);
    layout->addWidget(m_pSplitter);

    auto* upper = new QWidget(m_pSplitter);
    auto* upperLayout = new QVBoxLayout(upper);
    m_pNameLabel = new QLabel(tr("Name"), upper);
    m_pTable = new QTableWidget(upper);
    m_pTable->horizontalHeader()->setStretchLastSection(true);
    upperLayout->addWidget(m_pNameLabel);
    upperLayout->addWidget(m_pTable);

    auto* lower = new QWidget(m_pSplitter);
    auto* lowerLayout = new QGridLayout(lower);
    lowerLayout->addWidget(new QLabel(tr("Info"), lower), 0, 0);
    m_pInfoText = new QTextEdit(lower);
    lowerLayout->addWidget(m_pInfoText, 1, 0, 1, 2);
    m_pOkButton = new QPushButton(tr("Ok"), lower);
    lowerLayout->addWidget(m_pOkButton, 2, 1);

    m_pSplitter->addWidget(upper);
    m_pSplitter->addWidget(lower);

    m_ownPalette = m_pTable->palette();
    m_tablePalette = m_ownPalette;
    m_tablePalette.setColor(QPalette::Base, m_ownPalette.color(QPalette::Disabled, QPalette::Button));
    m_editorPalette = m_ownPalette;
    m_editorPalette.setColor(QPalette::Base, m_ownPalette.color(QPalette::Active, QPalette::Base));
    m_errorPalette = m_ownPalette;
    m_errorPalette.setColor(QPalette::Base, Qt::red);
    m_pTable->setPalette(m_tablePalette);

    connect(m_pOkButton, &QPushButton::clicked, this, &Passport::slotClose);
}

void Passport::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int h = event->size().height();
    m_pSplitter->setSizes({h * 22 / 30, h * 8 / 30});
}

void Passport::addRow(const QString& property, const QString& value)
{
    const int row = m_pTable->rowCount();
    m_pTable->insertRow(row);
    m_pTable->setRowHeight(row, RowHeight);
    m_pTable->setItem(row, 0, new QTableWidgetItem(property));
    m_pTable->setItem(row, 1, new QTableWidgetItem(value));
}

void Passport::addRow(const QString& property, QWidget* editor)
{
    const int row = m_pTable->rowCount();
    m_pTable->insertRow(row);
    m_pTable->setRowHeight(row, RowHeight);
    m_pTable->setItem(row, 0, new QTableWidgetItem(property));
    m_pTable->setCellWidget(row, 1, editor);
}

QLineEdit* Passport::createLineEdit(const QString& text)
{
    auto* edit = new QLineEdit(text);
    edit->setPalette(m_editorPalette);
    return edit;
}

QComboBox* Passport::createComboBox(const QStringList& items)
{
    auto* box = new QComboBox;
    box->addItems(items);
    box->setPalette(m_editorPalette);
    return box;
}

QString Passport::valueText(const Param* param, quint32 word, const QByteArray& bytes) const
{
    switch (param->type) {
    case Vexo::UINT:
        return codeText(word);
    case Vexo::INT:
        return QString::number(ParamCore::getValueAsInt(word));
    case Vexo::FLOAT:
        return QStringLiteral("%1").arg(double(ParamCore::getValueAsFloat(word)), 0, 'g', 6);
    case Vexo::ASCIIZ:
        return utils::asciizToText(bytes);
    case Vexo::FILE:
        return fileNameUpToNul(bytes);
    case Vexo::BYTE_ARRAY: {
        QByteArray hex;
        utils::byteArrayHexEncoding(bytes, hex, '.');
        return QString::fromLatin1(hex);
    }
    }
    return QString();
}

QString Passport::lastReadFileText(const Param* param) const
{
    const QString name = fileNameUpToNul(param->readBytes);
    const QString path = share::makeUpFileName(name);
    // The name comes from the node: only a plain name inside the files folder is looked at.
    if (!share::isPlainFileName(name)) {
        if (share::pLog)
            share::pLog->addWarning(
                AbstractLog::tr(
                    "[Passport::assignPassportData()] Refused file name '%1': not a plain file name")
                    .arg(name.toHtmlEscaped()));
        return tr("%1: file not found").arg(path);
    }
    const QFileInfo info(path);
    if (!info.exists())
        return tr("%1: file not found").arg(path);
    const QDateTime changed = info.lastModified();
    const QDate d = changed.date();
    const QTime t = changed.time();
    return QStringLiteral("%1: %2B %3.%4.%5 %6:%7:%8")
        .arg(path)
        .arg(info.size())
        .arg(d.day())
        .arg(d.month())
        .arg(d.year())
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second());
}

void Passport::assignPassportData(PassportData* data)
{
    m_pData = data;
    m_bChanged = false;
    if (!data)
        return;
    m_edited.iRadix = data->radix;
    m_edited.bScaled = data->scaled;
    m_edited.fScale = data->scale;
    m_edited.fOffset = data->offset;
    m_edited.iPeriod = data->iPeriod;

    Param* param = data->pParam;
    if (!param)
        return;
    auto* device = qobject_cast<Device*>(param->parentEntity());
    if (!device)
        return;

    m_pTable->setRowCount(0);
    m_pPeriodEdit = nullptr;
    m_pRadixBox = nullptr;
    m_pTransformBox = nullptr;
    m_pScaleEdit = nullptr;
    m_pOffsetEdit = nullptr;
    m_pTable->setShowGrid(false);
    m_pTable->verticalHeader()->hide();
    m_pTable->setColumnCount(2);
    m_pTable->setHorizontalHeaderLabels({tr("Property"), tr("Value")});

    m_pNameLabel->setText(tr("<b>Name:</b> %1").arg(param->getName().toHtmlEscaped()));
    m_pInfoText->setPlainText(param->info);

    const Vexo::ParamType type = param->type;
    const bool limited = type == Vexo::UINT || type == Vexo::INT || type == Vexo::FLOAT;

    addRow(tr("Device"), device->getName());
    if (param->m_pBaseParam)
        addRow(tr("BaseName"), param->m_pBaseParam->getName());
    if (!param->humanName.isEmpty())
        addRow(tr("HumanName"), param->humanName);
    addRow(tr("Type"), param->typeToString());

    m_pPeriodEdit = createLineEdit(QString::number(data->iPeriod));
    addRow(tr("Period [sec]"), m_pPeriodEdit);
    if (param->isNumericType()) {
        m_pTransformBox = createComboBox({QStringLiteral("yes"), QStringLiteral("no")});
        m_pTransformBox->setCurrentIndex(data->scaled ? 0 : 1);
        addRow(tr("Linear Transforming"), m_pTransformBox);
        m_pScaleEdit = createLineEdit(QString::number(data->scale, 'g', 6));
        addRow(tr("Scale"), m_pScaleEdit);
        m_pOffsetEdit = createLineEdit(QString::number(data->offset, 'g', 6));
        addRow(tr("Offset"), m_pOffsetEdit);
    }
    if (type == Vexo::UINT) {
        m_pRadixBox = createComboBox(
            {QStringLiteral("2"), QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("16")});
        const int pos = m_pRadixBox->findText(QString::number(data->radix));
        m_pRadixBox->setCurrentIndex(pos < 0 ? 0 : pos);
        addRow(tr("Radix"), m_pRadixBox);
    }

    if (param->hasDefValue)
        addRow(tr("Default"), valueText(param, param->defValue, param->defBytes));
    if (limited && param->hasMinValue)
        addRow(tr("Minimum"), valueText(param, param->minValue, QByteArray()));
    if (limited && param->hasMaxValue)
        addRow(tr("Maximum"), valueText(param, param->maxValue, QByteArray()));
    if (param->readValid)
        addRow(tr("Last Read Value"), type == Vexo::FILE
                                          ? lastReadFileText(param)
                                          : valueText(param, param->readValue, param->readBytes));
    if (param->writePending)
        addRow(tr("Last Write Value"), valueText(param, param->writeValue, param->writeBytes));
    if (device->state() == DbEntity::Coded)
        addRow(tr("DeviceCode"), codeText(quint32(device->getCode())));
    if (param->state() == DbEntity::Coded)
        addRow(tr("ParamCode"), codeText(quint32(param->getCode())));
    if (!param->oid.isEmpty())
        addRow(tr("Param OID"), param->oid);

    // Translated property names differ only in their last words ("Last Read/Write Value"):
    // the property column shows them whole, and the window is widened to show the values too.
    m_pTable->resizeColumnToContents(0);
    const int valueWidth =
        qMax(static_cast<QAbstractItemView*>(m_pTable)->sizeHintForColumn(1),
             m_pTable->horizontalHeader()->sectionSizeHint(1));
    int wanted = m_pTable->columnWidth(0) + valueWidth + 2 * m_pTable->frameWidth() +
                 m_pTable->verticalScrollBar()->sizeHint().width();
    if (const QScreen* s = screen())
        wanted = qMin(wanted, s->availableGeometry().width() * 9 / 10);
    m_pTable->setMinimumWidth(wanted);
}

void Passport::refuse(QLineEdit* editor)
{
    editor->setPalette(m_errorPalette);
}

bool Passport::readFloat(QLineEdit* editor, float& value)
{
    const QString text = editor->text().trimmed();
    // Either decimal separator, whatever the locale.
    double d = 0.0;
    bool ok = kit::InputCheck::parseDecimal(text, &d);
    value = float(d);
    ok = ok && std::isfinite(value);
    if (text.isEmpty() || !ok) {
        refuse(editor);
        return false;
    }
    return true;
}

void Passport::slotClose()
{
    if (!m_pData) {
        m_bChanged = false;
        accept();
        return;
    }
    // Everything is checked before anything is stored: a refused field keeps the whole
    // edit out of the row's settings.
    PassportData next = *m_pData;
    if (m_pRadixBox)
        next.radix = m_pRadixBox->currentText().toInt();
    if (m_pTransformBox)
        next.scaled = m_pTransformBox->currentText() == QLatin1String("yes");
    if (m_pPeriodEdit) {
        const QString text = m_pPeriodEdit->text().trimmed();
        bool ok = false;
        const int period = text.toInt(&ok, 10);
        // A period of 0 or below would stop the row's auto-read or break its timing.
        if (text.isEmpty() || !ok || period <= 0) {
            refuse(m_pPeriodEdit);
            return;
        }
        next.iPeriod = period;
    }
    if (m_pScaleEdit) {
        float scale = 0.0f;
        if (!readFloat(m_pScaleEdit, scale))
            return;
        if (!(double(scale) > MinScale)) {
            refuse(m_pScaleEdit);
            QMessageBox::information(this, tr("Error"),
                                     tr("Scale value must be greater than %1").arg(MinScale, 0, 'g'),
                                     QMessageBox::Ok);
            return;
        }
        next.scale = scale;
    }
    if (m_pOffsetEdit) {
        float offset = 0.0f;
        if (!readFloat(m_pOffsetEdit, offset))
            return;
        next.offset = offset;
    }

    *m_pData = next;
    m_bChanged = next.radix != m_edited.iRadix || next.scaled != m_edited.bScaled ||
                 next.scale != m_edited.fScale || next.offset != m_edited.fOffset ||
                 next.iPeriod != m_edited.iPeriod;
    accept();
}
