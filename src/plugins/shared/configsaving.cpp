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

    auto* dh = new DeviceHelper;
    dh->className = device->className();

    auto* ch = new ConditionHelper;
    ch->type = ConditionHelper::DeviceTag;
    ch->tag = QString::number(device->getTag());
    ch->btag = QString::number(device->getBaseTag());

    auto* ph = new ParamHelper;
    ph->execute = ParamHelper::Plain;
    ph->type = param->type;
    ph->name = paramName;
    switch (param->type) {
    case Vexo::UINT:
    case Vexo::INT:
        ph->value = QString::number(param->readValue);
        break;
    case Vexo::ASCIIZ:
        // The text ends at its terminating zero; a NUL in the saved file would make it unreadable.
        ph->value = utils::asciizToText(param->readBytes);
        break;
    default:
        break;
    }
    return new Action(dh, ph, ch);
}

Action* wrapParm(const Device* device, const QString& paramName)
{
    return ConfigSaving::wrapParm(device, paramName);
}

} // namespace kit
