#pragma once

#include <QVarLengthArray>

// Double-buffered queue: a pass consumes the current array while it files what must wait into the
// other one, then swaps.
template <class T> class ArraysHandler
{
public:
    typedef QVarLengthArray<T*, 16> Array;

    ArraysHandler() : m_iCurrentIndex(0)
    {
        m_arrays[0] = &m_a;
        m_arrays[1] = &m_b;
        m_pCurrent = m_arrays[0];
    }
    ArraysHandler(const ArraysHandler&) = delete;
    ArraysHandler& operator=(const ArraysHandler&) = delete;

    void append(T* p) { m_pCurrent->append(p); }

    void getArrays(Array** current, Array** other)
    {
        *current = m_pCurrent;
        *other = m_arrays[(m_iCurrentIndex + 1) % 2];
    }

    void swapArrays()
    {
        m_iCurrentIndex = (m_iCurrentIndex + 1) % 2;
        m_pCurrent = m_arrays[m_iCurrentIndex];
    }

    void clear()
    {
        m_a.clear();
        m_b.clear();
    }

    // Entries keep their places. Both halves are cleaned: a pass that removes a device while it walks
    // may already have filed that device into the other half.
    void resetData(T* p)
    {
        for (int h = 0; h < 2; ++h) {
            Array* a = m_arrays[h];
            for (int i = 0; i < a->size(); ++i) {
                if ((*a)[i] == p)
                    (*a)[i] = nullptr;
            }
        }
    }

    int currentIndex() const { return m_iCurrentIndex; }

private:
    Array m_a;
    Array m_b;
    Array* m_arrays[2];
    Array* m_pCurrent;
    int m_iCurrentIndex;
};
