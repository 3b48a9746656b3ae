#include "statedata.h"

#include <QDebug>
#include <QModelIndex>
#include <QStringList>
#include <QVariant>

StateData& StateData::operator&=(int mask)
{
    m_state &= mask;
    return *this;
}

StateData& StateData::operator|=(StateData other)
{
    m_state |= other.m_state;
    return *this;
}

StateData& StateData::operator^=(StateData other)
{
    m_state ^= other.m_state;
    return *this;
}

StateData StateData::operator&(int mask) const
{
    return StateData(m_state & mask);
}

bool StateData::testFlag(QStyle::StateFlag flag) const
{
    return m_state.testFlag(flag);
}

StateData StateData::fromVariant(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<StateData>())
        return StateData();
    return value.value<StateData>();
}

QVariant StateData::toVariant() const
{
    return QVariant::fromValue(*this);
}

StateData StateData::ofCell(const QModelIndex& index)
{
    return fromVariant(index.data(Qt::UserRole));
}

StateData StateData::hoverOfCell(const QModelIndex& index)
{
    return fromVariant(index.data(Qt::UserRole + 1));
}

StateData StateData::forPainting(const QModelIndex& index)
{
    StateData state = ofCell(index);
    if (state.isEmpty())
        return state;
    if (hoverOfCell(index).testFlag(QStyle::State_MouseOver))
        state |= StateData(QStyle::State_MouseOver);
    else
        state &= ~int(QStyle::State_MouseOver);
    return state;
}

QDebug operator<<(QDebug debug, const StateData& data)
{
    // Already in alphabetical order.
    static const struct {
        QStyle::StateFlag flag;
        const char* name;
    } names[] = {
        {QStyle::State_Active, "Active"},
        {QStyle::State_AutoRaise, "AutoRaise"},
        {QStyle::State_Bottom, "Bottom"},
        {QStyle::State_Children, "Children"},
        {QStyle::State_DownArrow, "DownArrow"},
        {QStyle::State_Editing, "Editing"},
        {QStyle::State_Enabled, "Enabled"},
        {QStyle::State_FocusAtBorder, "FocusAtBorder"},
        {QStyle::State_HasFocus, "HasFocus"},
        {QStyle::State_Horizontal, "Horizontal"},
        {QStyle::State_Item, "Item"},
        {QStyle::State_KeyboardFocusChange, "KeyboardFocusChange"},
        {QStyle::State_MouseOver, "MouseOver"},
        {QStyle::State_NoChange, "NoChange"},
        {QStyle::State_Off, "Off"},
        {QStyle::State_On, "On"},
        {QStyle::State_Open, "Open"},
        {QStyle::State_Raised, "Raised"},
        {QStyle::State_ReadOnly, "ReadOnly"},
        {QStyle::State_Selected, "Selected"},
        {QStyle::State_Sibling, "Sibling"},
        {QStyle::State_Sunken, "Sunken"},
        {QStyle::State_Top, "Top"},
        {QStyle::State_UpArrow, "UpArrow"},
    };
    QStringList set;
    for (const auto& n : names) {
        if (data.state().testFlag(n.flag))
            set << QLatin1String(n.name);
    }
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "CheckerState::State(" << set.join(QLatin1String(" | ")) << ")";
    return debug;
}
