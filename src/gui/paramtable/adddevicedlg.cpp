#include "adddevicedlg.h"

#include "adddevicedata.h"
#include "classdb.h"
#include "deviceclass.h"
#include "devicedb.h"
#include "share.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

AddDeviceDlg::AddDeviceDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Create Device"));
    m_pTagLabel = new QLabel(tr("Tag"), this);
    m_pTagEdit = new QLineEdit(QStringLiteral("0"), this);
    m_pBaseTagLabel = new QLabel(tr("Base Tag"), this);
    m_pBaseTagEdit = new QLineEdit(QStringLiteral("0"), this);
    m_pClassLabel = new QLabel(tr("Device Class"), this);
    m_pClassCombo = new QComboBox(this);
    m_pOkButton = new QPushButton(tr("Ok"), this);
    m_pCancelButton = new QPushButton(tr("Cancel"), this);

    m_normalPalette = m_pTagEdit->palette();
    m_errorPalette = m_normalPalette;
    m_errorPalette.setColor(QPalette::Base, Qt::darkYellow);

    auto* grid = new QGridLayout(this);
    auto* classBox = new QVBoxLayout;
    classBox->addWidget(m_pClassLabel);
    classBox->addWidget(m_pClassCombo);
    grid->addLayout(classBox, 0, 0, 1, 2);
    auto* tagBox = new QVBoxLayout;
    tagBox->addWidget(m_pTagLabel);
    tagBox->addWidget(m_pTagEdit);
    grid->addLayout(tagBox, 1, 0);
    auto* baseBox = new QVBoxLayout;
    baseBox->addWidget(m_pBaseTagLabel);
    baseBox->addWidget(m_pBaseTagEdit);
    grid->addLayout(baseBox, 1, 1);
    grid->addWidget(m_pOkButton, 2, 0);
    grid->addWidget(m_pCancelButton, 2, 1);

    connect(m_pCancelButton, &QPushButton::clicked, this, &QDialog::close);
    connect(m_pOkButton, &QPushButton::clicked, this, &AddDeviceDlg::slotOkClicked);
    connect(m_pTagEdit, &QLineEdit::textChanged, this, &AddDeviceDlg::slotTextChanged);
    connect(m_pBaseTagEdit, &QLineEdit::textChanged, this, &AddDeviceDlg::slotTextChanged);
}

AddDeviceDlg::~AddDeviceDlg() = default;

void AddDeviceDlg::setData(AddDeviceData* data)
{
    m_pData = data;
    m_pClassCombo->clear();
    if (!share::classDb)
        return;
    for (const DeviceClass* cls : std::as_const(share::classDb->deviceClasses))
        if (cls)
            m_pClassCombo->addItem(cls->name);
}

void AddDeviceDlg::slotOkClicked()
{
    const QString className = m_pClassCombo->currentText();
    bool tagOk = false;
    bool baseOk = false;
    const int tag = m_pTagEdit->text().toInt(&tagOk, 10);
    const int baseTag = m_pBaseTagEdit->text().toInt(&baseOk, 10);
    if (!tagOk) {
        m_pTagEdit->setPalette(m_errorPalette);
        return;
    }
    if (!baseOk) {
        m_pBaseTagEdit->setPalette(m_errorPalette);
        return;
    }
    if (tag < 0 || tag > 255) {
        m_pTagEdit->setPalette(m_errorPalette);
        QMessageBox::critical(this, tr("Error"), tr("Tag must be in range [0..255]"), QMessageBox::Ok);
        return;
    }
    if (baseTag < 0 || baseTag > 255) {
        m_pBaseTagEdit->setPalette(m_errorPalette);
        QMessageBox::information(this, tr("Error"), tr("Base Tag must be in range [0..255]"),
                                 QMessageBox::Ok);
        return;
    }
    if (m_pData && m_pData->pDeviceDb && m_pData->pDeviceDb->findDevice(className, tag, baseTag)) {
        QMessageBox::information(this, tr("Error"), tr("Device already exists"), QMessageBox::Ok);
        return;
    }
    if (m_pData) {
        m_pData->sClassName = className;
        m_pData->iTag = tag;
        m_pData->iBaseTag = baseTag;
    }
    accept();
}

void AddDeviceDlg::slotTextChanged(QString)
{
    if (auto* edit = qobject_cast<QLineEdit*>(sender()))
        edit->setPalette(m_normalPalette);
}

void AddDeviceDlg::resizeEvent(QResizeEvent* event)
{
    setFixedSize(event->size());
    QDialog::resizeEvent(event);
}
