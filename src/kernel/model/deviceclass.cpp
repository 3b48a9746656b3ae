#include "deviceclass.h"

#include "abstractlog.h"
#include "paramclass.h"
#include "share.h"

DeviceClass::DeviceClass(QObject* parent) : QObject(parent)
{
    createVirtualParams();
}

DeviceClass::~DeviceClass() = default;

void DeviceClass::createVirtualParams()
{
    auto* pc = new ParamClass;
    pc->name = QStringLiteral("alarm");
    pc->isVirtual = true;
    pc->access = 1;
    pc->type = Vexo::INT;
    if (!appendParamClass(pc))
        delete pc;
}

bool DeviceClass::appendParamClass(ParamClass* pc)
{
    if (!pc)
        return false;
    QString key = pc->name;
    if (pc->dim >= 2) {
        // Built in one allocation of its final size; the map keeps it for the life of the class.
        key = QString();
        key.reserve(pc->name.size() + 2);
        key.append(pc->name).append(u"[]");
    }
    // One walk of the map for both the test and the insertion.
    const auto it = paramClassMap.lowerBound(key);
    if (it != paramClassMap.end() && it.key() == key) {
        if (share::pLog)
            share::pLog->addError(
                AbstractLog::tr("Param class '%1' already exists in device class '%2'.").arg(key, name));
        return false;
    }
    paramClasses.append(pc);
    paramClassMap.insert(it, key, pc);
    pc->setParent(this);
    return true;
}

bool DeviceClass::setVirtualParamClass(ParamClass* pc)
{
    if (!pc)
        return false;
    if (!pc->isVirtual) {
        if (share::pLog)
            share::pLog->addError(AbstractLog::tr("Param class with name '%1' is not virtual").arg(pc->name));
        return false;
    }
    ParamClass* found = paramClassMap.value(pc->name, nullptr);
    if (!found) {
        auto* vp = new ParamClass;
        vp->isVirtual = true;
        vp->access = 1;
        vp->type = Vexo::INT;
        vp->name = pc->name;
        vp->script = pc->script;
        vp->args = pc->args;
        vp->isPlaceholder = false;
        if (!appendParamClass(vp)) {
            delete vp;
            return false;
        }
        return true;
    }
    // An ordinary parameter of that name is refused too: its script would never be run.
    if (!found->isPlaceholder || !found->isVirtual) {
        if (share::pLog)
            share::pLog->addError(
                AbstractLog::tr("Virtual param class with name '%1' is already setted").arg(pc->name));
        return false;
    }
    found->script = pc->script;
    found->args = pc->args;
    found->isPlaceholder = false;
    return true;
}
