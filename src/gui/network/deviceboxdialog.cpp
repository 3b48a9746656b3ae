#include "deviceboxdialog.h"

#include "share.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QtDebug>

DeviceBoxDialog::DeviceBoxDialog(QWidget* parent) : QDialog(parent)
{
    setupUi();
    setupDialog();
}

void DeviceBoxDialog::setupUi()
{
    setObjectName(QStringLiteral("DeviceBoxDialog"));
    setWindowTitle(tr("Edit DeviceBox Attributes"));
    resize(441, 181);
    setMinimumWidth(350);

    auto* vbox = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);

    auto* nameLabel = new QLabel(tr("Name"), group);
    nameLineEdit = new QLineEdit(group);
    nameLineEdit->setObjectName(QStringLiteral("nameLineEdit"));
    auto* fileLabel = new QLabel(tr("File"), group);
    fileComboBox = new QComboBox(group);
    fileComboBox->setObjectName(QStringLiteral("fileComboBox"));
    fileComboBox->setEditable(false);
    nameLabel->setBuddy(nameLineEdit);
    fileLabel->setBuddy(fileComboBox);
    mergeNodeChecker = new QCheckBox(tr("Migrate existing connections"), group);
    mergeNodeChecker->setObjectName(QStringLiteral("mergeNodeChecker"));
    autocreateNodeChecker = new QCheckBox(tr("Automatically create a connection"), group);
    autocreateNodeChecker->setObjectName(QStringLiteral("autocreateNodeChecker"));

    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(nameLineEdit, 0, 1);
    grid->addWidget(fileLabel, 1, 0);
    grid->addWidget(fileComboBox, 1, 1);
    grid->addWidget(mergeNodeChecker, 2, 0, 1, 2);
    grid->addWidget(autocreateNodeChecker, 3, 0, 1, 2);
    vbox->addWidget(group);

    auto* buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    okButton = new QPushButton(QIcon(QStringLiteral(":/images/images/apply.png")), tr("Ok"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    cancelButton = new QPushButton(QIcon(QStringLiteral(":/images/images/cancel.png")), tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    vbox->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, &DeviceBoxDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &DeviceBoxDialog::reject);
}

void DeviceBoxDialog::setupDialog()
{
    QDir dir(share::xmlDevBoardPath);
    if (share::xmlDevBoardPath.isEmpty() || !dir.exists()) {
        qWarning().noquote() << tr(
            "[AddDeviceBoxDialog::setupDialog] : Cannot find the xml_devicebox directory");
        return;
    }
    fileComboBox->addItems(dir.entryList(QDir::Files, QDir::Name));
}

void DeviceBoxDialog::setName(const QString& name)
{
    nameLineEdit->setText(name);
}

QString DeviceBoxDialog::getName() const
{
    return nameLineEdit->text();
}

void DeviceBoxDialog::setFileName(const QString& name)
{
    const int index = fileComboBox->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    fileComboBox->setCurrentIndex(index >= 0 ? index : 0);
}

QString DeviceBoxDialog::getFileName() const
{
    return fileComboBox->currentText();
}

bool DeviceBoxDialog::isMergeNode() const
{
    return mergeNodeChecker->isChecked();
}

bool DeviceBoxDialog::isAutoCreateNode() const
{
    return autocreateNodeChecker->isChecked();
}
