#pragma once

#include <QDialog>
#include <QString>

class QAbstractButton;
class QComboBox;
class QDialogButtonBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;
class UserCapabilities;

// The user selection form.
class Ui_UsersDialog
{
public:
    QVBoxLayout* verticalLayout;
    QGridLayout* gridLayout;
    QLabel* label;
    QComboBox* users;
    QLabel* label_2;
    QLineEdit* password;
    QLabel* changePassword;
    QFrame* line;
    QLabel* label_4;
    QListWidget* permissions;
    QLabel* messageLabel;
    QDialogButtonBox* buttonBox;

    void setupUi(QDialog* UsersDialog);
    void retranslateUi(QDialog* UsersDialog);
};

// Selects the current user; a user with a stored password must type it (checked live).
class UserSelectDlg : public QDialog
{
    Q_OBJECT
public:
    UserSelectDlg(UserCapabilities* capabilities, QWidget* parent = nullptr);
    ~UserSelectDlg() override;

    // How long a message stays in the message label; settable for tests.
    void setMessageTimeout(int ms) { m_iMessageTimeout = ms; }

public slots:
    void buttonClicked(QAbstractButton* button);
    void slotPrintCapabilities(QString sUserName);
    void editPassword();
    void validatePasswors(QString text);
    void clearMessageLabel();

private:
    void createGui();
    // The key of the user selected in the combo.
    QString selectedUser() const;
    void showMessage(const QString& text);

    Ui_UsersDialog* ui;
    QPushButton* m_pCancelButton = nullptr;
    UserCapabilities* m_pCapabilities;
    int m_iMessageTimeout = 2000;
};
