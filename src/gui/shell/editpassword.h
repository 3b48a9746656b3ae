#pragma once

#include <QDialog>
#include <QString>

class QAbstractButton;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the current password (checked live against the stored digest) and a new one.
class EditPassword : public QDialog
{
    Q_OBJECT
public:
    EditPassword(const QString& digest, QWidget* parent = nullptr);
    ~EditPassword() override;

    // The stored form of a password: MD5 over its Latin-1 bytes (others as "?"), the raw digest
    // bytes as Latin-1 characters up to the first zero byte. The empty text means no password.
    static QString digest(const QString& password);
    // Whether `typed` proves a user whose stored digest is `stored`.
    static bool passwordMatches(const QString& stored, const QString& typed);
    // A password whose stored digest is short is found by trying a few thousand others (a
    // 1-byte digest matches one password in 256), an empty one would mean "no password"; one with
    // a character outside Latin-1 would share its digest with every password that has a "?" there.
    static bool isStorablePassword(const QString& password);
    // The shortest stored digest a new password may have.
    static const int kMinDigestBytes = 8;
    // Why a new password cannot be used, in the user's language; empty when it can.
    static QString refusal(const QString& password);

    QString newPassword() const;

public slots:
    void validatePasswors(QString text);
    void buttonClicked(QAbstractButton* button);

private:
    void updateOk();

    QString m_sDigest;
    QLineEdit* m_pCurrentPassword;
    QLineEdit* m_pNewPassword;
    QLabel* m_pRefusal;
    QDialogButtonBox* m_pButtonBox;
    QPushButton* m_pOkButton;
    bool m_bCurrentRight = false;
};
