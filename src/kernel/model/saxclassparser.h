#pragma once

#include "kernel_global.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringView>
#include <QVector>

class ClassDb;
class DeviceClass;
class ParamClass;
class QIODevice;
class QXmlStreamAttributes;

// Handler of one device-class file. parse() drives it with a stream reader in the order of a
// SAX reader: startDocument, then element starts, texts and ends, then endDocument; the first
// refusal or reader error ends the file through fatalError.
class VEXO_KERNEL_EXPORT SaxClassParser
{
public:
    enum State {
        idle = 0,
        document = 1,
        inClassList = 2,
        inClass = 3,
        inParam = 4,
        inHumanName = 5,
        inInfo = 6,
        inVariants = 7,
        inAccess = 8,
        // 9 is not used by any element
        inDefValue = 10,
        inMinValue = 11,
        inMaxValue = 12,
        inVParam = 13,
        inArg = 14,
        inScript = 15,
        inAlias = 16,
        inReference = 17,
        inStep = 18,
        inOid = 19,
        inAlarm = 20
    };

    // Each device of a class holds every element of every parameter: the shipped classes use dim
    // 16 at most, so this bound and the class's (transfer::kMaxDeviceParams) refuse only a hostile
    // file.
    static constexpr int kMaxDim = 4096;

    SaxClassParser(const QString& fileName, ClassDb* classDb);
    ~SaxClassParser();
    SaxClassParser(const SaxClassParser&) = delete;
    SaxClassParser& operator=(const SaxClassParser&) = delete;

    // Reads the whole document from an open device; true when it was read completely.
    bool parse(QIODevice* device);

    bool startDocument();
    bool endDocument();
    bool startElement(QStringView namespaceURI, QStringView localName, QStringView qName,
                      const QXmlStreamAttributes& atts);
    bool endElement(QStringView namespaceURI, QStringView localName, QStringView qName);
    bool characters(QStringView text);
    bool fatalError(qint64 line, qint64 column, const QString& message);

    void dataReset();

    QString fileName;
    ClassDb* classDb;
    int state;
    ParamClass* curParam;
    ParamClass* curAlias;
    ParamClass* curReference;
    DeviceClass* curClass;

private:
    bool startTag(int tag, QStringView qName, const QXmlStreamAttributes& atts);
    bool startClass(const QXmlStreamAttributes& atts);
    bool startParam(const QXmlStreamAttributes& atts);
    bool startReference(const QXmlStreamAttributes& atts);
    bool startAlias(const QXmlStreamAttributes& atts);
    bool startVParam(const QXmlStreamAttributes& atts);
    // The "type" attribute of an alias or a reference, which takes only the plain type words.
    bool readPlainType(const QXmlStreamAttributes& atts, ParamClass*& record);
    // Logs text and drops the record under construction; always false.
    bool refuse(ParamClass*& record, const QString& text);
    // Counts n more elements of the class under construction; above its bound refuses record.
    bool countElements(qint64 n, ParamClass*& record);
    bool startArg(const QXmlStreamAttributes& atts);
    bool textValue(QStringView text, int type, quint32* value, QByteArray* bytes);
    bool textVariants(QStringView text);
    bool readVariants(QStringView text);
    bool textAccess(QStringView text);
    bool textScript(QStringView text, bool alarm);
    QString pooled(QStringView text) const;
    QString pooledInfo(QStringView text) const;
    ParamClass* sharedTarget() const;
    int sharedReturnState() const;
    bool unexpected(QStringView qName);
    void error(const QString& text) const;

    struct VariantList {
        int type;
        QVector<quint32> variants;
        QMap<quint32, QString> valueNames;
    };
    // What a device of the class under construction holds: every element of a dim, virtual
    // parameters with their arguments, aliases and references.
    qint64 classElements = 0;
    // Texts of this file read before: float words by their value, value lists with their names.
    QHash<QString, quint32> floatWords;
    QHash<QString, VariantList> variantLists;
    // Script programs of this file that the engine accepted.
    QSet<QString> checkedPrograms;
    QSet<QString> checkedAlarms; // bodies of the alarm programs among them
};
