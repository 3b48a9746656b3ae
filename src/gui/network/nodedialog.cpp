#include "nodedialog.h"

#include "editprompt.h"
#include "hosttype.h"
#include "hosttypedb.h"
#include "messageboxprompt.h"
#include "nodeattr.h"
#include "protocolmanager.h"
#include "share.h"
#include "utils.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace
{
const int kFirstVariableRow = 4;
}

NodeDialog::NodeDialog(NodeAttr* node, QWidget* parent)
    : QDialog(parent), m_pNode(node), m_pPrompt(nullptr), m_pGrid(nullptr)
{
    setupUi();
    if (m_pNode) {
        nameLineEdit->setText(m_pNode->alias());
        hostLineEdit->setText(m_pNode->url());
        portLineEdit->setText(QString::number(m_pNode->port()));
        plainTextEdit->setPlainText(m_pNode->m_sDescription);
    }
    portLabel->setVisible(share::isDebugMode);
    portLineEdit->setVisible(share::isDebugMode);

    if (share::hostTypeDb) {
        const QList<HostType*> types = share::hostTypeDb->getHostTypeList();
        for (HostType* type : types)
            typeComboBox->addItem(type->hostTypeName());
    }
    if (typeComboBox->count() > 0)
        typeComboBox->setCurrentIndex(0);
    if (m_pNode)
        typeComboBox->setCurrentIndex(
            typeComboBox->findText(m_pNode->hostTypeName(), Qt::MatchExactly | Qt::MatchCaseSensitive));

    buildProtocolFields(m_pNode != nullptr);
    if (m_pNode) {
        const QMap<QString, QString> vars = m_pNode->customVars();
        for (int i = 0; i + 1 < m_listProtocolWidgets.size(); i += 2) {
            auto* label = static_cast<QLabel*>(m_listProtocolWidgets.at(i));
            auto* edit = static_cast<QLineEdit*>(m_listProtocolWidgets.at(i + 1));
            edit->setText(vars.value(label->text()));
        }
    }

    textChanged(QString());
    connect(nameLineEdit, &QLineEdit::textChanged, this, &NodeDialog::textChanged);
    connect(hostLineEdit, &QLineEdit::textChanged, this, &NodeDialog::textChanged);
    connect(typeComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &NodeDialog::appendProtocolField);
}

NodeDialog::~NodeDialog() = default;

void NodeDialog::setupUi()
{
    setObjectName(QStringLiteral("NodeDialog"));
    setWindowTitle(tr("Edit Node Attributes"));
    resize(405, 302);
    setMinimumWidth(350);
    setSizeGripEnabled(false);

    auto* vbox = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    m_pGrid = new QGridLayout(group);

    auto* nameLabel = new QLabel(tr("Name"), group);
    nameLineEdit = new QLineEdit(group);
    nameLineEdit->setObjectName(QStringLiteral("nameLineEdit"));
    auto* hostLabel = new QLabel(tr("Host Name"), group);
    hostLineEdit = new QLineEdit(group);
    hostLineEdit->setObjectName(QStringLiteral("hostLineEdit"));
    portLabel = new QLabel(tr("Port"), group);
    portLabel->setObjectName(QStringLiteral("portLabel"));
    portLineEdit = new QLineEdit(group);
    portLineEdit->setObjectName(QStringLiteral("portLineEdit"));
    auto* typeLabel = new QLabel(tr("Type"), group);
    typeComboBox = new QComboBox(group);
    typeComboBox->setObjectName(QStringLiteral("typeComboBox"));

    nameLabel->setBuddy(nameLineEdit);
    hostLabel->setBuddy(hostLineEdit);
    portLabel->setBuddy(portLineEdit);
    typeLabel->setBuddy(typeComboBox);

    m_pGrid->addWidget(nameLabel, 0, 0);
    m_pGrid->addWidget(nameLineEdit, 0, 1);
    m_pGrid->addWidget(hostLabel, 1, 0);
    m_pGrid->addWidget(hostLineEdit, 1, 1);
    m_pGrid->addWidget(portLabel, 2, 0);
    m_pGrid->addWidget(portLineEdit, 2, 1);
    m_pGrid->addWidget(typeLabel, 3, 0);
    m_pGrid->addWidget(typeComboBox, 3, 1);
    vbox->addWidget(group);

    plainTextEdit = new QPlainTextEdit(this);
    plainTextEdit->setObjectName(QStringLiteral("plainTextEdit"));
    plainTextEdit->setMinimumHeight(70);
    vbox->addWidget(plainTextEdit);

    auto* buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    okButton = new QPushButton(QIcon(QStringLiteral(":/images/images/apply.png")), tr("Ok"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setEnabled(false);
    cancelButton = new QPushButton(QIcon(QStringLiteral(":/images/images/cancel.png")), tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    vbox->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, &NodeDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &NodeDialog::reject);

    setTabOrder(nameLineEdit, hostLineEdit);
    setTabOrder(hostLineEdit, portLineEdit);
    setTabOrder(portLineEdit, typeComboBox);
}

QString NodeDialog::name() const
{
    return nameLineEdit->text();
}
QString NodeDialog::hostName() const
{
    return hostLineEdit->text();
}
QString NodeDialog::port() const
{
    return portLineEdit->text();
}
QString NodeDialog::type() const
{
    return typeComboBox->currentText();
}
QString NodeDialog::description() const
{
    return plainTextEdit->toPlainText();
}

QList<QPair<QString, QString>> NodeDialog::protocolValues() const
{
    QList<QPair<QString, QString>> out;
    for (int i = 0; i + 1 < m_listProtocolWidgets.size(); i += 2) {
        out.append(qMakePair(static_cast<QLabel*>(m_listProtocolWidgets.at(i))->text(),
                             static_cast<QLineEdit*>(m_listProtocolWidgets.at(i + 1))->text()));
    }
    return out;
}

void NodeDialog::setName(const QString& text)
{
    nameLineEdit->setText(text);
}
void NodeDialog::setHostName(const QString& text)
{
    hostLineEdit->setText(text);
}
void NodeDialog::setPort(const QString& text)
{
    portLineEdit->setText(text);
}
void NodeDialog::setDescription(const QString& text)
{
    plainTextEdit->setPlainText(text);
}

void NodeDialog::setType(const QString& text)
{
    const int index = typeComboBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    typeComboBox->setCurrentIndex(index >= 0 ? index : 0);
}

void NodeDialog::setPrompt(EditPrompt* prompt)
{
    m_pPrompt = prompt;
}

bool NodeDialog::isValidPort(const QString& text, unsigned short* port)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return true;
    bool ok = false;
    const uint value = trimmed.toUInt(&ok, 10);
    if (!ok || value > 65535)
        return false;
    if (port)
        *port = static_cast<unsigned short>(value);
    return true;
}

bool NodeDialog::isSecretVariable(const QString& name)
{
    return utils::isSecretName(name);
}

void NodeDialog::accept()
{
    // A port that does not fit 16 bits would be stored wrapped or as 0.
    if (!isValidPort(portLineEdit->text())) {
        MessageBoxPrompt fallback;
        EditPrompt* prompt = m_pPrompt ? m_pPrompt : &fallback;
        prompt->warning(this, tr("Warning"),
                        tr("Incorrect port number.\nThe port must be a number from 0 to 65535."));
        portLineEdit->setFocus();
        return;
    }
    QDialog::accept();
}

void NodeDialog::appendProtocolField()
{
    buildProtocolFields(false);
}

void NodeDialog::buildProtocolFields(bool keepPort)
{
    qDeleteAll(m_listProtocolWidgets);
    m_listProtocolWidgets.clear();

    const QString typeName = typeComboBox->currentText();
    HostType* type =
        share::hostTypeDb && !typeName.isEmpty() ? share::hostTypeDb->getHostType(typeName) : nullptr;
    if (!type)
        return;
    const QString protocol = type->protocolName();
    QMap<QString, QString> vars;
    int defaultPort = 0;
    if (share::protocolManager) {
        vars = share::protocolManager->getCustomVars(protocol);
        defaultPort = share::protocolManager->getDefaultProtocolPort(protocol);
    }
    if (!keepPort)
        portLineEdit->setText(QString::number(defaultPort));

    const QMap<QString, QString> own = m_pNode ? m_pNode->customVars() : QMap<QString, QString>();
    QWidget* group = nameLineEdit->parentWidget();
    int row = kFirstVariableRow;
    for (auto it = vars.cbegin(); it != vars.cend(); ++it, ++row) {
        auto* label = new QLabel(it.key(), group);
        auto* edit = new QLineEdit(group);
        const QString value = own.value(it.key());
        edit->setText(value.isEmpty() ? it.value() : value);
        if (isSecretVariable(it.key()))
            edit->setEchoMode(QLineEdit::Password);
        label->setBuddy(edit);
        m_pGrid->addWidget(label, row, 0);
        m_pGrid->addWidget(edit, row, 1);
        m_listProtocolWidgets.append(label);
        m_listProtocolWidgets.append(edit);
    }
}

void NodeDialog::textChanged(const QString&)
{
    okButton->setEnabled(!nameLineEdit->text().trimmed().isEmpty() &&
                         !hostLineEdit->text().trimmed().isEmpty());
}
