#include "userselectdlg.h"

#include "editpassword.h"
#include "share.h"
#include "usercapabilities.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
const QColor kRight(85, 255, 127);
const QColor kWrong(255, 85, 127);
} // namespace

void Ui_UsersDialog::setupUi(QDialog* UsersDialog)
{
    if (UsersDialog->objectName().isEmpty())
        UsersDialog->setObjectName(QStringLiteral("UsersDialog"));
    UsersDialog->resize(475, 341);
    verticalLayout = new QVBoxLayout(UsersDialog);
    gridLayout = new QGridLayout;

    label = new QLabel(UsersDialog);
    label->setObjectName(QStringLiteral("label"));
    gridLayout->addWidget(label, 0, 0);

    users = new QComboBox(UsersDialog);
    users->setObjectName(QStringLiteral("users"));
    users->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    gridLayout->addWidget(users, 0, 1);

    label_2 = new QLabel(UsersDialog);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gridLayout->addWidget(label_2, 1, 0);

    password = new QLineEdit(UsersDialog);
    password->setObjectName(QStringLiteral("password"));
    password->setEchoMode(QLineEdit::Password);
    gridLayout->addWidget(password, 1, 1);

    changePassword = new QLabel(UsersDialog);
    changePassword->setObjectName(QStringLiteral("changePassword"));
    changePassword->setAlignment(Qt::AlignRight | Qt::AlignTop);
    changePassword->setOpenExternalLinks(false);
    changePassword->setTextInteractionFlags(Qt::LinksAccessibleByKeyboard | Qt::LinksAccessibleByMouse |
                                            Qt::TextSelectableByMouse);
    gridLayout->addWidget(changePassword, 2, 1);
    verticalLayout->addLayout(gridLayout);

    line = new QFrame(UsersDialog);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    verticalLayout->addWidget(line);

    label_4 = new QLabel(UsersDialog);
    label_4->setObjectName(QStringLiteral("label_4"));
    verticalLayout->addWidget(label_4);

    permissions = new QListWidget(UsersDialog);
    permissions->setObjectName(QStringLiteral("permissions"));
    verticalLayout->addWidget(permissions);

    messageLabel = new QLabel(UsersDialog);
    messageLabel->setObjectName(QStringLiteral("messageLabel"));
    // The longer messages (a password kept for this run only) wrap instead of being cut.
    messageLabel->setWordWrap(true);
    QPalette palette = messageLabel->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, QColor(0, 85, 0));
    palette.setColor(QPalette::Inactive, QPalette::WindowText, QColor(0, 85, 0));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(117, 114, 112));
    messageLabel->setPalette(palette);
    verticalLayout->addWidget(messageLabel);

    buttonBox = new QDialogButtonBox(UsersDialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply);
    verticalLayout->addWidget(buttonBox);

    retranslateUi(UsersDialog);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, UsersDialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, UsersDialog, &QDialog::reject);
}

void Ui_UsersDialog::retranslateUi(QDialog* UsersDialog)
{
    UsersDialog->setWindowTitle(QCoreApplication::translate("UsersDialog", "Dialog"));
    label->setText(QCoreApplication::translate("UsersDialog", "User Type"));
    users->clear();
    users->addItem(UserCapabilities::displayName(UserCapabilities::administratorKey()),
                   UserCapabilities::administratorKey());
    label_2->setText(QCoreApplication::translate("UsersDialog", "Password"));
    changePassword->setText(QStringLiteral("<a href=\"1\">%1</a>")
                                .arg(QCoreApplication::translate("UsersDialog", "Change your password")));
    label_4->setText(QCoreApplication::translate("UsersDialog", "Permissions"));
    messageLabel->clear();
}

UserSelectDlg::UserSelectDlg(UserCapabilities* capabilities, QWidget* parent)
    : QDialog(parent), ui(new Ui_UsersDialog), m_pCapabilities(capabilities)
{
    createGui();
    setMinimumWidth(450);
    setWindowTitle(tr("User Type Select Dialog"));
}

UserSelectDlg::~UserSelectDlg()
{
    delete ui;
}

void UserSelectDlg::createGui()
{
    ui->setupUi(this);
    m_pCancelButton = ui->buttonBox->button(QDialogButtonBox::Cancel);

    const QString current = m_pCapabilities ? m_pCapabilities->getCurrentUser() : QString();
    if (m_pCapabilities) {
        for (const QString& user : m_pCapabilities->getUsersList())
            ui->users->addItem(UserCapabilities::displayName(user), user);
    }
    // Users are found by key; the administrator, the undefined user and no user show item 0.
    const int index = ui->users->findData(current);
    ui->users->setCurrentIndex(index < 0 ? 0 : index);

    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    ui->buttonBox->button(QDialogButtonBox::Apply)->setEnabled(false);
    if (current == UserCapabilities::undefinedUserKey())
        m_pCancelButton->setText(tr("Read only"));

    connect(ui->changePassword, &QLabel::linkActivated, this, &UserSelectDlg::editPassword);
    connect(ui->buttonBox, &QDialogButtonBox::clicked, this, &UserSelectDlg::buttonClicked);
    connect(ui->password, &QLineEdit::textEdited, this, &UserSelectDlg::validatePasswors);
    connect(ui->users, &QComboBox::currentTextChanged, this, &UserSelectDlg::slotPrintCapabilities);

    slotPrintCapabilities(ui->users->currentText());
    // What is typed first is the password; on the list a letter would pick another user.
    ui->password->setFocus();
}

QString UserSelectDlg::selectedUser() const
{
    return ui->users->currentData().toString();
}

void UserSelectDlg::slotPrintCapabilities(QString sUserName)
{
    // The text is what the combo shows; the capabilities are looked up by the item's key.
    Q_UNUSED(sUserName);
    QStringList texts;
    if (m_pCapabilities)
        m_pCapabilities->getCapabilitiesList(selectedUser(), texts);
    ui->permissions->clear();
    ui->permissions->addItems(texts);
    validatePasswors(ui->password->text());
}

void UserSelectDlg::validatePasswors(QString text)
{
    const QString stored =
        m_pCapabilities ? m_pCapabilities->m_mapPasswords.value(selectedUser()) : QString();
    const bool right = EditPassword::passwordMatches(stored, text);
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(right);
    ui->buttonBox->button(QDialogButtonBox::Apply)->setEnabled(right);
    QPalette palette = ui->password->palette();
    palette.setColor(QPalette::Base, right ? kRight : kWrong);
    ui->password->setPalette(palette);
}

void UserSelectDlg::buttonClicked(QAbstractButton* button)
{
    QPushButton* ok = ui->buttonBox->button(QDialogButtonBox::Ok);
    QPushButton* apply = ui->buttonBox->button(QDialogButtonBox::Apply);
    if (button == ok || button == apply) {
        // Only reachable while the last check succeeded; a disabled button never gets here.
        if (!button->isEnabled() || !m_pCapabilities)
            return;
        m_pCapabilities->setCurrentUser(selectedUser());
        m_pCancelButton->setText(tr("Cancel"));
        if (button == ok)
            accept();
        else
            showMessage(tr("The current user has changed."));
    } else if (button == m_pCancelButton) {
        reject();
    }
}

void UserSelectDlg::editPassword()
{
    if (!m_pCapabilities)
        return;
    const QString current = m_pCapabilities->getCurrentUser();
    const QString selected = selectedUser();
    if (current != UserCapabilities::administratorKey() && selected != current) {
        showMessage(tr("Access denied."));
        return;
    }
    // The target's own password is asked in every case, the administrator's included.
    EditPassword dialog(m_pCapabilities->m_mapPasswords.value(selected), this);
    if (!dialog.exec())
        return;
    const QString newPassword = dialog.newPassword();
    if (!EditPassword::isStorablePassword(newPassword))
        return;
    m_pCapabilities->m_mapPasswords[selected] = EditPassword::digest(newPassword);
    ui->password->clear();
    validatePasswors(QString());
    // Single-host runs and runs after an import write no settings at exit: the password lasts
    // only as long as this run, and the message says so.
    if (share::isSingleMode || share::isImportSettings)
        showMessage(tr("The new password holds only until the client is closed: it is not saved."));
    else
        showMessage(tr("The new password is saved successfully."));
}

void UserSelectDlg::showMessage(const QString& text)
{
    ui->messageLabel->setText(text);
    QTimer::singleShot(m_iMessageTimeout, this, &UserSelectDlg::clearMessageLabel);
}

void UserSelectDlg::clearMessageLabel()
{
    ui->messageLabel->clear();
}
