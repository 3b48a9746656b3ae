#include "usercapabilities.h"

namespace
{
const char kAdministrator[] = QT_TRANSLATE_NOOP("UserCapabilities", "Administrator");
const char kUndefined[] = QT_TRANSLATE_NOOP("UserCapabilities", "--Undefined--");
} // namespace

UserCapabilities::UserCapabilities(QObject* parent) : QObject(parent), m_sDefaultUser(undefinedUserKey())
{
    m_mapPasswords.insert(administratorKey(), QString());
}

UserCapabilities::~UserCapabilities()
{
    clear();
}

QString UserCapabilities::administratorKey()
{
    return QString::fromLatin1(kAdministrator);
}

QString UserCapabilities::undefinedUserKey()
{
    return QString::fromLatin1(kUndefined);
}

bool UserCapabilities::isBuiltInUser(const QString& user)
{
    return user == administratorKey() || user == undefinedUserKey();
}

QString UserCapabilities::displayName(const QString& user)
{
    if (user == administratorKey())
        return tr(kAdministrator);
    if (user == undefinedUserKey())
        return tr(kUndefined);
    return user;
}

QStringList UserCapabilities::getUsersList() const
{
    QStringList users;
    for (auto it = m_mapPermissions.cbegin(); it != m_mapPermissions.cend(); ++it) {
        if (!isBuiltInUser(it.key()))
            users.append(it.key());
    }
    return users;
}

void UserCapabilities::getCapabilitiesList(const QString& user, QStringList& out) const
{
    if (user == administratorKey()) {
        for (auto it = m_mapPermissions.cbegin(); it != m_mapPermissions.cend(); ++it) {
            for (const Permission& permission : it.value()) {
                if (!out.contains(permission.second))
                    out.append(permission.second);
            }
        }
        return;
    }
    if (user == undefinedUserKey())
        return;
    auto found = m_mapPermissions.constFind(user);
    if (found == m_mapPermissions.cend())
        return;
    for (const Permission& permission : found.value())
        out.append(permission.second);
}

bool UserCapabilities::setCurrentUser(const QString& user)
{
    if (!isBuiltInUser(user) && !m_mapPermissions.contains(user))
        return false;
    if (user != m_sCurrentUser) {
        m_sCurrentUser = user;
        emit signalChangeCurrentUser();
    }
    return true;
}

bool UserCapabilities::setDefaultUser(const QString& user)
{
    if (user == administratorKey()) {
        m_sDefaultUser.clear();
        return true;
    }
    if (user == undefinedUserKey() || m_mapPermissions.contains(user)) {
        m_sDefaultUser = user;
        return true;
    }
    return false;
}

bool UserCapabilities::checkForCapability(const QString& key) const
{
    if (m_sCurrentUser == administratorKey())
        return true;
    if (m_sCurrentUser == undefinedUserKey())
        return false;
    auto found = m_mapPermissions.constFind(m_sCurrentUser);
    if (found == m_mapPermissions.cend())
        return false;
    for (const Permission& permission : found.value()) {
        if (permission.first == key)
            return true;
    }
    return false;
}

void UserCapabilities::append(const QString& user, QPair<QString, QString> permission)
{
    if (user == administratorKey())
        return;
    auto found = m_mapPermissions.find(user);
    if (found != m_mapPermissions.end())
        found.value().append(permission);
}

void UserCapabilities::clear()
{
    m_mapPermissions.clear();
    m_sCurrentUser.clear();
    m_sDefaultUser.clear();
}

void UserCapabilities::addUser(const QString& user)
{
    m_mapPermissions.insert(user, PermissionList());
    m_mapPasswords.insert(user, QString());
}
