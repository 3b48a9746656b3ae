#pragma once

#include "presentationinfo.h"

class Param;

// A parameter row's display settings. Its PresentationInfo part is what the row hands to
// the kernel's presentation functions.
class PassportData : public PresentationInfo
{
public:
    Param* pParam = nullptr; // not owned
    int iPeriod = 5;         // auto-read period in seconds
};
