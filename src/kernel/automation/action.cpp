#include "action.h"

Action::Action() : device(nullptr), param(nullptr), condition(nullptr) {}

Action::~Action()
{
    delete device;
    device = nullptr;
    delete param;
    param = nullptr;
    delete condition;
    condition = nullptr;
}
