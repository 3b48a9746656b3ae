#include "passport.h"

#include "abstractlog.h"
#include "device.h"
#include "param.h"
#include "passportdata.h"
#include "share.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QSplitter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

namespace
{

class RecordingLog : public AbstractLog
{
public:
    void addMessage(const QString& text) override { lines << text; }
    void addDebugMessage(int, const QString& text) override { lines << text; }
    void addWarning(const QString& text) override { lines << text; }
    void addError(const QString& text) override { lines << text; }
    void addAlarmMessage(const QString& text, int) override { lines << text; }
    QStringList lines;
};

quint32 floatWord(float f)
{
    return ParamCore::fromFloatValueTypecast(f);
}

// A device with one parameter of the given type.
struct Fixture {
    explicit Fixture(Vexo::ParamType type) : device(0, 0, nullptr)
    {
        device.m_sName = QStringLiteral("DEV_0102");
        param = new Param(&device);
        param->m_sName = QStringLiteral("speed");
        param->type = type;
        param->info = QStringLiteral("<b>not markup</b>");
        data.pParam = param;
    }

    QTableWidget* table() const { return dialog.findChild<QTableWidget*>(); }
    QLabel* nameLabel() const { return dialog.findChild<QSplitter*>()->widget(0)->findChild<QLabel*>(); }
    int rowOf(const QString& property) const
    {
        for (int r = 0; r < table()->rowCount(); ++r) {
            if (table()->item(r, 0)->text() == property)
                return r;
        }
        return -1;
    }
    QStringList properties() const
    {
        QStringList out;
        for (int r = 0; r < table()->rowCount(); ++r)
            out << table()->item(r, 0)->text();
        return out;
    }
    QString value(const QString& property) const
    {
        const int r = rowOf(property);
        return r < 0 || !table()->item(r, 1) ? QString() : table()->item(r, 1)->text();
    }
    template <class W> W* editor(const QString& property) const
    {
        const int r = rowOf(property);
        return r < 0 ? nullptr : qobject_cast<W*>(table()->cellWidget(r, 1));
    }
    QLineEdit* period() const { return editor<QLineEdit>(QStringLiteral("Period [sec]")); }
    QLineEdit* scale() const { return editor<QLineEdit>(QStringLiteral("Scale")); }
    QLineEdit* offset() const { return editor<QLineEdit>(QStringLiteral("Offset")); }
    QComboBox* radix() const { return editor<QComboBox>(QStringLiteral("Radix")); }
    QComboBox* transform() const { return editor<QComboBox>(QStringLiteral("Linear Transforming")); }
    bool isRed(QLineEdit* edit) const { return edit->palette().color(QPalette::Base) == QColor(Qt::red); }

    void fill() { dialog.assignPassportData(&data); }

    Device device;
    Param* param = nullptr;
    PassportData data;
    Passport dialog;
};

// Answers the next modal message box and records its text.
QString* answerNextMessageBox()
{
    auto* text = new QString;
    QTimer::singleShot(0, [text] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            *text = box->text();
            box->accept();
        }
    });
    return text;
}

} // namespace

class TstPassport : public QObject
{
    Q_OBJECT
private slots:
    void rowOrder_data();
    void rowOrder();
    void valueFormats_data();
    void valueFormats();
    void fileLastRead();
    void editorsShowSettings();
    void emptySheet();
    void refusedPeriod_data();
    void refusedPeriod();
    void refusedScale_data();
    void refusedScale();
    void refusedOffset();
    void acceptedEdits();
    void changeFlag_data();
    void changeFlag();
    void resizeSharesHeight();
    void columnsFitTranslatedTexts();
};

void TstPassport::rowOrder_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("UINT") << int(Vexo::UINT)
                          << QStringList{"Device",     "Type",     "Period [sec]",    "Linear Transforming",
                                         "Scale",      "Offset",   "Radix",           "Default",
                                         "Minimum",    "Maximum",  "Last Read Value", "Last Write Value",
                                         "DeviceCode", "ParamCode"};
    QTest::newRow("FLOAT") << int(Vexo::FLOAT) << QStringList{"Device",
                                                              "Type",
                                                              "Period [sec]",
                                                              "Linear Transforming",
                                                              "Scale",
                                                              "Offset",
                                                              "Default",
                                                              "Minimum",
                                                              "Maximum",
                                                              "Last Read Value",
                                                              "Last Write Value",
                                                              "DeviceCode",
                                                              "ParamCode"};
    QTest::newRow("ASCIIZ") << int(Vexo::ASCIIZ) << QStringList{"Device",          "Type",
                                                                "Period [sec]",    "Default",
                                                                "Last Read Value", "Last Write Value",
                                                                "DeviceCode",      "ParamCode"};
}

void TstPassport::rowOrder()
{
    QFETCH(int, type);
    QFETCH(QStringList, rows);
    Fixture f{Vexo::ParamType(type)};
    Param* p = f.param;
    p->hasDefValue = p->hasMinValue = p->hasMaxValue = true; // limits the class gives only to numbers
    p->readValid = p->writePending = true;
    f.device.m_iCode = 3;
    f.device.setState(DbEntity::Coded);
    p->m_iCode = 4;
    p->setState(DbEntity::Coded);
    f.fill();
    QCOMPARE(f.properties(), rows);
    QCOMPARE(f.table()->columnCount(), 2);
    QCOMPARE(f.table()->rowHeight(0), 24);
    QCOMPARE(f.table()->horizontalHeaderItem(1)->text(), QStringLiteral("Value"));

    // The optional rows, each in its place.
    Fixture g{Vexo::ParamType(type)};
    Param base(&g.device);
    base.m_sName = QStringLiteral("status");
    g.param->m_pBaseParam = &base;
    g.param->humanName = QStringLiteral("Line speed");
    g.param->oid = QStringLiteral("1.3.6.1.4");
    g.fill();
    QStringList expected{"Device", "BaseName", "HumanName", "Type"};
    expected << rows.mid(2, rows.indexOf("Default") - 2) << "Param OID";
    QCOMPARE(g.properties(), expected);
    QCOMPARE(g.value("BaseName"), QStringLiteral("status"));
    QCOMPARE(g.value("HumanName"), QStringLiteral("Line speed"));
    QCOMPARE(g.value("Param OID"), QStringLiteral("1.3.6.1.4"));
    QCOMPARE(g.value("Device"), QStringLiteral("DEV_0102"));
    g.param->m_pBaseParam = nullptr;
}

void TstPassport::valueFormats_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<quint32>("word");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("UINT") << int(Vexo::UINT) << 255u << QByteArray() << "255 (0xff)";
    QTest::newRow("UINT max") << int(Vexo::UINT) << 0xFFFFFFFFu << QByteArray() << "4294967295 (0xffffffff)";
    QTest::newRow("INT") << int(Vexo::INT) << 0xFFFFFFFBu << QByteArray() << "-5";
    QTest::newRow("FLOAT") << int(Vexo::FLOAT) << floatWord(1.5f) << QByteArray() << "1.5";
    QTest::newRow("FLOAT third") << int(Vexo::FLOAT) << floatWord(1.0f / 3) << QByteArray() << "0.333333";
    QTest::newRow("FLOAT large") << int(Vexo::FLOAT) << floatWord(1e10f) << QByteArray() << "1e+10";
    QTest::newRow("ASCIIZ") << int(Vexo::ASCIIZ) << 0u << QByteArray("ab\0cd", 5) << "ab";
    QTest::newRow("ASCIIZ CP1251") << int(Vexo::ASCIIZ) << 0u << QByteArray("\xd3\xe7\xe5\xeb") << "Узел";
    QTest::newRow("BYTE_ARRAY") << int(Vexo::BYTE_ARRAY) << 0u << QByteArray("\x01\xab\x00", 3) << "01.AB.00";
    QTest::newRow("BYTE_ARRAY empty") << int(Vexo::BYTE_ARRAY) << 0u << QByteArray() << "";
}

void TstPassport::valueFormats()
{
    QFETCH(int, type);
    QFETCH(quint32, word);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    Fixture f{Vexo::ParamType(type)};
    Param* p = f.param;
    p->hasDefValue = p->readValid = p->writePending = true;
    p->defValue = p->readValue = p->writeValue = word;
    p->defBytes = p->readBytes = p->writeBytes = bytes;
    if (p->isNumericType()) {
        p->hasMinValue = p->hasMaxValue = true;
        p->minValue = p->maxValue = word;
    }
    f.device.m_iCode = 258;
    f.device.setState(DbEntity::Coded);
    f.fill();
    QCOMPARE(f.value("Default"), text);
    QCOMPARE(f.value("Last Read Value"), text);
    QCOMPARE(f.value("Last Write Value"), text);
    if (p->isNumericType()) {
        QCOMPARE(f.value("Minimum"), text);
        QCOMPARE(f.value("Maximum"), text);
    }
    QCOMPARE(f.value("DeviceCode"), QStringLiteral("258 (0x102)"));
    QCOMPARE(f.value("Type"), p->typeToString());
}

void TstPassport::fileLastRead()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("files")));
    const QString saved = share::filesPath;
    share::filesPath = dir.filePath(QStringLiteral("files"));
    RecordingLog log;
    share::pLog = &log;

    const QString path = share::makeUpFileName(QStringLiteral("fw.dat"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1024, 'x'));
    file.close();
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(
        file.setFileTime(QDateTime(QDate(2010, 3, 5), QTime(9, 7, 5)), QFileDevice::FileModificationTime));
    file.close();
    QFile outside(dir.filePath(QStringLiteral("secret.txt")));
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.write("x");
    outside.close();

    auto lastRead = [](const QByteArray& name) {
        Fixture f(Vexo::FILE);
        f.param->readValid = true;
        f.param->readBytes = name;
        f.param->hasDefValue = true;
        f.param->defBytes = QByteArray("def.bin\0tail", 12);
        f.fill();
        return QStringList{f.value("Last Read Value"), f.value("Default")};
    };
    QCOMPARE(lastRead(QByteArray("fw.dat\0", 7)), (QStringList{path + ": 1024B 5.3.2010 9:7:5", "def.bin"}));
    const QString missing = share::makeUpFileName(QStringLiteral("none.dat"));
    QCOMPARE(lastRead("none.dat").first(), missing + ": file not found");
    QVERIFY(log.lines.isEmpty());

    // A name from the node that leaves the files folder is not looked at.
    const QString unsafe = share::makeUpFileName(QStringLiteral("../secret.txt"));
    QVERIFY(QFile::exists(unsafe));
    QCOMPARE(lastRead("../secret.txt").first(), unsafe + ": file not found");
    QCOMPARE(log.lines.size(), 1);
    QVERIFY(log.lines.first().contains(QStringLiteral("../secret.txt")));

    share::pLog = nullptr;
    share::filesPath = saved;
}

void TstPassport::editorsShowSettings()
{
    Fixture f(Vexo::UINT);
    f.data.iPeriod = 12;
    f.data.scaled = true;
    f.data.scale = 0.1f;
    f.data.offset = -273.15f;
    f.data.radix = 16;
    f.fill();
    QCOMPARE(f.period()->text(), QStringLiteral("12"));
    QCOMPARE(f.transform()->count(), 2);
    QCOMPARE(f.transform()->currentText(), QStringLiteral("yes"));
    QCOMPARE(f.scale()->text(), QStringLiteral("0.1"));
    QCOMPARE(f.offset()->text(), QStringLiteral("-273.15"));
    QCOMPARE(f.radix()->currentText(), QStringLiteral("16"));
    QCOMPARE(f.radix()->itemText(0), QStringLiteral("2"));
    QCOMPARE(f.nameLabel()->text(), QStringLiteral("<b>Name:</b> speed"));
    QCOMPARE(f.dialog.findChild<QTextEdit*>()->toPlainText(), QStringLiteral("<b>not markup</b>"));
    QCOMPARE(f.dialog.windowTitle(), QStringLiteral("Passport"));

    // Names are shown as text inside the label's markup.
    Fixture h(Vexo::UINT);
    h.param->m_sName = QStringLiteral("<i>x</i>&");
    h.fill();
    QCOMPARE(h.nameLabel()->text(), QStringLiteral("<b>Name:</b> &lt;i&gt;x&lt;/i&gt;&amp;"));

    // A radix the selector does not offer shows "2" and is stored as 2.
    Fixture g(Vexo::UINT);
    g.data.radix = 7;
    g.fill();
    QCOMPARE(g.radix()->currentText(), QStringLiteral("2"));
    g.dialog.slotClose();
    QCOMPARE(g.data.radix, 2);
    QVERIFY(g.dialog.isDataChanged());
}

void TstPassport::emptySheet()
{
    Fixture noParam(Vexo::UINT);
    noParam.data.pParam = nullptr;
    noParam.fill();
    QCOMPARE(noParam.table()->rowCount(), 0);
    QCOMPARE(noParam.nameLabel()->text(), QStringLiteral("Name"));
    noParam.dialog.slotClose();
    QCOMPARE(noParam.dialog.result(), int(QDialog::Accepted));
    QVERIFY(!noParam.dialog.isDataChanged());

    Fixture noDevice(Vexo::UINT);
    Param orphan(nullptr);
    noDevice.data.pParam = &orphan;
    noDevice.fill();
    QCOMPARE(noDevice.table()->rowCount(), 0);
    noDevice.dialog.slotClose();
    QCOMPARE(noDevice.dialog.result(), int(QDialog::Accepted));
    QVERIFY(!noDevice.dialog.isDataChanged());
}

void TstPassport::refusedPeriod_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "  ";
    QTest::newRow("not a number") << "abc";
    QTest::newRow("not an integer") << "1.5";
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-3";
}

void TstPassport::refusedPeriod()
{
    QFETCH(QString, text);
    Fixture f(Vexo::UINT);
    f.fill();
    // Fields before and after the period are changed too: none of it may stick.
    f.radix()->setCurrentText(QStringLiteral("16"));
    f.transform()->setCurrentText(QStringLiteral("yes"));
    f.period()->setText(text);
    f.offset()->setText(QStringLiteral("3"));
    f.dialog.slotClose();
    QVERIFY(f.isRed(f.period()));
    QVERIFY(!f.isRed(f.scale()));
    QCOMPARE(f.dialog.result(), int(QDialog::Rejected)); // still open
    QCOMPARE(f.data.radix, 10);
    QVERIFY(!f.data.scaled);
    QCOMPARE(f.data.iPeriod, 5);
    QCOMPARE(f.data.offset, 0.0f);

    // Closing the window now changes nothing either.
    f.dialog.reject();
    QVERIFY(!f.dialog.isDataChanged());
    QCOMPARE(f.data.radix, 10);
}

void TstPassport::refusedScale_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("zero") << "0"
                          << "Scale value must be greater than 1e-07";
    QTest::newRow("negative") << "-2"
                              << "Scale value must be greater than 1e-07";
    QTest::newRow("too small") << "1e-8"
                               << "Scale value must be greater than 1e-07";
    QTest::newRow("not a number") << "x"
                                  << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TstPassport::refusedScale()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    Fixture f(Vexo::INT);
    f.fill();
    QVERIFY(!f.radix()); // INT has no radix row
    f.period()->setText(QStringLiteral("30"));
    f.scale()->setText(text);
    QScopedPointer<QString> shown(message.isEmpty() ? new QString : answerNextMessageBox());
    f.dialog.slotClose();
    QCOMPARE(*shown, message);
    QVERIFY(f.isRed(f.scale()));
    QVERIFY(!f.isRed(f.period()));
    QCOMPARE(f.data.iPeriod, 5);
    QCOMPARE(f.data.scale, 1.0f);
    QCOMPARE(f.dialog.result(), int(QDialog::Rejected));

    // Mended, the next "Ok" goes through; the refused editor stays red.
    f.scale()->setText(QStringLiteral("2"));
    f.dialog.slotClose();
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.data.iPeriod, 30);
    QCOMPARE(f.data.scale, 2.0f);
    QVERIFY(f.isRed(f.scale()));
}

void TstPassport::refusedOffset()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Fixture f(Vexo::FLOAT);
    f.fill();
    f.scale()->setText(QStringLiteral("4"));
    f.offset()->setText(QStringLiteral("1,5.2"));
    f.dialog.slotClose();
    QVERIFY(f.isRed(f.offset()));
    QCOMPARE(f.data.scale, 1.0f);
    QCOMPARE(f.dialog.result(), int(QDialog::Rejected));

    // Either decimal separator is taken, whatever the locale.
    f.offset()->clear();
    QTest::keyClicks(f.offset(), QStringLiteral("1,5"));
    f.scale()->clear();
    QTest::keyClicks(f.scale(), QStringLiteral("0.5"));
    f.dialog.slotClose();
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.data.offset, 1.5f);
    QCOMPARE(f.data.scale, 0.5f);
    QLocale::setDefault(QLocale::c());
}

void TstPassport::acceptedEdits()
{
    Fixture f(Vexo::UINT);
    f.fill();
    f.period()->setText(QStringLiteral(" 10 "));
    f.transform()->setCurrentText(QStringLiteral("yes"));
    f.scale()->setText(QStringLiteral("1e-07")); // its float lies just above 1e-7
    f.offset()->setText(QStringLiteral("-2.5"));
    f.radix()->setCurrentText(QStringLiteral("8"));
    f.dialog.slotClose();
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    QVERIFY(f.dialog.isDataChanged());
    QCOMPARE(f.data.iPeriod, 10);
    QVERIFY(f.data.scaled);
    QCOMPARE(f.data.scale, 1e-07f);
    QCOMPARE(f.data.offset, -2.5f);
    QCOMPARE(f.data.radix, 8);
    QCOMPARE(f.data.pParam, f.param);

    // ASCIIZ: only the period is edited.
    Fixture g(Vexo::ASCIIZ);
    g.data.radix = 16;
    g.fill();
    QVERIFY(!g.scale() && !g.offset() && !g.radix() && !g.transform());
    g.period()->setText(QStringLiteral("1"));
    g.dialog.slotClose();
    QCOMPARE(g.data.iPeriod, 1);
    QCOMPARE(g.data.radix, 16);
    QVERIFY(g.dialog.isDataChanged());
}

void TstPassport::changeFlag_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("changed");
    QTest::newRow("nothing") << ""
                             << "" << false;
    QTest::newRow("same period retyped") << "period"
                                         << "05" << false;
    QTest::newRow("radix") << "radix"
                           << "16" << true;
    QTest::newRow("transform") << "transform"
                               << "yes" << true;
    QTest::newRow("scale") << "scale"
                           << "1.5" << true;
    QTest::newRow("offset") << "offset"
                            << "0.001" << true;
    QTest::newRow("period") << "period"
                            << "6" << true;
}

void TstPassport::changeFlag()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, changed);
    Fixture f(Vexo::UINT);
    f.fill();
    if (field == "period")
        f.period()->setText(text);
    else if (field == "radix")
        f.radix()->setCurrentText(text);
    else if (field == "transform")
        f.transform()->setCurrentText(text);
    else if (field == "scale")
        f.scale()->setText(text);
    else if (field == "offset")
        f.offset()->setText(text);
    f.dialog.slotClose();
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.dialog.isDataChanged(), changed);
}

void TstPassport::resizeSharesHeight()
{
    Fixture f(Vexo::UINT);
    f.fill();
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
    f.dialog.resize(400, 900);
    QTRY_COMPARE(f.dialog.height(), 900);
    const QList<int> sizes = f.dialog.findChild<QSplitter*>()->sizes();
    QCOMPARE(sizes.size(), 2);
    // The panes share the splitter in the ratio 22 : 8 (the splitter is a little smaller than
    // the dialog, so allow a pixel of rounding).
    QVERIFY2(qAbs(sizes.at(0) * 8 - sizes.at(1) * 22) <= 30, qPrintable(QString::number(sizes.at(0))));
}

void TstPassport::columnsFitTranslatedTexts()
{
    QTranslator ru;
    QVERIFY(ru.load(QStringLiteral("vexo_client_ru"), QStringLiteral(CLIENT_QM_DIR)));
    QCoreApplication::installTranslator(&ru);
    Fixture f{Vexo::UINT};
    Param* p = f.param;
    p->hasDefValue = p->hasMinValue = p->hasMaxValue = true;
    p->readValid = p->writePending = true;
    p->readValue = p->writeValue = 4000000000u;
    f.device.m_iCode = 3;
    f.device.setState(DbEntity::Coded);
    p->m_iCode = 4;
    p->setState(DbEntity::Coded);
    f.fill();
    QCoreApplication::removeTranslator(&ru);
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
    QTableWidget* t = f.table();
    const QFontMetrics fm(t->font());
    int widestProperty = 0;
    int widestValue = 0;
    for (int r = 0; r < t->rowCount(); ++r) {
        widestProperty = qMax(widestProperty, fm.horizontalAdvance(t->item(r, 0)->text()));
        if (t->item(r, 1))
            widestValue = qMax(widestValue, fm.horizontalAdvance(t->item(r, 1)->text()));
    }
    QVERIFY(f.properties().contains(QStringLiteral("Последнее записанное значение")));
    QVERIFY2(t->columnWidth(0) >= widestProperty, qPrintable(QString::number(t->columnWidth(0))));
    QVERIFY2(t->columnWidth(1) >= widestValue, qPrintable(QString::number(t->columnWidth(1))));
}

QTEST_MAIN(TstPassport)
#include "tst_passport.moc"
