#pragma once

#include "kernel_global.h"
#include "presentationinfo.h"
#include "typechanger.h"
#include "vexotypes.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

class ParamClass;

// The value part of a parameter: identity texts, type, last read value with statistics,
// pending write, limits, allowed values, alarm script and state, and the text presentations.
// Numeric values are 32-bit words (quint32); INT and FLOAT values are their bit patterns.
class VEXO_KERNEL_EXPORT ParamCore
{
public:
    ParamCore();

    QString typeToString() const;
    bool isNumericType() const;
    bool isAlarmType() const;

    static int getValueAsInt(quint32 value);
    static float getValueAsFloat(quint32 value);
    static quint32 fromIntValueTypecast(int value);
    static quint32 fromFloatValueTypecast(float value);

    // The read value as text, statistics included; both outputs are optional.
    void getReadValuePresentation(const PresentationInfo* info, QString* text, QStringList* parts) const;
    void getReadValueNotStatisticalPresentationString(const PresentationInfo* info, QString& out) const;
    void presentAsUint(const PresentationInfo* info, QString& out) const;
    void presentAsInt(const PresentationInfo* info, QString& out) const;
    void presentAsFloat(const PresentationInfo* info, QString& out) const;
    void presentAsAsciiz(QString& out) const;
    void presentAsByteArray(QString& out) const;
    void presentAsFile(QString& out) const;
    static void getUintPresentationByRadix(unsigned int value, int radix, QString& out);

    // How a numeric or a byte write value will look.
    void getWritePresentationString(QString& out, quint32 value, const PresentationInfo* info) const;
    void getWritePresentationString(QString& out, const QByteArray& bytes, const QString& text) const;

    QString getReadValueAlias() const;
    bool findAlias(const QString& name, quint32& value) const;
    void copyFixedValues(ParamClass* pc);

    // Alarm level of a value by the script (the body of a function of `value`); provided for
    // T = int, T = uint (UINT values, so 2^31 and more stay positive) and T = QString. A script that fails, throws or returns no number gives NORM.
    template <typename T> int calcAlarmState(const QString& script, T value) const;
    // The levels 0..7 that the alarm script names in "return N" statements.
    QList<Vexo::AlarmType> listAlarmState() const;

    QString name;
    QString humanName;
    QString info;
    QString oid;
    int access = 0; // 0 none, 1 read, 2 write, 3 read and write

    QByteArray readBytes;

    QByteArray writeBytes;
    quint32 writeValue = 0;
    QString writeText;
    bool writePending = false;

    quint32 statMin = 0;
    quint32 statMax = 0;
    quint32 statSum = 0;
    quint32 statSquareSum = 0;

    int snmpType = 2;
    Vexo::ParamType type = Vexo::UINT;
    TypeChanger valueCell;
    QTime autoReadTime;

    quint32 defValue = 0;
    QByteArray defBytes;
    bool hasDefValue = false;
    quint32 minValue = 0;
    bool hasMinValue = false;
    quint32 maxValue = 0;
    bool hasMaxValue = false;

    QVector<quint32> variants;
    QMap<quint32, QString> valueNames;
    QStringList variantTexts;

    int alarmState = -2; // -2: not evaluated yet
    QString alarmScript;

    // Last: what every arriving value touches, next to the parameter's own fields that it touches.
    int statCount = 0; // 1 or more makes the read value statistical
    quint32 readValue = 0;
    bool readValid = false;
};

extern template VEXO_KERNEL_EXPORT int ParamCore::calcAlarmState<int>(const QString&, int) const;
extern template VEXO_KERNEL_EXPORT int ParamCore::calcAlarmState<uint>(const QString&, uint) const;
extern template VEXO_KERNEL_EXPORT int ParamCore::calcAlarmState<QString>(const QString&, QString) const;

// Converts a value text of the given type into a word (numeric types) or bytes (text types);
// a target the type does not need may be null. Failures are logged and give false.
VEXO_KERNEL_EXPORT bool imageToParamType(const QString& text, Vexo::ParamType type, quint32* value,
                                         QByteArray* bytes);
