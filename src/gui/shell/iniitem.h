#pragma once

#include <QMdiSubWindow>
#include <QPointer>
#include <QString>

// One window of the main window's sub-window registry: where the main window keeps the window's
// MDI sub-window (null while it is closed) and the name its settings are stored under.
struct IniItem {
    IniItem(QPointer<QMdiSubWindow>* slot, const QString& name) : slot(slot), name(name) {}

    QPointer<QMdiSubWindow>* slot;
    QString name;
};
