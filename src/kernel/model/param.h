#pragma once

#include "kernel_global.h"
#include "dbentity.h"
#include "paramcore.h"
#include "slabpool.h"
#include "ticket.h"
#include "zcheckarray.h"
#include "zvector.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

class Device;
class ParamClass;
class VirtualDeps;

// A parameter of a device: identity, value, bit children, virtual-parameter links and
// auto-read tickets. Created by its device's population; a QObject child of the device.
class VEXO_KERNEL_EXPORT Param : public DbEntity, public ParamCore
{
    Q_OBJECT
public:
    explicit Param(QObject* parent);
    ~Param() override;

    // Parameters are many and a value reaches one of them in no order: they share a pool.
    VEXO_POOLED

    Device* getDevice() const;

    // Read side: the device database calls one of the three per arriving value.
    void setReadValue(quint32 value);
    bool setReadStringValue(const QByteArray& hexText);
    void setReadStatValue(quint32 value, quint32 sum, quint32 sumOfSquares, int count, quint32 min,
                          quint32 max);
    // On a bit parameter: takes its bit out of the base parameter's word.
    void setDepParamReadValue(quint32 baseWord);

    // Write side: the value a protocol is about to send. Always true.
    bool setWriteValue(quint32 value);
    bool setWriteValue(const QByteArray& bytes, const QString& text);
    bool setWriteValue(const QString& text);

    // The parameter that is read for this one: the base parameter of a bit parameter.
    Param* correctForBaseParam();
    // Turns a bit write into a write of the base word with that bit changed; returns the
    // parameter to write.
    Param* correctWriteValueForBaseParam(quint32& value);
    // For callers that still hold the word in an unsigned long.
    Param* correctWriteValueForBaseParam(unsigned long& value)
    {
        quint32 word = quint32(value);
        Param* target = correctWriteValueForBaseParam(word);
        value = word;
        return target;
    }

    void sendHasReadSignal();
    void sendAboutToWriteSignal();

    // Auto-read tickets, kept sorted by ascending period.
    void createTicket(int id, int periodSec);
    bool deleteTicket(int id);
    void editTicket(int id, int periodSec);
    int ticketCount() const { return m_vTickets.size(); }
    Ticket* ticketAt(int i) const { return m_vTickets.get(i); }
    // Period of the first (shortest) ticket; only meaningful when ticketCount() > 0.
    int shortestPeriod() const { return m_vTickets.get(0)->m_iPeriod; }
    bool hasTicket(int id) const;

    // Virtual parameters.
    bool checkVirtualDeps(int argIndex);
    bool scriptEval();
    // "function vparam(a, b) { body }" for this parameter's arguments and body.
    QString makeScriptText() const;
    // The class record the parameter was made from; null when the classes no longer hold it.
    const ParamClass* classRecord() const;

    int inDeviceIndex() const { return m_iInDeviceIndex; }
    bool isVirtual() const { return m_bVirtual; }
    bool isBitParam() const { return m_pBaseParam != nullptr && isWordBit(m_iBit); }
    // Bit numbers that name a bit of the 32-bit word.
    static bool isWordBit(int bit) { return bit >= 0 && bit < 32; }

    // First what an arriving value touches (next to the read value at the end of the core), then
    // pointers and containers, then the words and flags, so nothing is padded: there are a
    // million of these in a large database.
    int m_iInDeviceIndex;                  // position in the device's ordered parameter list
    bool m_bSchedulerBlock;                // set while the scheduler is preblocked on it
private:
    bool m_bWriteWordNewer;                // the stored write word is more recent than the read word
    bool m_bReadWatched;                   // something was connected to signalHasRead
public:
    bool m_bConsistent;                    // false when its base parameter could not be found
    QList<VirtualDeps*> m_listVirtualDeps; // virtual parameters that use this one
    QVector<Param*> m_vBitChildren;        // base parameter: its bit parameters (not owned)
    QString m_sProblem;                    // messages of base-parameter failures
    QString m_sScript;                     // body of the script
    QMap<QString, QString> m_mapArgs;      // script argument name -> parameter name
    QList<Param*> m_listArgs;              // one per argument name in key order; null: unresolved
    ZCheckArray m_checkArray;              // arguments read since the last evaluation
    QString m_sBaseName;                   // bit parameter: base parameter's name
    Param* m_pBaseParam;                   // bit parameter: resolved base (not owned)
    ZPointerVector<Ticket, 1u> m_vTickets;
    int m_iArgCount;                       // resolved arguments
    int m_iBit;                            // bit within the base word; -1 none
    int m_iOutstandingReads;               // reads the scheduler still owes
    bool m_bVirtual;                       // scripted virtual parameter
    bool m_bPlaceholder;                   // copied from the class record; nothing reads it
    bool m_bReadAsked;                     // an explicit read waits for the arguments' arrival

signals:
    void signalHasRead(int iInDeviceIndex, ParamCore* pcore);
    void signalAboutToWrite(int iDeviceIndex, const ParamCore* pcore);

private:
    void sortTickets();
    void ticketsChanged();
    quint32 bitOf(quint32 word) const;
    // The base word a bit write merges into.
    quint32 currentWordForMerge() const;

    void connectNotify(const QMetaMethod& signal) override;
};
