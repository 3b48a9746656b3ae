#pragma once

#include "kernel_global.h"

// Which of n items have been seen since the last init(); tells when all have.
class VEXO_KERNEL_EXPORT ZCheckArray
{
public:
    ZCheckArray();
    ~ZCheckArray();
    ZCheckArray(const ZCheckArray&) = delete;
    ZCheckArray& operator=(const ZCheckArray&) = delete;

    void resize(int n);
    void init();
    // Marks item i; true exactly when every item is now marked. An index outside the
    // array changes nothing and gives false.
    bool add(int i);

    int size() const { return m_iSize; }
    int count() const { return m_iCount; }
    bool isSet(int i) const { return i >= 0 && i < m_iSize && m_pFlags[i]; }

private:
    bool* m_pFlags;
    int m_iSize;
    int m_iCount;
};
