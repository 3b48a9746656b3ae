#pragma once

#include <QMetaType>
#include <QStyle>

class QDebug;
class QModelIndex;

// The style state of the control that a delegate draws in a cell. Kept in model items so
// that delegates and views hold no per-cell state; an empty value means "no control here".
class StateData
{
public:
    StateData() = default;
    StateData(QStyle::State state) : m_state(state) {}
    StateData(QStyle::StateFlag flag) : m_state(flag) {}
    StateData(const StateData&) = default;
    StateData& operator=(const StateData&) = default;

    StateData& operator&=(int mask);
    StateData& operator|=(StateData other);
    StateData& operator^=(StateData other);
    StateData operator&(int mask) const;

    QStyle::State state() const { return m_state; }
    operator QStyle::State() const { return m_state; }
    operator int() const { return int(m_state); }

    // All bits of flag set; a zero flag tests for an empty value.
    bool testFlag(QStyle::StateFlag flag) const;
    bool isEmpty() const { return int(m_state) == 0; }

    // The value of a role; empty when the variant holds no StateData.
    static StateData fromVariant(const QVariant& value);
    QVariant toVariant() const;

    // The cell's control state (Qt::UserRole) and hover mark (Qt::UserRole + 1).
    static StateData ofCell(const QModelIndex& index);
    static StateData hoverOfCell(const QModelIndex& index);
    // The control state as drawn: MouseOver follows the hover mark.
    static StateData forPainting(const QModelIndex& index);

private:
    QStyle::State m_state;
};

Q_DECLARE_METATYPE(StateData)

QDebug operator<<(QDebug debug, const StateData& data);
