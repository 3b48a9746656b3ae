#pragma once

#include "kernel_global.h"

#include <QObject>
#include <QString>

// One holder's wish to have a parameter read periodically; a child of its parameter.
class VEXO_KERNEL_EXPORT Ticket : public QObject
{
public:
    Ticket(const QString& owner, int id, int periodSec, QObject* parent);
    ~Ticket() override;

    // Whether any live ticket carries this id.
    static bool isIdInUse(int id);

    // Orders by period only.
    bool operator<(const Ticket& other) const { return m_iPeriod < other.m_iPeriod; }

    const int m_iId; // fixed: the live-id count is kept by id
    int m_iPeriod;   // seconds
    QString m_sOwner;
};
