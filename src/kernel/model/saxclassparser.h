#pragma once

#include "kernel_global.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringView>
#include <QVector>

#include <functional>

class AbstractLog;
class ClassDb;
class DeviceClass;
class ParamClass;
class QIODevice;
class QXmlStreamAttributes;
class QXmlStreamReader;

// Texts that recur across class files (names, display texts, scripts), stored once and shared
// by the records while a folder is read.
struct ClassTextPools {
    QSet<QString> texts;
    QHash<QString, QString> infos; // description as written -> as stored
};

// What reading one class file on a worker thread leaves for the GUI thread: the file's log
// lines, its completed classes and the script programs to check, in the order in which a
// reading on the GUI thread meets them. The GUI thread plays it back with
// SaxClassParser::playBack, which ends the file at the first class or script refused there.
struct VEXO_KERNEL_EXPORT ClassFileJournal {
    struct Step {
        enum Kind { LogLine, HandOver, CheckScript };
        Kind kind;
        QString text; // the program to check
        QString paramName; // of the script
        DeviceClass* cls = nullptr; // the completed class, until it is handed over
        std::function<void(AbstractLog&)> logLine; // passes the line on to a log
        // Where the reader stood, for the closing line of a refusal.
        qint64 line = 0;
        qint64 column = 0;
    };
    QVector<Step> steps;
    bool readWhole = false;

    ClassFileJournal() = default;
    ClassFileJournal(const ClassFileJournal&) = delete;
    ClassFileJournal& operator=(const ClassFileJournal&) = delete;
    ~ClassFileJournal() { clear(); }
    // Classes never handed over go with their steps.
    void clear();
};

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

    SaxClassParser(const QString& fileName, ClassDb* classDb);
    ~SaxClassParser();
    SaxClassParser(const SaxClassParser&) = delete;
    SaxClassParser& operator=(const SaxClassParser&) = delete;

    // Reads the whole document from an open device; true when it was read completely.
    bool parse(QIODevice* device);

    // Off the GUI thread: completed classes and script checks are written into journal instead
    // of reaching the database and the script engine, and texts are shared through pools.
    // Log lines go where share::threadLog() points.
    void deferTo(ClassFileJournal* journal, ClassTextPools* pools);
    // On the GUI thread: the database takes the journal's classes and the engine checks its
    // scripts in their order, as if fileName were read here; true when the file was read whole.
    static bool playBack(ClassFileJournal& journal, const QString& fileName, ClassDb* classDb);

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
    // The database takes the class (true) or it stays with the caller (false, logged).
    bool handOver(DeviceClass* cls);
    // Whether the shared engine accepts program (a refusal is logged).
    bool checkScript(const QString& program, const QString& paramName);
    // The closing line of a file ended by one of its own refusals.
    bool consumerError(qint64 line, qint64 column);
    void record(ClassFileJournal::Step::Kind kind, const QString& text, const QString& paramName,
                DeviceClass* cls);

    struct VariantList {
        int type;
        QVector<quint32> variants;
        QMap<quint32, QString> valueNames;
    };
    // Texts of this file read before: float words by their value, value lists with their names.
    QHash<QString, quint32> floatWords;
    QHash<QString, VariantList> variantLists;
    // Script programs of this file that the engine accepted (or that were handed on for
    // checking: a refusal there ends the file anyway).
    QSet<QString> checkedPrograms;
    ClassTextPools* pools = nullptr;
    ClassFileJournal* journal = nullptr;
    const QXmlStreamReader* reader = nullptr;
};
