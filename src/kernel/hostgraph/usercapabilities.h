#pragma once

#include "kernel_global.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

// Users, their capability keys with display texts, the current and the default user.
//
// Users are identified by key: a listed user by its name in the user list, the two built-in
// users by administratorKey() and undefinedUserKey(), which never change with the language.
// displayName() gives the text to show; translated names are never compared.
class VEXO_KERNEL_EXPORT UserCapabilities : public QObject
{
    Q_OBJECT
public:
    typedef QPair<QString, QString> Permission; // capability key, display text
    typedef QList<Permission> PermissionList;

    explicit UserCapabilities(QObject* parent = nullptr);
    ~UserCapabilities() override;

    static QString administratorKey();
    static QString undefinedUserKey();
    static bool isBuiltInUser(const QString& user);
    // The translated name of a built-in user; a listed user's name as it is.
    static QString displayName(const QString& user);

    // Listed users in name order, without the built-in ones.
    QStringList getUsersList() const;
    void getCapabilitiesList(const QString& user, QStringList& out) const;
    bool setCurrentUser(const QString& user);
    bool setDefaultUser(const QString& user);
    bool checkForCapability(const QString& key) const;
    void append(const QString& user, QPair<QString, QString> permission);
    void clear();
    QString getCurrentUser() const { return m_sCurrentUser; }
    QString getDefaultUser() const { return m_sDefaultUser; }

    // Enters a listed user with an empty permission list and an empty digest, replacing an
    // entry of that name (the user list reader's step for every user element).
    void addUser(const QString& user);

    // User key to password digest; the empty digest means no password.
    QMap<QString, QString> m_mapPasswords;
    QMap<QString, PermissionList> m_mapPermissions;
    QString m_sCurrentUser;
    QString m_sDefaultUser;

signals:
    void signalChangeCurrentUser();
};
