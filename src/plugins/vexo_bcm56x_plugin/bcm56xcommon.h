#pragma once

#include <QString>

namespace bcm56x
{

// Names and tags shared by the VLAN terminal, its page and its tests.
namespace
{
const QString SYSTEM_DEVICE_NAME = QStringLiteral("SERVICE_0000");
const QString SYSTEM_DEVICE_PARAM = QStringLiteral("root");
const QString VLAN_STATIC_TABLE_CLASS = QStringLiteral("switch_VLAN_static_table");
const QString PORT_VLAN_TABLE_CLASS = QStringLiteral("switch_port_VLAN_table");
const QString AGENT_SYSTEM_GROUP_CLASS = QStringLiteral("switch_agent_system_group");
} // namespace

// The switch's front ports: 1..24 downlinks, 25..28 uplinks.
const int PORT_COUNT = 28;
// Port masks are SNMP PortList octet strings of this length.
const int PORT_MASK_OCTETS = 11;
const int MIN_VLAN_ID = 2;
const int MAX_VLAN_ID = 4093;

enum Tag {
    TagStaticName = 0,
    TagStaticEgressPorts = 1,
    TagStaticUntaggedPorts = 3,
    TagStaticRowStatus = 4,
    TagPvid = 6,
    TagAcceptFrame = 7,
    TagIngressFilter = 8,
    TagAgentSaveConfig = 9,
    TagAgentClearVlan = 10
};

// SNMP RowStatus values the terminal acts on.
enum RowStatus { RowActive = 1, RowCreateAndGo = 4, RowDestroy = 6 };

enum Participation { ParticipationUndef = -1, ParticipationExclude = 0, ParticipationInclude = 1 };
enum EgressRule { EgressUndef = -1, EgressTagged = 0, EgressUntagged = 1 };
enum AcceptFrame { AcceptUndef = -1, AcceptUntagged = 0, AcceptAll = 1, AcceptVlanOnly = 2 };
enum IngressFilter { IngressUndef = -1, IngressEnable = 1, IngressDisable = 2 };

// Reverses the 32 bits: bit i goes to bit 31 - i.
unsigned reflectUint(unsigned value);

// Decimal order of two texts; a text that is no number counts as 0.
bool numericLessThan(const QString& first, const QString& second);

} // namespace bcm56x
