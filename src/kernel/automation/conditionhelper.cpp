#include "conditionhelper.h"

ConditionHelper::ConditionHelper() = default;

ConditionHelper::~ConditionHelper() = default;
