#include "configsaving.h"

#include "abstractlog.h"
#include "action.h"
#include "device.h"
#include "param.h"
#include "share.h"
#include "utils.h"

namespace kit
{

Action* ConfigSaving::wrapParm(const Device* device, const QString& paramName)
{
    // A board whose class lacks the parameter must not end the whole export.
    if (!device) {
        if (share::pLog)
            share::pLog->addError(QStringLiteral("[wrapParm()] No device for parameter '%1'").arg(paramName));
        return nullptr;
    }
    const Param* param = device->getParam(paramName);
    if (!param) {
        if (share::pLog)
            share::pLog->addError(QStringLiteral("[wrapParm()] Device '%1' has no parameter '%2'")
                                      .arg(device->getName(), paramName));
        return nullptr;
    }

    QString value;
    switch (param->type) {
    case Vexo::UINT:
    case Vexo::INT:
        value = QString::number(param->readValue);
        break;
    case Vexo::ASCIIZ:
        // The text ends at its terminating zero; a NUL in the saved file would make it unreadable.
        value = utils::asciizToText(param->readBytes);
        break;
    default:
        break;
    }
    return deviceTagAction(device->className(), device->getBaseTag(), device->getTag(), param->type, paramName,
                           value);
}

Action* ConfigSaving::deviceTagAction(const QString& className, int baseTag, int tag, Vexo::ParamType type,
                                      const QString& paramName, const QString& value, int execute)
{
    auto* dh = new DeviceHelper;
    dh->className = className;

    auto* ch = new ConditionHelper;
    ch->type = ConditionHelper::DeviceTag;
    ch->tag = QString::number(tag);
    ch->btag = QString::number(baseTag);

    auto* ph = new ParamHelper;
    ph->execute = execute;
    ph->type = type;
    ph->name = paramName;
    ph->value = value;
    return new Action(dh, ph, ch);
}

Action* wrapParm(const Device* device, const QString& paramName)
{
    return ConfigSaving::wrapParm(device, paramName);
}

} // namespace kit
