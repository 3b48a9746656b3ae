#pragma once

#include <QByteArray>
#include <QString>

class Param;

// One pending write; owned by whichever list holds it.
class WriteItem
{
public:
    explicit WriteItem(Param* param) : m_pParam(param), m_ulValue(0) {}

    Param* m_pParam;
    // The bit parameter the write was asked for, when m_pParam is its base; else null.
    Param* m_pBitParam = nullptr;
    unsigned long m_ulValue;
    QByteArray m_baBytes;
    QString m_sText;
};
