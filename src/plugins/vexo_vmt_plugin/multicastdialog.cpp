#include "multicastdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace vmt
{

MulticastDialog::MulticastDialog(const QStringList& vlanList, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_vlanList(vlanList)
{
    setupUi();
    connect(nameLineEdit, &QLineEdit::textChanged, this, &MulticastDialog::enableOkButton);
    connect(ipLineEdit, &QLineEdit::textChanged, this, &MulticastDialog::enableOkButton);
}

void MulticastDialog::setupUi()
{
    resize(330, 100);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Name"), this), 0, 0);
    nameLineEdit = new QLineEdit(this);
    grid->addWidget(nameLineEdit, 0, 1);
    grid->addWidget(new QLabel(tr("IP Address"), this), 1, 0);
    ipLineEdit = new QLineEdit(this);
    const QString group = QStringLiteral("([0-9]{1,2}|1[0-9]{1,2}|2[0-4][0-9]|25[0-5])");
    const QString pattern =
        group + QStringLiteral("\\.") + group + QStringLiteral("\\.") + group + QStringLiteral("\\.") + group;
    ipLineEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
    grid->addWidget(ipLineEdit, 1, 1);
    grid->addWidget(new QLabel(tr("Vlan profile"), this), 2, 0);
    vlanComboBox = new QComboBox(this);
    vlanComboBox->setEditable(false);
    vlanComboBox->addItems(m_vlanList);
    grid->addWidget(vlanComboBox, 2, 1);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Cancel, this);
    applyButton = buttonBox->button(QDialogButtonBox::Apply);
    applyButton->setEnabled(false);
    grid->addWidget(buttonBox, 3, 0, 1, -1);
    connect(buttonBox, &QDialogButtonBox::clicked, this, &MulticastDialog::buttonClicked);
}

void MulticastDialog::enableOkButton()
{
    QString text = ipLineEdit->text();
    int pos = 0;
    const bool complete =
        ipLineEdit->validator() && ipLineEdit->validator()->validate(text, pos) == QValidator::Acceptable;
    applyButton->setEnabled(!nameLineEdit->text().isEmpty() && complete);
}

void MulticastDialog::buttonClicked(QAbstractButton* button)
{
    const QDialogButtonBox::StandardButton which = buttonBox->standardButton(button);
    if (which == QDialogButtonBox::Apply)
        accept();
    else if (which == QDialogButtonBox::Cancel)
        reject();
}

} // namespace vmt
