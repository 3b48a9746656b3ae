#pragma once

#include <QMetaType>
#include <QVariant>

class Adapter;

namespace bcm56x
{

// A write the page asks for by adapter and agent index.
struct IndexBasedBufferItem {
    IndexBasedBufferItem() = default;
    IndexBasedBufferItem(Adapter* a, int index, const QVariant& v) : adapter(a), agentIndex(index), value(v)
    {
    }

    Adapter* adapter = nullptr;
    int agentIndex = -1;
    QVariant value; // uint for numbers, QByteArray or QString for bytes
};

} // namespace bcm56x

Q_DECLARE_METATYPE(bcm56x::IndexBasedBufferItem)
