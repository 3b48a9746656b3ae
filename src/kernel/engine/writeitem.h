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
    unsigned long m_ulValue;
    QByteArray m_baBytes;
    QString m_sText;
};
