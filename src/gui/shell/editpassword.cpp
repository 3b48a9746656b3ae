#include "editpassword.h"

#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const QColor kRight(85, 255, 127);
const QColor kWrong(255, 85, 127);

void colourField(QLineEdit* field, bool right)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, right ? kRight : kWrong);
    field->setPalette(palette);
}
} // namespace

EditPassword::EditPassword(const QString& digest, QWidget* parent) : QDialog(parent), m_sDigest(digest)
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Current Password"), this), 0, 0);
    m_pCurrentPassword = new QLineEdit(this);
    m_pCurrentPassword->setObjectName(QStringLiteral("currentPassword"));
    m_pCurrentPassword->setEchoMode(QLineEdit::Password);
    grid->addWidget(m_pCurrentPassword, 0, 1);
    grid->addWidget(new QLabel(tr("New Password"), this), 1, 0);
    m_pNewPassword = new QLineEdit(this);
    m_pNewPassword->setObjectName(QStringLiteral("newPassword"));
    m_pNewPassword->setEchoMode(QLineEdit::Password);
    grid->addWidget(m_pNewPassword, 1, 1);
    layout->addLayout(grid);
    m_pRefusal = new QLabel(this);
    m_pRefusal->setObjectName(QStringLiteral("refusal"));
    m_pRefusal->setWordWrap(true);
    m_pRefusal->hide();
    layout->addWidget(m_pRefusal);

    m_pButtonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pOkButton = m_pButtonBox->button(QDialogButtonBox::Ok);
    m_pOkButton->setEnabled(false);
    layout->addWidget(m_pButtonBox);

    validatePasswors(m_pCurrentPassword->text());
    connect(m_pCurrentPassword, &QLineEdit::textEdited, this, &EditPassword::validatePasswors);
    connect(m_pNewPassword, &QLineEdit::textChanged, this, [this] { updateOk(); });
    connect(m_pButtonBox, &QDialogButtonBox::clicked, this, &EditPassword::buttonClicked);
}

EditPassword::~EditPassword() = default;

QString EditPassword::digest(const QString& password)
{
    QByteArray bytes;
    bytes.reserve(password.size());
    for (const QChar c : password)
        bytes.append(c.unicode() <= 0xff ? char(c.unicode()) : '?');
    const QByteArray md5 = QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
    const int end = int(md5.indexOf('\0'));
    return QString::fromLatin1(end < 0 ? md5 : md5.left(end));
}

bool EditPassword::passwordMatches(const QString& stored, const QString& typed)
{
    if (stored.isEmpty())
        return typed.isEmpty();
    return digest(typed) == stored;
}

bool EditPassword::isStorablePassword(const QString& password)
{
    return refusal(password).isEmpty();
}

QString EditPassword::refusal(const QString& password)
{
    for (const QChar c : password) {
        if (c.unicode() > 0xff)
            return tr("The password may contain only Latin characters (Latin-1).");
    }
    // The stored form stays as files hold it; only a new password is held to the longer digest.
    // The empty password is no secret to guess: it stays the way to have none.
    if (!password.isEmpty() && digest(password).size() < kMinDigestBytes)
        return tr("This password cannot be used. Please choose another one.");
    return QString();
}

QString EditPassword::newPassword() const
{
    return m_pNewPassword->text();
}

void EditPassword::validatePasswors(QString text)
{
    m_bCurrentRight = passwordMatches(m_sDigest, text);
    colourField(m_pCurrentPassword, m_bCurrentRight);
    updateOk();
}

void EditPassword::updateOk()
{
    // The digest ends at the MD5's first zero byte: about one password in 30 would be stored in
    // fewer than 8 bytes and be easy to stand in for, so such a new password is not accepted.
    const QString why = refusal(m_pNewPassword->text());
    const bool storable = why.isEmpty();
    m_pNewPassword->setToolTip(why);
    m_pRefusal->setText(why);
    m_pRefusal->setVisible(!storable);
    if (!storable)
        colourField(m_pNewPassword, false);
    else
        m_pNewPassword->setPalette(QPalette());
    m_pOkButton->setEnabled(m_bCurrentRight && storable);
}

void EditPassword::buttonClicked(QAbstractButton* button)
{
    if (button == m_pOkButton) {
        if (m_pOkButton->isEnabled())
            accept();
        return;
    }
    reject();
}
