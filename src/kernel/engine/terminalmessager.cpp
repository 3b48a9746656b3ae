#include "terminalmessager.h"

TerminalMessager::TerminalMessager(int* index, QObject* parent) : QObject(parent), m_pIndex(index) {}

void TerminalMessager::sendMessage(const QString& destTerminalName, int destNodeKey, int code,
                                   const QString& msg)
{
    emit signalMessage(destTerminalName, destNodeKey, m_pIndex ? *m_pIndex : -1, code, msg);
}

void TerminalMessager::sendConfig(const QList<Action*>& actions)
{
    emit signalConfigReady(actions);
}
