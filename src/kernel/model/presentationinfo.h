#pragma once

// How a value is shown. Callers own it and fill the fields directly; a null
// PresentationInfo* means radix 10 and no scaling.
class PresentationInfo
{
public:
    int radix = 10;      // base for UINT values: 2, 8, 10 or 16
    bool scaled = false; // show value * scale + offset
    float scale = 1.0f;
    float offset = 0.0f;
};
