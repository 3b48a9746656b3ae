#pragma once

namespace Vexo
{

// How a device is reached; passed around as a plain int as well.
enum ProtocolType { PROTOCOL_UNDEFINED = 0, PROTOCOL_NATIVE = 1, PROTOCOL_JSON = 2, PROTOCOL_SNMP = 3 };

} // namespace Vexo
