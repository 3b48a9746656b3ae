#pragma once

// The parameter cells of the tab's pages: which table cell shows which parameter (by its agent
// tag in the device's subscription) and how a number is put into words there.

#include "ui_vmtform.h"

#include <QString>

namespace vmt
{

namespace vmtcells
{

enum Page { UplinkPage, ContextPage, BridgePage, AtmPage, Aal5Page };

enum Format {
    Text,
    Decimal,
    OnOff,
    State,
    Listen,
    Duplex,
    Speed,
    UplinkLoop,
    AtmLoop,
    Aging,
    Mode,
    PrioritySource,
    Relay,
    ComBind,
    AtmBind,
    BindDecimal // communication binding of an AAL5 interface, shown as "com%1"
};

struct Cell {
    Page page;
    int tag; // -1: a cell that names a parameter but shows none
    const char* param;
    QTableWidget* Ui_VmtForm::*table;
    int row;
    int column;
    Format format;
    bool placed; // gets a parameter item when the tables are built
};

const Cell* cells(int& count);

// The text of a number in that format, in the tab's translation; false: the cell keeps its text.
// A page fill (fill true) shows an unread number as "UNDEF"; a single update converts whatever
// arrives, -1 included.
bool formatNumber(Format format, int value, QString& out, bool fill = true);

} // namespace vmtcells

} // namespace vmt
