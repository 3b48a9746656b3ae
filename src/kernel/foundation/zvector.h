#pragma once

#include "kernel_global.h"

// Copies n bytes.
VEXO_KERNEL_EXPORT void zcopy(void* dst, const void* src, int n);

// Small growable array of pointers; it does not own what they point to.
template <typename T> class ZVector
{
public:
    explicit ZVector(int capacity = 4) : m_pData(nullptr), m_iCapacity(0), m_iSize(0)
    {
        allocate(capacity < 1 ? 4 : capacity);
    }
    virtual ~ZVector() { delete[] m_pData; }

    ZVector(const ZVector&) = delete;
    ZVector& operator=(const ZVector&) = delete;

    // The array itself is made at the first append: most holders (a parameter's tickets)
    // never get an element, and a million empty arrays would cost a heap block each.
    void allocate(int capacity)
    {
        delete[] m_pData;
        m_pData = nullptr;
        m_iCapacity = capacity;
        m_iSize = 0;
    }

    int append(T* p)
    {
        if (!m_pData)
            m_pData = new T*[m_iCapacity];
        if (m_iSize == m_iCapacity)
            extend();
        m_pData[m_iSize] = p;
        return m_iSize++;
    }

    void extend()
    {
        T** data = new T*[m_iCapacity * 2];
        zcopy(data, m_pData, int(m_iSize * sizeof(T*)));
        delete[] m_pData;
        m_pData = data;
        m_iCapacity *= 2;
    }

    void removeAt(int i)
    {
        if (i < 0 || i >= m_iSize)
            return;
        for (int k = i + 1; k < m_iSize; ++k)
            m_pData[k - 1] = m_pData[k];
        --m_iSize;
    }

    T* get(int i) const { return m_pData[i]; }
    int size() const { return m_iSize; }
    int capacity() const { return m_iCapacity; }

    // Exchange sort, ascending by pointer value; equal elements are never exchanged.
    virtual void sort()
    {
        for (int i = 1; i < m_iSize; ++i)
            for (int j = 0; j < i; ++j)
                if (m_pData[i] < m_pData[j])
                    swap(i, j);
    }

protected:
    void swap(int i, int j)
    {
        T* t = m_pData[i];
        m_pData[i] = m_pData[j];
        m_pData[j] = t;
    }

    T** m_pData;
    int m_iCapacity;
    int m_iSize;
};

// Sorts by the pointed-to objects' operator<.
template <typename T, unsigned N> class ZPointerVector : public ZVector<T>
{
public:
    ZPointerVector() : ZVector<T>(int(N)) {}

    void sort() override
    {
        for (int i = 1; i < this->m_iSize; ++i)
            for (int j = 0; j < i; ++j)
                if (*this->m_pData[i] < *this->m_pData[j])
                    this->swap(i, j);
    }
};
