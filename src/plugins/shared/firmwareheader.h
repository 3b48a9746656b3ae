#pragma once

#include <QString>

namespace kit
{

// The header of a firmware file (.dat): one version character, then for version "1" two bytes,
// sixteen bytes of board type (padded with blanks or zero bytes), ten and seven bytes of version.
class FirmwareHeader
{
public:
    enum State { Unreadable = -1, NotFirmware = 1, UnknownVersion = 2, OtherType = 3, SameType = 4 };

    // Reads the header of the file at path and compares its type with boardType (exact). type and
    // version are filled for OtherType and SameType only; the caller words the other states.
    static int check(const QString& path, const QString& boardType, QString* type, QString* version);
};

} // namespace kit
