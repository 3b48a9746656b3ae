#include "terminalmessager.h"

TerminalMessager::TerminalMessager(int* index, QObject* parent) : QObject(parent), m_pIndex(index) {}

void TerminalMessager::sendMessage(const QString& destTerminalName, int destNodeKey, int code,
                                   const QString& msg)
{
    emit signalMessage(destTerminalName, destNodeKey, m_pIndex ? *m_pIndex : -1, code, msg);
}

void TerminalMessager::sendConfig(const QList<Action*>& actions, Engine* engine, const QStringList& missing,
                                  int values)
{
    // An answer sent from within a receiver of another keeps the outer one's description.
    Engine* outer = m_pAnswering;
    const QStringList outerMissing = m_answeringMissing;
    const int outerValues = m_iAnsweringValues;
    m_pAnswering = engine;
    m_answeringMissing = missing;
    m_iAnsweringValues = values < 0 ? int(actions.size()) : values;
    emit signalConfigReady(actions);
    m_pAnswering = outer;
    m_answeringMissing = outerMissing;
    m_iAnsweringValues = outerValues;
}

void TerminalMessager::sendConfigProgress(Engine* engine)
{
    Engine* outer = m_pAnswering;
    m_pAnswering = engine;
    emit signalConfigProgress();
    m_pAnswering = outer;
}
