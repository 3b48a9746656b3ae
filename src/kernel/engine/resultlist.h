#pragma once

#include "kernel_global.h"

#include <QList>

// An encoded block for the socket. The bytes come from new[] and the record from new;
// once appended to a ResultList the engine owns and frees both.
class ResultItem
{
public:
    ResultItem(char* bytes, int length) : m_pData(bytes), m_iLength(length) {}
    ~ResultItem() { delete[] m_pData; }
    ResultItem(const ResultItem&) = delete;
    ResultItem& operator=(const ResultItem&) = delete;

    char* m_pData;
    int m_iLength;
};

// Blocks in sending order.
class VEXO_KERNEL_EXPORT ResultList : public QList<ResultItem*>
{
public:
    ResultList() = default;
    ~ResultList();
    ResultList(const ResultList&) = delete;
    ResultList& operator=(const ResultList&) = delete;

    // Frees every block and empties the list.
    void freeAll();
};
