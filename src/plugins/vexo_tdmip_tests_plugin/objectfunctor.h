#pragma once

#include <QLatin1String>
#include <QObject>
#include <QPointer>

class QTimer;

namespace tdmiptests
{

class TdmIpTestsParamTab;

// Calls one operation of a page once, after a delay, and then removes itself. It belongs to the
// page, so a page destroyed before the delay ends takes the pending call with it.
class ObjectFunctor : public QObject
{
    Q_OBJECT
public:
    using Operation = void (TdmIpTestsParamTab::*)(const QLatin1String&, const QLatin1String&);

    ObjectFunctor(TdmIpTestsParamTab* tab, Operation operation, const QLatin1String& devName,
                  const QLatin1String& paramName);

    // Starts the single shot; singleSlot runs after msec.
    void fireAfter(int msec);

    QLatin1String deviceName() const { return m_devName; }
    QLatin1String paramName() const { return m_paramName; }
    bool isFired() const { return m_bFired; }

public slots:
    void singleSlot();

private:
    QPointer<TdmIpTestsParamTab> m_pTab;
    Operation m_pOperation;
    // Views on string literals, not copies.
    QLatin1String m_devName;
    QLatin1String m_paramName;
    QTimer* m_pTimer = nullptr;
    bool m_bFired = false;
};

} // namespace tdmiptests
