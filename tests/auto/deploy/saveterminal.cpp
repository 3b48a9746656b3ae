#include "saveterminal.h"

#include "action.h"
#include "terminalmessager.h"

#include <QVariant>

SaveTerminal::SaveTerminal(QWidget* parent) : QWidget(parent)
{
    m_sName = QStringLiteral("TDMIP");
    m_iNumPage = 1;
    m_devClassesList << QStringLiteral("CLS_T");
    m_pWidget = this;
}

ITerminal* SaveTerminal::cloneTerminal(QWidget* parent)
{
    return new SaveTerminal(parent);
}

void SaveTerminal::querySaveConfig(Engine* engine)
{
    setProperty("askCount", property("askCount").toInt() + 1);
    setProperty("askedEngine", QVariant::fromValue(reinterpret_cast<quintptr>(engine)));
    if (property("answerAtOnce").toBool())
        answerFor(property("answerClass").toString(), reinterpret_cast<quintptr>(engine));
}

void SaveTerminal::answer(const QString& deviceClass)
{
    answerFor(deviceClass, 0);
}

void SaveTerminal::answerFor(const QString& deviceClass, quintptr engine)
{
    auto* device = new DeviceHelper;
    device->className = deviceClass;
    auto* param = new ParamHelper;
    param->name = QStringLiteral("speed");
    m_pMessager->sendConfig(QList<Action*>{new Action(device, param, nullptr)}, reinterpret_cast<Engine*>(engine));
}

void SaveTerminal::progressFor(quintptr engine)
{
    m_pMessager->sendConfigProgress(reinterpret_cast<Engine*>(engine));
}
