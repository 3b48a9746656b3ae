#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace bcm56x
{

// A write the page asks for by device and parameter name.
struct NameBasedBufferItem {
    QString deviceName;
    QString paramName;
    QVariant value; // uint for numbers, QByteArray or QString for bytes
};

} // namespace bcm56x

Q_DECLARE_METATYPE(bcm56x::NameBasedBufferItem)
