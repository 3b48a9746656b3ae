#include "testfiles.h"
#include "automationfixture.h"
#include "recordingprompt.h"

#include "action.h"
#include "actionbox.h"
#include "configactiondialog.h"
#include "hosttype.h"
#include "hosttypedb.h"
#include "presentationconditiondelegat.h"
#include "saxtemplateparser.h"
#include "templatecreator.h"
#include "templatefiles.h"
#include "templatemanager.h"
#include "tableview.h"
#include "typechanger.h"
#include "ystddelegate.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QLocale>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>


class TstTemplateGui : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lineEditCommit_data();
    void lineEditCommit();
    void conditionSentence();
    void dialogValueEditor();
    void numberEditors_data();
    void numberEditors();
    void untouchedNumberKeepsItsText_data();
    void untouchedNumberKeepsItsText();

    void roundTrip();
    void conditionBoardsSurviveTheCreator();
    void refusesEscapingNames_data();
    void refusesEscapingNames();
    void deleteTypeKeepsOutside();
    void unwritableFileReported();
    void createAsksBeforeReplacing_data();
    void createAsksBeforeReplacing();
    void createRefusesWhatIsNoFile_data();
    void createRefusesWhatIsNoFile();

    void applyTemplateWrites();
    void linkedTemplatesLeftOut();
    void profileReportsPerHost();
    void viewActionWithoutParam();
    void refreshWarnsNothing();

private:
    TemplateCreator* creatorWithRows(const QStringList& params);
    void writeFile(const QString& path, const QByteArray& text);

    AutomationEnv* env = nullptr;
    QTranslator m_client;
    QTranslator m_kernel;
    HostTypeDb* hostTypes = nullptr;
    QTemporaryDir* dir = nullptr;
    QString oldCwd;
    RecordingPrompt prompt;
};

// As the client runs: the Russian locale and the client's catalogues.
void TstTemplateGui::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QVERIFY(m_client.load(QStringLiteral("vexo_client_ru"), QStringLiteral(CLIENT_QM_DIR)));
    QCoreApplication::installTranslator(&m_client);
    QVERIFY(m_kernel.load(QStringLiteral(":/i18n/translations/vexo_kernel_ru")));
    QCoreApplication::installTranslator(&m_kernel);
}

void TstTemplateGui::init()
{
    env = new AutomationEnv;
    DeviceClass* l = env->classDb->deviceClassMap.value(QStringLiteral("L"));
    ParamClass* word = l->paramClassMap.value(QStringLiteral("word"));
    // Offered as itself, not through its alias.
    word->aliases.clear();
    word->aliasMap.clear();
    word->valueNames.insert(1, QStringLiteral("вкл"));
    word->valueNames.insert(4294967291u, QStringLiteral("минус"));
    ParamClass* text = l->paramClassMap.value(QStringLiteral("text"));
    text->hasXAccess = true;
    share::xmlNodeTypesPath = QStringLiteral("/nonexistent-type-folder");
    hostTypes = new HostTypeDb;
    auto* t = new HostType(QStringLiteral("t"), hostTypes);
    t->addDeviceClassName(QStringLiteral("L"));
    hostTypes->addHostType(t);
    share::hostTypeDb = hostTypes;
    dir = new QTemporaryDir;
    oldCwd = QDir::currentPath();
    QDir::setCurrent(dir->path());
    prompt = RecordingPrompt();
    TemplatePrompt::setCurrent(&prompt);
}

void TstTemplateGui::cleanup()
{
    TemplatePrompt::setCurrent(nullptr);
    QDir::setCurrent(oldCwd);
    delete dir;
    share::hostTypeDb = nullptr;
    delete hostTypes;
    delete env;
}

void TstTemplateGui::writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

TemplateCreator* TstTemplateGui::creatorWithRows(const QStringList& params)
{
    auto* c = new TemplateCreator;
    c->form()->nodeType->setCurrentText(QStringLiteral("t"));
    QTreeWidget* devices = c->form()->deviceTree;
    if (devices->topLevelItemCount() != 1)
        return c;
    devices->setCurrentItem(devices->topLevelItem(0));
    for (const QString& p : params) {
        c->form()->paramTree->clearSelection();
        const QList<QTreeWidgetItem*> hits = c->form()->paramTree->findItems(p, Qt::MatchExactly);
        if (!hits.isEmpty())
            hits.first()->setSelected(true);
        c->addParams();
    }
    return c;
}

// ---------------------------------------------------------------------------------------------
// delegates

void TstTemplateGui::lineEditCommit_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("dim");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("marker and blank come back") << int(Vexo::ASCIIZ) << 1 << "+ 12.5"
                                                << "12.5"
                                                << "13.5"
                                                << "+ 13.5";
    QTest::newRow("at marker") << int(Vexo::ASCIIZ) << 1 << "@abc"
                               << "abc"
                               << "xyz"
                               << "@xyz";
    QTest::newRow("short text drops marker") << int(Vexo::ASCIIZ) << 1 << "@abc"
                                             << "abc"
                                             << "xy"
                                             << "xy";
    QTest::newRow("minus of a number is a sign") << int(Vexo::INT) << 1 << "-5"
                                                 << "-5"
                                                 << "7"
                                                 << "7";
    QTest::newRow("long negative keeps typed") << int(Vexo::INT) << 1 << "-125"
                                               << "-125"
                                               << "127"
                                               << "127";
    QTest::newRow("bits unchanged") << int(Vexo::UINT) << 3 << "5"
                                    << "1|0|1"
                                    << ""
                                    << "5";
    QTest::newRow("second bit") << int(Vexo::UINT) << 4 << "0"
                                << "0|0|0|0"
                                << "0100"
                                << "2";
    QTest::newRow("sign bit") << int(Vexo::UINT) << 32 << "0"
                              << "" << QString(31, '0') + "1"
                              << "-2147483648";
    // A text goes to the node in its code page: one it cannot carry is refused, the old value stays.
    QTest::newRow("Cyrillic text") << int(Vexo::ASCIIZ) << 1 << "abc"
                                   << "abc"
                                   << "Ёлка №1"
                                   << "Ёлка №1";
    QTest::newRow("text beyond the code page") << int(Vexo::ASCIIZ) << 1 << "abc"
                                               << "abc"
                                               << "Ёлка \u2603"
                                               << "abc";
}

void TstTemplateGui::lineEditCommit()
{
    QFETCH(int, type);
    QFETCH(int, dim);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    ParamClass pc;
    pc.type = Vexo::ParamType(type);
    pc.dim = dim;
    QStandardItemModel model(1, 1);
    QStandardItem* item = model.item(0, 0) ? model.item(0, 0) : new QStandardItem;
    model.setItem(0, 0, item);
    item->setText(stored);
    item->setData(int(YStdDelegate::LineEdit), YStdDelegate::KindRole);
    item->setData(QVariant::fromValue(&pc), YStdDelegate::ClassRole);
    YStdDelegate delegate;
    QWidget parent;
    QWidget* editor = delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0));
    auto* edit = qobject_cast<QLineEdit*>(editor);
    QVERIFY(edit);
    delegate.setEditorData(editor, model.index(0, 0));
    if (!shown.isEmpty())
        QCOMPARE(edit->displayText().remove(' ').replace('_', '0'), shown);
    if (!typed.isEmpty()) {
        if (dim > 1) {
            edit->clear();
            edit->setCursorPosition(0);
            for (QChar ch : typed)
                QTest::keyClick(edit, ch == '1' ? Qt::Key_1 : Qt::Key_Right);
        } else {
            edit->setText(typed);
        }
    }
    prompt.warnings.clear();
    delegate.setModelData(editor, &model, model.index(0, 0));
    QCOMPARE(item->text(), written);
    // Only a refused text is told.
    QCOMPARE(prompt.warnings.size(), !typed.isEmpty() && written != typed && typed.contains(QChar(0x2603)) ? 1 : 0);
}

void TstTemplateGui::conditionSentence()
{
    QCOMPARE(PresentationConditionDelegat::sentence(QStringLiteral("device_tag"), "1", "2"),
             QStringLiteral("Утройства с тагами  [2]/[1]"));
    QCOMPARE(PresentationConditionDelegat::sentence(QStringLiteral("param_value"), "p", "3"),
             QStringLiteral("Утройства с параметров [p] равным [3]"));
    QCOMPARE(PresentationConditionDelegat::sentence(QStringLiteral("disabled"), "", ""),
             QStringLiteral("Не задан. Определится на этапе применения шаблона"));
    QCOMPARE(YStdDelegate::intToBinaryStr(1, 4), QStringLiteral("1000"));
}

void TstTemplateGui::dialogValueEditor()
{
    ParamClass names;
    names.valueNames = {{0, "off"}, {1, "on"}};
    names.hasMinValue = names.hasMaxValue = true;
    ParamClass bits;
    bits.dim = 8;
    ParamClass file;
    file.type = Vexo::FILE;
    auto* d = new ConfigActionDialog(1);
    d->setPrmValue(&names, "on");
    QCOMPARE(d->valueEditorKind(), int(YStdDelegate::ValueNames));
    QCOMPARE(d->prmValue(), QStringLiteral("on"));
    d->setPrmValue(&bits, "3");
    QCOMPARE(d->prmValue(), QStringLiteral("3"));
    d->setPrmValue(&file, "@img.dat");
    QCOMPARE(d->valueEditorKind(), int(YStdDelegate::FileChooser));
    QCOMPARE(d->prmValue(), QStringLiteral("@img.dat"));
    QCOMPARE(d->findChildren<QLineEdit*>().size(), 4); // three condition edits and the chooser's
    delete d;
}

void TstTemplateGui::numberEditors_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<quint32>("minWord");
    QTest::addColumn<quint32>("maxWord");
    QTest::addColumn<quint32>("stepWord");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("float half steps") << "f" << ulong_typecast_from_float(0.0f) << ulong_typecast_from_float(31.0f)
                                      << ulong_typecast_from_float(0.5f) << 0.0 << 31.0 << 0.5 << "15.5"
                                      << "15.5";
    QTest::newRow("uint full range") << "word" << 0u << 4294967295u << 1u << 0.0 << 4294967295.0 << 1.0
                                     << "4294967295"
                                     << "4294967295";
    QTest::newRow("int negative") << "i" << ulong_typecast_from_int(-20) << ulong_typecast_from_int(20)
                                  << ulong_typecast_from_int(2) << -20.0 << 20.0 << 2.0 << "-7"
                                  << "-7";
}

void TstTemplateGui::numberEditors()
{
    QFETCH(QString, param);
    QFETCH(quint32, minWord);
    QFETCH(quint32, maxWord);
    QFETCH(quint32, stepWord);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, step);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    ParamClass* pc = env->classDb->deviceClassMap.value(QStringLiteral("L"))->paramClassMap.value(param);
    QVERIFY(pc);
    pc->valueNames.clear();
    pc->hasMinValue = pc->hasMaxValue = true;
    pc->minValue = minWord;
    pc->maxValue = maxWord;
    pc->step = stepWord;
    const auto checkLimits = [&](QDoubleSpinBox* spin) {
        QVERIFY(spin);
        QCOMPARE(spin->minimum(), minimum);
        QCOMPARE(spin->maximum(), maximum);
        QCOMPARE(spin->singleStep(), step);
    };
    // The creator's value cell, edited in its table and written to the template; "." and ","
    // both serve as the decimal separator.
    for (const QChar separator : {QLatin1Char('.'), QLatin1Char(',')}) {
        const QString keys = QString(typed).replace(QLatin1Char('.'), separator);
        TemplateCreator* c = creatorWithRows({param});
        QCOMPARE(c->model()->rowCount(), 1);
        const QModelIndex cell = c->model()->index(0, TemplateCreator::ColValue);
        QCOMPARE(cell.data(YStdDelegate::KindRole).toInt(), int(YStdDelegate::SpinBox));
        c->show();
        c->form()->templateTable->edit(cell);
        auto* spin = c->form()->templateTable->findChild<QDoubleSpinBox*>();
        checkLimits(spin);
        const double start = qBound(minimum, 0.0, maximum); // an empty value reads as 0
        QCOMPARE(spin->value(), start);
        QTest::keyClick(spin, Qt::Key_Up);
        QCOMPARE(spin->value(), start + step);
        spin->selectAll();
        QTest::keyClicks(spin, keys);
        QTest::keyClick(spin, Qt::Key_Return);
        QCoreApplication::processEvents(); // the view commits the editor from the event loop
        QCOMPARE(cell.data(Qt::EditRole).toString(), written);
        c->form()->typeEdit->setText("t");
        c->form()->nameEdit->setText("n");
        c->form()->createButton->click();
        QList<Action*> actions;
        SaxTemplateParser parser;
        QVERIFY(parser.readFile("templates/t/n.xml", actions));
        QCOMPARE(actions.size(), 1);
        QCOMPARE(actions[0]->param->value, written);
        qDeleteAll(actions);
        delete c;
    }

    // The action editor dialog builds the same editor.
    auto* d = new ConfigActionDialog(1);
    d->setPrmValue(pc, written);
    auto* dspin = d->findChild<QDoubleSpinBox*>();
    checkLimits(dspin);
    QCOMPARE(d->prmValue(), written);
    dspin->setValue(maximum + step); // held at the upper limit
    QCOMPARE(dspin->value(), maximum);
    delete d;
}

// A value opened and committed without a change goes back as it stood, in the creator's cell and
// in the action editor, whatever decimals the step has.
void TstTemplateGui::untouchedNumberKeepsItsText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("more decimals than the step") << "15.25" << "15,25";
    QTest::newRow("stored with a comma") << "7,5" << "7,5";
    QTest::newRow("whole") << "3" << "3,0";
}

void TstTemplateGui::untouchedNumberKeepsItsText()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    ParamClass* pc = env->classDb->deviceClassMap.value(QStringLiteral("L"))->paramClassMap.value("f");
    QVERIFY(pc);
    pc->valueNames.clear();
    pc->hasMinValue = pc->hasMaxValue = true;
    pc->minValue = ulong_typecast_from_float(0.0f);
    pc->maxValue = ulong_typecast_from_float(31.0f);
    pc->step = ulong_typecast_from_float(0.5f);
    TemplateCreator* c = creatorWithRows({QStringLiteral("f")});
    const QModelIndex cell = c->model()->index(0, TemplateCreator::ColValue);
    c->model()->setData(cell, stored, Qt::EditRole);
    c->show();
    c->form()->templateTable->edit(cell);
    auto* spin = c->form()->templateTable->findChild<QDoubleSpinBox*>();
    QVERIFY(spin);
    QCOMPARE(spin->cleanText(), shown);
    QTest::keyClick(spin, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(cell.data(Qt::EditRole).toString(), stored);
    delete c;

    auto* d = new ConfigActionDialog(1);
    d->setPrmValue(pc, stored);
    QCOMPARE(d->prmValue(), stored);
    delete d;
}

// ---------------------------------------------------------------------------------------------
// creator

void TstTemplateGui::roundTrip()
{
    TemplateCreator* c = creatorWithRows({"word", "i", "f", "text"});
    QStandardItemModel* m = c->model();
    QCOMPARE(m->rowCount(), 4);
    m->item(0, TemplateCreator::ColValue)->setText(QStringLiteral("вкл"));
    m->item(1, TemplateCreator::ColValue)->setText(QStringLiteral("-5"));
    m->item(2, TemplateCreator::ColValue)->setText(QStringLiteral("1.25"));
    m->item(3, TemplateCreator::ColValue)->setText(QStringLiteral("Привет-мир"));
    c->form()->typeEdit->setText(QStringLiteral("Тип"));
    c->form()->nameEdit->setText(QStringLiteral("Имя"));
    QSignalSpy created(c, &TemplateCreator::templateCreated);
    c->createTemplate();
    QCOMPARE(created.count(), 1);
    const QString path = QStringLiteral("templates/Тип/Имя.xml");
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    QVERIFY(raw.startsWith("<?xml version=\"1.0\" encoding=\"CP1251\"?>\n<!DOCTYPE TEMPLATE>\n<template>"));
    QVERIFY(raw.contains("\xcf\xf0\xe8\xe2\xe5\xf2")); // "Привет" in CP1251
    QCOMPARE(SaxTemplateParser::isTemplate(path), 1);
    QList<Action*> actions;
    SaxTemplateParser parser;
    QVERIFY(parser.readFile(path, actions));
    QCOMPARE(actions.size(), 4);
    QCOMPARE(actions[0]->param->value, QStringLiteral("1"));
    QCOMPARE(actions[1]->param->value, QStringLiteral("-5"));
    QCOMPARE(actions[2]->param->type, Vexo::FLOAT);
    QCOMPARE(actions[3]->param->value, QStringLiteral("Привет-мир"));
    // A dash inside a value is no destroy marker.
    QCOMPARE(actions[3]->param->execute, int(ParamHelper::Plain));
    qDeleteAll(actions);
    delete c;

    // Values read back from a file keep their text exactly.
    writeFile(
        "templates/x/v.xml",
        "<template><action><device class=\"L\"/><param name=\"word\" type=\"UINT\" value=\"0x10\"/></action>"
        "<action><device class=\"L\"/><param name=\"word\" type=\"UINT\" value=\"4294967295\"/></action>"
        "<action><device class=\"L\"/><param name=\"f\" type=\"FLOAT\" value=\"1.5\"/></action>"
        "<action><device class=\"L\"/><param name=\"word\" type=\"UINT\" value=\"4294967291\"/></action>"
        "<action><device class=\"L\"/></action></template>");
    auto* c2 = new TemplateCreator;
    c2->form()->complexButton->setChecked(true);
    QTreeWidget* types = c2->form()->typeTree;
    types->setCurrentItem(types->findItems("x", Qt::MatchExactly).value(0));
    QCOMPARE(c2->form()->nameTree->topLevelItemCount(), 1);
    c2->form()->nameTree->topLevelItem(0)->setSelected(true);
    c2->addParams();
    QCOMPARE(c2->model()->rowCount(), 4);
    QCOMPARE(c2->model()->item(0, 5)->text(), QStringLiteral("0x10"));
    QCOMPARE(c2->model()->item(1, 5)->text(), QStringLiteral("4294967295"));
    QCOMPARE(c2->model()->item(2, 5)->text(), QStringLiteral("1.5"));
    QCOMPARE(c2->model()->item(3, 5)->text(), QStringLiteral("минус"));
    delete c2;
}

// A param_value condition that names its boards keeps them through the creator: loaded from its
// file, edited in the action dialog and written again; one without them still means every board,
// and a row turned into a device_tag condition leaves them behind.
void TstTemplateGui::conditionBoardsSurviveTheCreator()
{
    writeFile(
        "templates/x/boards.xml",
        "<profile>"
        "<action><device class=\"L\"/><condition type=\"param_value\" name=\"i\" value=\"1\" btag=\"3\"/>"
        "<param name=\"word\" type=\"UINT\" value=\"1\"/></action>"
        "<action><device class=\"L\"/><condition type=\"param_value\" name=\"i\" value=\"2\"/>"
        "<param name=\"word\" type=\"UINT\" value=\"1\"/></action>"
        "<action><device class=\"L\"/><condition type=\"param_value\" name=\"i\" value=\"3\" btag=\"0\"/>"
        "<param name=\"word\" type=\"UINT\" value=\"1\"/></action>"
        "</profile>");
    auto* c = new TemplateCreator;
    c->form()->complexButton->setChecked(true);
    QTreeWidget* types = c->form()->typeTree;
    types->setCurrentItem(types->findItems("x", Qt::MatchExactly).value(0));
    c->form()->nameTree->topLevelItem(0)->setSelected(true);
    c->addParams();
    QCOMPARE(c->model()->rowCount(), 3);

    auto* d = new ConfigActionDialog(1, c);
    QVERIFY(c->fillFieldInActionConfigDialog(d));
    QVERIFY(d->rbParamName->isChecked());
    d->leCondPrmValue->setText(QStringLiteral("7"));
    c->applayChangeInAction(d);
    d->m_iNumAction = 3;
    QVERIFY(c->fillFieldInActionConfigDialog(d));
    d->rbDeviceTag->setChecked(true);
    d->leBaseTag->setText(QStringLiteral("0"));
    d->leTag->setText(QStringLiteral("5"));
    c->applayChangeInAction(d);
    delete d;

    c->form()->typeEdit->setText(QStringLiteral("x"));
    c->form()->nameEdit->setText(QStringLiteral("out"));
    c->createTemplate();
    QList<Action*> actions;
    SaxTemplateParser parser;
    QVERIFY(parser.readFile(QStringLiteral("templates/x/out.xml"), actions));
    QStringList got;
    for (const Action* a : std::as_const(actions))
        got << QStringLiteral("%1 %2=%3 b[%4] t[%5] %6")
                   .arg(a->condition->type)
                   .arg(a->condition->name, a->condition->value, a->condition->btag, a->condition->tag,
                        a->param->value);
    qDeleteAll(actions);
    delete c;
    QCOMPARE(got, (QStringList{"1 i=7 b[3] t[] 1", "1 i=2 b[] t[] 1", "2 = b[0] t[5] 1"}));
}

void TstTemplateGui::refusesEscapingNames_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("dotdot type") << ".."
                                 << "n";
    QTest::newRow("separator in name") << "t"
                                       << "../../evil";
    QTest::newRow("absolute type") << "/tmp"
                                   << "n";
    QTest::newRow("backslash") << "a\\b"
                               << "n";
    QTest::newRow("link type") << "link"
                               << "n";
}

void TstTemplateGui::refusesEscapingNames()
{
    QFETCH(QString, type);
    QFETCH(QString, name);
    QDir().mkpath("templates");
    QDir().mkpath("outside");
    QFile::link(QDir::current().absoluteFilePath("outside"), "templates/link");
    TemplateCreator* c = creatorWithRows({"word"});
    c->form()->typeEdit->setText(type);
    c->form()->nameEdit->setText(name);
    QSignalSpy created(c, &TemplateCreator::templateCreated);
    c->createTemplate();
    QCOMPARE(created.count(), 0);
    QCOMPARE(prompt.warnings.size(), 1);
    QVERIFY(QDir("outside").isEmpty());
    QVERIFY(!QFile::exists("evil.xml") && !QFile::exists("/tmp/n.xml"));
    delete c;
}

void TstTemplateGui::deleteTypeKeepsOutside()
{
    writeFile("outside/keep.txt", "x");
    writeFile("templates/t/a.xml", "<template/>");
    QFile::link(QDir::current().absoluteFilePath("outside"), "templates/t/sub");
    QFile::link(QDir::current().absoluteFilePath("outside"), "templates/link");
    auto* c = new TemplateCreator;
    c->form()->typeEdit->setText("link");
    c->deleteTemplateType();
    QVERIFY(QFile::exists("outside/keep.txt"));
    QCOMPARE(prompt.warnings.size(), 1);
    c->form()->typeEdit->setText("t");
    QVERIFY(c->form()->deleteTemplateType->isEnabled());
    prompt.answer = false;
    c->deleteTemplateType();
    QVERIFY(QFile::exists("templates/t/a.xml"));
    prompt.answer = true;
    c->deleteTemplateType();
    QVERIFY(!QFileInfo::exists("templates/t"));
    QVERIFY(QFile::exists("outside/keep.txt"));
    c->deleteAllFiles(QDir::current().absoluteFilePath("outside"));
    QVERIFY(QFile::exists("outside/keep.txt"));
    delete c;
}

void TstTemplateGui::unwritableFileReported()
{
    QDir().mkpath("templates/t/n.xml"); // a folder where the file should go
    TemplateCreator* c = creatorWithRows({"word"});
    c->form()->typeEdit->setText("t");
    c->form()->nameEdit->setText("n");
    QSignalSpy created(c, &TemplateCreator::templateCreated);
    c->createTemplate();
    QCOMPARE(created.count(), 0);
    QCOMPARE(prompt.warnings.size(), 1);
    QVERIFY(!env->log->errors.isEmpty());
    delete c;
}

void TstTemplateGui::createAsksBeforeReplacing_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("written");
    QTest::newRow("new name asks nothing") << false << false << true;
    QTest::newRow("replace confirmed") << true << true << true;
    QTest::newRow("replace cancelled") << true << false << false;
}

void TstTemplateGui::createAsksBeforeReplacing()
{
    QFETCH(bool, exists);
    QFETCH(bool, answer);
    QFETCH(bool, written);
    const QByteArray before = "<template/>\n";
    if (exists)
        writeFile("templates/t/n.xml", before);
    TemplateCreator* c = creatorWithRows({"word"});
    c->form()->typeEdit->setText("t");
    c->form()->nameEdit->setText("n");
    prompt.answer = answer;
    QSignalSpy created(c, &TemplateCreator::templateCreated);
    c->form()->createButton->click();
    QCOMPARE(prompt.questions.size(), exists ? 1 : 0);
    if (exists)
        QVERIFY(prompt.questions.first().contains("'n'") && prompt.questions.first().contains("'t'"));
    QCOMPARE(created.count(), written ? 1 : 0);
    QFile f("templates/t/n.xml");
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray after = f.readAll();
    QCOMPARE(after == before, !written);
    QVERIFY(written ? after.contains("name=\"word\"") : true);
    delete c;
}

void TstTemplateGui::createRefusesWhatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why"); // how the message ends
    QTest::newRow("fifo") << "fifo"
                          << ": Это именованный канал (FIFO), а не обычный файл.";
    QTest::newRow("folder") << "folder"
                            << ": Это папка, а не обычный файл.";
    // A regular file where the type's folder should be: no user can write there, root neither.
    QTest::newRow("unwritable folder") << "unwritable folder" << QString();
}

// A template name whose file is a FIFO or a folder is refused at the click, without the question
// about replacing it, in one message naming the file; what stands there stays, and so do the
// rows: under another name the same rows are written.
void TstTemplateGui::createRefusesWhatIsNoFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    const QString file = TemplateFiles::templatePath(QStringLiteral("t"), QStringLiteral("n"));
    QVERIFY(QDir().mkpath("templates"));
    QVERIFY(testfiles::placeInTheWay(kind, file));
    TemplateCreator* c = creatorWithRows({"word"});
    QCOMPARE(c->model()->rowCount(), 1);
    QTest::keyClicks(c->form()->typeEdit, QStringLiteral("t"));
    QTest::keyClicks(c->form()->nameEdit, QStringLiteral("n"));
    QSignalSpy created(c, &TemplateCreator::templateCreated);
    c->form()->createButton->click();
    QCOMPARE(created.count(), 0);
    QVERIFY(prompt.questions.isEmpty());
    QCOMPARE(prompt.warnings.size(), 1);
    const QString said = prompt.warnings.first();
    QVERIFY2(said.startsWith("Не удается записать файл " + file + ":"), qPrintable(said));
    if (!why.isEmpty())
        QCOMPARE(said, "Не удается записать файл " + file + why);
    QCOMPARE(env->log->errors.filter(file), QStringList{said});
    QVERIFY(testfiles::stillInTheWay(kind, file));
    QCOMPARE(c->model()->rowCount(), 1);

    c->form()->nameEdit->clear();
    QTest::keyClicks(c->form()->nameEdit, QStringLiteral("m"));
    c->form()->typeEdit->clear();
    QTest::keyClicks(c->form()->typeEdit, QStringLiteral("u"));
    c->form()->createButton->click();
    QCOMPARE(created.count(), 1);
    QFile f(TemplateFiles::templatePath(QStringLiteral("u"), QStringLiteral("m")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().contains("name=\"word\""));
    delete c;
}

// ---------------------------------------------------------------------------------------------
// manager

void TstTemplateGui::applyTemplateWrites()
{
    writeFile("templates/t/a.xml", "<template><action><device class=\"L\"/><param name=\"word\" "
                                   "type=\"UINT\" value=\"7\"/></action></template>");
    Engine* e = env->engine(1);
    Device* d = AutomationEnv::add(e->deviceDb(), "L", 1, 0);
    QVERIFY(d);
    TemplateManager m;
    QCOMPARE(m.fileKind(), 1);
    m.form()->nodeTree->setCurrentItem(m.form()->nodeTree->topLevelItem(0));
    QCOMPARE(m.form()->deviceTree->topLevelItemCount(), 1);
    m.form()->deviceTree->topLevelItem(0)->setSelected(true);
    m.form()->addCopyButton->click();
    m.form()->addCopyButton->click(); // the same device twice
    QCOMPARE(m.form()->copyDeviceTree->topLevelItemCount(), 2);
    m.form()->applyButton->click();
    QCOMPARE(AutomationEnv::writes(e->deviceDb(), d->getName()), QStringList({"word=7", "word=7"}));
    for (int i = 0; i < 2; ++i)
        QCOMPARE(m.form()->copyDeviceTree->topLevelItem(i)->data(2, Qt::UserRole).toString(),
                 QStringLiteral(":/images/images/ok.png"));
    QVERIFY(m.form()->applyButton->isEnabled());
    // The engine goes: its rows stay and fail.
    env->box->deleteEngine(1);
    QCOMPARE(m.form()->nodeTree->topLevelItemCount(), 0);
    m.form()->applyButton->click();
    QCOMPARE(m.form()->copyDeviceTree->topLevelItem(0)->data(2, Qt::UserRole).toString(),
             QStringLiteral(":/images/images/false.png"));
}

// Selecting a linked template or type would be refused: neither is offered, in the manager or
// the creator.
void TstTemplateGui::linkedTemplatesLeftOut()
{
    const QByteArray body = "<template><action><device class=\"L\"/><param name=\"word\" type=\"UINT\" "
                            "value=\"7\"/></action></template>";
    writeFile("templates/t/a.xml", body);
    writeFile("outside/b.xml", body);
    QVERIFY(QFile::link(QDir::current().absoluteFilePath("outside/b.xml"), "templates/t/b.xml"));
    QVERIFY(QFile::link(QDir::current().absoluteFilePath("outside"), "templates/lt"));
    TemplateManager m;
    QStringList types, names;
    for (int i = 0; i < m.form()->templateTypeComboBox->count(); ++i)
        types << m.form()->templateTypeComboBox->itemText(i);
    m.form()->templateTypeComboBox->setCurrentText("t");
    for (int i = 0; i < m.form()->templateNameComboBox->count(); ++i)
        names << m.form()->templateNameComboBox->itemText(i);
    QCOMPARE(types, QStringList{"t"});
    QCOMPARE(names, QStringList{"a"});
    QCOMPARE(m.fileKind(), 1);

    TemplateCreator c;
    QStringList typeRows, nameRows;
    for (int i = 0; i < c.form()->typeTree->topLevelItemCount(); ++i)
        typeRows << c.form()->typeTree->topLevelItem(i)->text(0);
    c.form()->typeTree->setCurrentItem(c.form()->typeTree->topLevelItem(0));
    c.templTypeChanget(c.form()->typeTree->topLevelItem(0));
    for (int i = 0; i < c.form()->nameTree->topLevelItemCount(); ++i)
        nameRows << c.form()->nameTree->topLevelItem(i)->text(0);
    QCOMPARE(typeRows, QStringList{"t"});
    QCOMPARE(nameRows, QStringList{"a"});
}

void TstTemplateGui::profileReportsPerHost()
{
    writeFile("templates/p/a.xml",
              "<profile><action><device class=\"L\"/><condition type=\"param_value\" name=\"i\" value=\"1\"/>"
              "<param name=\"word\" type=\"UINT\" value=\"9\"/></action></profile>");
    Engine* e1 = env->engine(1);
    Engine* e2 = env->engine(2);
    QVERIFY(env->engine(3)); // the third host, which disappears before it answers
    AutomationEnv::add(e1->deviceDb(), "L", 1, 0);
    AutomationEnv::add(e2->deviceDb(), "L", 1, 0);
    TemplateManager m;
    QCOMPARE(m.fileKind(), 2);
    for (int i = 0; i < 3; ++i) {
        m.form()->nodeTree->setCurrentItem(m.form()->nodeTree->topLevelItem(i));
        QCOMPARE(m.form()->deviceTree->topLevelItemCount(), 1);
        m.form()->deviceTree->topLevelItem(0)->setSelected(true);
        m.form()->addCopyButton->click();
    }
    m.form()->applyButton->click();
    QVERIFY(!m.form()->applyButton->isEnabled());
    auto* box = m.findChild<ActionBox*>();
    QVERIFY(box);
    // Host 1 answers the read; host 2 stays silent and times out; host 3 disappears.
    AutomationEnv::arrive(e1->deviceDb(), "L_0001", "i", 1);
    QCOMPARE(AutomationEnv::writes(e1->deviceDb(), "L_0001").last(), QStringLiteral("word=9"));
    AutomationEnv::send(e1); // host 1 is done once its write has left
    env->box->deleteEngine(3);
    QVERIFY(box->isWaiting());
    box->timeout();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTreeWidget* t = m.form()->copyDeviceTree;
    QCOMPARE(t->topLevelItem(0)->data(2, Qt::UserRole).toString(), QStringLiteral(":/images/images/ok.png"));
    QCOMPARE(t->topLevelItem(1)->data(2, Qt::UserRole).toString(),
             QStringLiteral(":/images/images/false.png"));
    QCOMPARE(t->topLevelItem(2)->data(2, Qt::UserRole).toString(),
             QStringLiteral(":/images/images/false.png"));
    QVERIFY(m.form()->applyButton->isEnabled());
}

void TstTemplateGui::viewActionWithoutParam()
{
    writeFile(
        "templates/t/a.xml",
        "<template><action><device class=\"L\"/></action><action/>"
        "<action><device class=\"L\"/><param name=\"word\" type=\"UINT\" value=\"1\"/></action></template>");
    TemplateManager m;
    int rows = -1;
    QString value;
    prompt.onDialog = [&](QDialog* d) {
        auto* view = d->findChild<QTableView*>();
        rows = view->model()->rowCount();
        value = view->model()->index(2, 5).data().toString();
        return 0;
    };
    m.viewTemplate();
    QCOMPARE(rows, 3);
    QCOMPARE(value, QStringLiteral("вкл"));
}

namespace
{
QStringList g_warnings;
void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        g_warnings << text;
}
} // namespace

void TstTemplateGui::refreshWarnsNothing()
{
    writeFile("templates/a/x.xml", "<template/>");
    writeFile("templates/b/y.xml", "<template/>");
    TemplateManager m;
    TemplateCreator* c = creatorWithRows({"word"});
    connect(c, &TemplateCreator::templateCreated, &m, &TemplateManager::updateTemplateList);
    c->form()->typeEdit->setText("b");
    c->form()->nameEdit->setText("z");
    g_warnings.clear();
    QtMessageHandler old = qInstallMessageHandler(keepWarnings);
    c->form()->createButton->click();
    m.updateTemplateList();
    qInstallMessageHandler(old);
    QCOMPARE(g_warnings.filter("Cannot find"), QStringList());
    QCOMPARE(m.form()->templateTypeComboBox->currentText(), QStringLiteral("a"));
    QCOMPARE(m.form()->templateNameComboBox->currentText(), QStringLiteral("x"));
    delete c;
}

QTEST_MAIN(TstTemplateGui)
#include "tst_templategui.moc"
