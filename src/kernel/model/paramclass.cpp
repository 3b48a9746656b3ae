#include "paramclass.h"

ParamClass::ParamClass(QObject* parent) : QObject(parent) {}

ParamClass::~ParamClass() = default;
