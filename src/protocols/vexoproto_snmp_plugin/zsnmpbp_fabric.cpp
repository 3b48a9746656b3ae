#include "zsnmpbp_fabric.h"

namespace snmp
{

ZSnmpBP_Fabric::ZSnmpBP_Fabric()
    : m_bp0x02(0x02, 0), m_bp0x04(0x04, 0), m_bp0x06(0x06, 0), m_bp0x40(0x40, 0), m_bp0x43(0x43, 0),
      m_bp0x46(0x46, 0), m_bp0x47(0x47, 0), m_bp0x30(0x30, 0), m_bp0xA2(0xA2, 0), m_bp0xA4(0xA4, 0),
      m_bp0xA7(0xA7, 0), m_bpDummy(0x00, 0)
{
}

ZSnmpBlockParser* ZSnmpBP_Fabric::createBlockParser(unsigned char tag, int length)
{
    ZSnmpBlockParser* parser;
    switch (tag) {
    case 0x02:
    case 0x41:
    case 0x42:
        parser = &m_bp0x02;
        break;
    case 0x04:
        parser = &m_bp0x04;
        break;
    case 0x06:
        parser = &m_bp0x06;
        break;
    case 0x40:
        parser = &m_bp0x40;
        break;
    case 0x43:
        parser = &m_bp0x43;
        break;
    case 0x46:
        parser = &m_bp0x46;
        break;
    case 0x47:
        parser = &m_bp0x47;
        break;
    case 0x30:
        parser = &m_bp0x30;
        break;
    case 0xA2:
        parser = &m_bp0xA2;
        break;
    case 0xA4:
        parser = &m_bp0xA4;
        break;
    case 0xA7:
        parser = &m_bp0xA7;
        break;
    default:
        parser = &m_bpDummy;
        break;
    }
    parser->reset(tag, length);
    return parser;
}

} // namespace snmp
