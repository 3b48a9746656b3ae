#include "agent.h"

Agent::Agent(const QString& paramName, int index, QObject* parent)
    : QObject(parent), m_sParamName(paramName), m_iAgentIndex(index), m_pCustomData(nullptr)
{
}
