#pragma once

#include "boardcontroller.h"
#include "kernel_global.h"

#include <QObject>
#include <QPointer>
#include <QString>

// Calls one member function of a board controller with a fixed text when its slot runs, then
// deletes itself; used for the delayed first check after a connection.
class VEXO_KERNEL_EXPORT ObjectSlotFunctor : public QObject
{
    Q_OBJECT
public:
    typedef void (BoardController::*Function)(const QString&);

    ObjectSlotFunctor(BoardController* target, Function fn, const QString& text);

public slots:
    void singleSlot();

private:
    // Guarded: a controller destroyed before the slot runs is not called.
    QPointer<BoardController> m_pTarget;
    QString m_sText;
    Function m_fn;
};
