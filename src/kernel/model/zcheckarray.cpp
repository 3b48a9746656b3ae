#include "zcheckarray.h"

ZCheckArray::ZCheckArray() : m_pFlags(nullptr), m_iSize(0), m_iCount(0) {}

ZCheckArray::~ZCheckArray()
{
    delete[] m_pFlags;
}

void ZCheckArray::resize(int n)
{
    delete[] m_pFlags;
    m_pFlags = nullptr;
    m_iSize = n > 0 ? n : 0;
    if (m_iSize > 0)
        m_pFlags = new bool[m_iSize];
    init();
}

void ZCheckArray::init()
{
    for (int i = 0; i < m_iSize; ++i)
        m_pFlags[i] = false;
    m_iCount = 0;
}

bool ZCheckArray::add(int i)
{
    if (i < 0 || i >= m_iSize)
        return false;
    if (!m_pFlags[i]) {
        m_pFlags[i] = true;
        ++m_iCount;
    }
    return m_iCount == m_iSize;
}
