#pragma once

#include <QString>

// One entry of a device selection; all four unset (empty, -1, -1, -1) selects every device.
class SelectedDeviceItem
{
public:
    SelectedDeviceItem() { init(); }
    void init()
    {
        m_sClassName.clear();
        m_iTag = -1;
        m_iBaseTag = -1;
        m_iDevCode = -1;
    }

    QString m_sClassName;
    int m_iTag;
    int m_iBaseTag;
    int m_iDevCode;
};
