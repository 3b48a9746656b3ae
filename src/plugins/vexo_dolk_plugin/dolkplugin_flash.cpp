// The "Flash Operations" layer: word access to the board's flash and two dumps of what was seen.
#include "dolkplugin.h"
#include "writecheck.h"

#include "devicedb.h"
#include "tdump.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBox>

namespace dolk
{

void DolkPlugin::createFlashLayer(QToolBox* toolBox)
{
    QSplitter* splitter = new QSplitter(toolBox);
    splitter->setOpaqueResize(false);
    toolBox->addItem(splitter, tr("Flash Operations"));

    QScrollArea* scroll = new QScrollArea(splitter);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QWidget* content = new QWidget;
    QBoxLayout* dumps = new QBoxLayout(QBoxLayout::BottomToTop, content);
    m_pFlashDumpHigh = new kit::TDump(content);
    m_pFlashDumpLow = new kit::TDump(content);
    dumps->addWidget(m_pFlashDumpHigh, 1);
    dumps->addWidget(m_pFlashDumpLow, 1);
    scroll->setWidget(content);

    QWidget* panel = new QWidget(splitter);
    QGridLayout* grid = new QGridLayout(panel);
    grid->setSpacing(3);
    QLabel* address = new QLabel(tr("Address"), panel);
    QPushButton* addrRead = new QPushButton(tr("Read"), panel);
    m_pFlashAddrView = new QLineEdit(panel);
    m_pFlashAddrView->setReadOnly(true);
    QPushButton* addrWrite = new QPushButton(tr("Write"), panel);
    m_pbFlashAddrWrite = addrWrite;
    m_pFlashAddrEdit = new QLineEdit(panel);
    QLabel* data = new QLabel(tr("Data"), panel);
    QPushButton* dataRead = new QPushButton(tr("Read"), panel);
    m_pFlashDataView = new QLineEdit(panel);
    m_pFlashDataView->setReadOnly(true);
    QPushButton* dataWrite = new QPushButton(tr("Write"), panel);
    m_pbFlashDataWrite = dataWrite;
    m_pFlashDataEdit = new QLineEdit(panel);
    QPushButton* clear = new QPushButton(tr("Clear"), panel);
    m_pbFlashClear = clear;

    grid->addWidget(address, 0, 0, Qt::AlignBottom);
    grid->addWidget(addrRead, 1, 0);
    grid->addWidget(m_pFlashAddrView, 1, 1);
    grid->addWidget(addrWrite, 2, 0, Qt::AlignTop);
    grid->addWidget(m_pFlashAddrEdit, 2, 1, Qt::AlignTop);
    grid->addWidget(data, 3, 0, Qt::AlignBottom);
    grid->addWidget(dataRead, 4, 0);
    grid->addWidget(m_pFlashDataView, 4, 1);
    grid->addWidget(dataWrite, 5, 0, Qt::AlignTop);
    grid->addWidget(m_pFlashDataEdit, 5, 1, Qt::AlignTop);
    grid->addWidget(clear, 7, 0, 1, 2);

    splitter->addWidget(scroll);
    splitter->addWidget(panel);
    splitter->setStretchFactor(0, 5);

    connect(addrRead, &QPushButton::clicked, this, &DolkPlugin::slotFlashAddressRead);
    connect(addrWrite, &QPushButton::clicked, this, &DolkPlugin::slotFlashAddressWrite);
    connect(dataRead, &QPushButton::clicked, this, &DolkPlugin::slotFlashDataRead);
    connect(dataWrite, &QPushButton::clicked, this, &DolkPlugin::slotFlashDataWrite);
    connect(clear, &QPushButton::clicked, this, &DolkPlugin::slotFlashClear);
}

void DolkPlugin::slotFlashAddressRead()
{
    if (m_pAdapter && m_pDeviceDb)
        m_pDeviceDb->readQuery(m_pAdapter, m_iAgentFlashAddr, 1, false);
}

void DolkPlugin::slotFlashDataRead()
{
    if (m_pAdapter && m_pDeviceDb)
        m_pDeviceDb->readQuery(m_pAdapter, m_iAgentFlashData, 1, false);
}

void DolkPlugin::slotFlashAddressWrite()
{
    if (!m_pAdapter || !m_pDeviceDb || !m_pFlashAddrEdit || !capabilityAllowed())
        return;
    const QString text = m_pFlashAddrEdit->text().trimmed();
    if (text.isEmpty())
        return;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    if (!ok || value < 0 || value > 511) {
        ask(QMessageBox::Critical, tr("Wrong Address"), tr("The address must be between 0 and 511"),
            QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    m_usFlashAddr = quint16(value);
    kit::WriteCheck::told(m_pDeviceDb->writeQuery(m_pAdapter, m_iAgentFlashAddr, quint32(value), false),
                          m_pAdapter, m_iAgentFlashAddr);
}

void DolkPlugin::slotFlashDataWrite()
{
    if (!m_pAdapter || !m_pDeviceDb || !m_pFlashDataEdit || !capabilityAllowed())
        return;
    const QString text = m_pFlashDataEdit->text().trimmed();
    if (text.isEmpty())
        return;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    if (!ok || value < 0 || value > 65535) {
        ask(QMessageBox::Critical, tr("Wrong Data"), tr("The data must be between 0 and 65535"),
            QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    kit::WriteCheck::told(m_pDeviceDb->writeQuery(m_pAdapter, m_iAgentFlashData, quint32(value), false),
                          m_pAdapter, m_iAgentFlashData);
    printFlashWord(quint16(value));
}

void DolkPlugin::slotFlashClear()
{
    if (!m_pAdapter || !m_pDeviceDb || !capabilityAllowed())
        return;
    if (ask(QMessageBox::Question, tr("FLASH clean request"), tr("Are you sure to clean FLASH memory?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::No)
        return;
    kit::WriteCheck::told(m_pDeviceDb->writeQuery(m_pAdapter, m_iAgentFlashClear, 1u, false), m_pAdapter,
                          m_iAgentFlashClear);
}

} // namespace dolk
