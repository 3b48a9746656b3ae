#include "terminalmessager.h"

TerminalMessager::TerminalMessager(int* index, QObject* parent) : QObject(parent), m_pIndex(index) {}

void TerminalMessager::sendMessage(const QString& destTerminalName, int destNodeKey, int code,
                                   const QString& msg)
{
    emit signalMessage(destTerminalName, destNodeKey, m_pIndex ? *m_pIndex : -1, code, msg);
}

void TerminalMessager::sendConfig(const QList<Action*>& actions, Engine* engine)
{
    Engine* outer = m_pAnswering; // an answer sent from within a receiver of another
    m_pAnswering = engine;
    emit signalConfigReady(actions);
    m_pAnswering = outer;
}
