#include "zoraurecords.h"

#include <QCoreApplication>

namespace zorau
{

namespace
{
QString undefText()
{
    return QCoreApplication::translate("zorau::ZorAuPlugin", "UNDEF");
}
} // namespace

ZorAuBoard::ZorAuBoard() : uptime(0), present(false)
{
    clear_data();
}

void ZorAuBoard::clear_data()
{
    fwVersion = undefText();
    build = undefText();
    uptime = 0;
    present = false;
}

ZorAuPortEth::ZorAuPortEth()
{
    clear_data();
}

void ZorAuPortEth::clear_data()
{
    ethLink = -1;
    present = false;
}

ZorAuPortIface::ZorAuPortIface()
{
    clear_data();
}

void ZorAuPortIface::clear_data()
{
    present = false;
    opDisabled = -1;
    ifaceNumber = -1;
}

ZorAuPortAk::ZorAuPortAk()
{
    clear_data();
}

void ZorAuPortAk::clear_data()
{
    state = -2;
    t2 = t3 = t4 = t5 = -1;
    p21 = p22 = p23 = p24 = p25 = p26 = -1.0f;
    p31 = p32 = p33 = -1.0f;
    p41 = p42 = p51 = -1.0f;
    phoneFound = -1;
    hookOffSeen = -1;
}

} // namespace zorau
