#include "devicehelper.h"

DeviceHelper::DeviceHelper() = default;

DeviceHelper::~DeviceHelper() = default;
