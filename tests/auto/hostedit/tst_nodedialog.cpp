#include "deviceboxdialog.h"
#include "hosteditenv.h"
#include "hostgraph.h"
#include "nodeattr.h"
#include "nodedialog.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestNodeDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void okFollowsNameAndHost_data();
    void okFollowsNameAndHost();
    void newHostRowsFollowType();
    void existingHostKeepsItsValues();
    void secretsAreMasked();
    void portIsChecked_data();
    void portIsChecked();
    void boxDialogListsFiles();
    void boxDialogWithoutDirectory();

private:
    QTemporaryDir m_settings;
    HostEditEnv m_env;
};

void TestNodeDialog::initTestCase()
{
    QVERIFY(HostEditEnv::isolateSettings(m_settings));
    QVERIFY(m_env.setUp());
}

void TestNodeDialog::cleanupTestCase()
{
    m_env.tearDown();
}

void TestNodeDialog::okFollowsNameAndHost_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("both") << "n"
                          << "10.0.0.1" << true;
    QTest::newRow("no name") << ""
                             << "10.0.0.1" << false;
    QTest::newRow("blank name") << "   "
                                << "10.0.0.1" << false;
    QTest::newRow("blank host") << "n"
                                << " \t" << false;
    QTest::newRow("padded") << " n "
                            << " h " << true;
}

void TestNodeDialog::okFollowsNameAndHost()
{
    QFETCH(QString, name);
    QFETCH(QString, host);
    QFETCH(bool, enabled);
    NodeDialog dialog(nullptr);
    QVERIFY(!dialog.okButton->isEnabled());
    dialog.setName(name);
    dialog.setHostName(host);
    QCOMPARE(dialog.okButton->isEnabled(), enabled);
    dialog.setHostName(QString());
    QVERIFY(!dialog.okButton->isEnabled());
}

void TestNodeDialog::newHostRowsFollowType()
{
    NodeDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Node Attributes"));
    QCOMPARE(dialog.typeComboBox->itemText(0), QStringLiteral("brix7"));
    QCOMPARE(dialog.typeComboBox->itemText(dialog.typeComboBox->count() - 1), QStringLiteral("none"));
    QVERIFY(dialog.portLineEdit->isHidden());
    QCOMPARE(dialog.port(), QStringLiteral("3999"));
    const QList<QPair<QString, QString>> rows = dialog.protocolValues();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0), qMakePair(QStringLiteral("community"), QStringLiteral("public")));
    QCOMPARE(rows.at(1), qMakePair(QStringLiteral("mode"), QStringLiteral("fast")));

    // A type whose protocol is not loaded: no rows, port 0.
    dialog.setType(QStringLiteral("ghost"));
    QVERIFY(dialog.protocolValues().isEmpty());
    QCOMPARE(dialog.port(), QStringLiteral("0"));
    dialog.setType(QStringLiteral("no such type"));
    QCOMPARE(dialog.type(), QStringLiteral("brix7"));
    QCOMPARE(dialog.protocolValues().size(), 2);
    QCOMPARE(dialog.findChildren<QLineEdit*>().size(), 3 + 2); // old rows are gone
}

void TestNodeDialog::existingHostKeepsItsValues()
{
    NodeAttr* node =
        m_env.graph->createNodeAttr(-1, QStringLiteral("brix7"), QStringLiteral("testproto"),
                                    QStringLiteral("10.9.9.9"), 4100, 0, QStringLiteral("alpha"));
    QVERIFY(node);
    node->setCustomVarValue(QStringLiteral("mode"), QStringLiteral("slow"));
    node->setCustomVarValue(QStringLiteral("community"), QString());
    node->setDescription(QStringLiteral("rack 3"));
    NodeDialog dialog(node);
    QCOMPARE(dialog.name(), QStringLiteral("alpha"));
    QCOMPARE(dialog.hostName(), QStringLiteral("10.9.9.9"));
    QCOMPARE(dialog.port(), QStringLiteral("4100"));
    QCOMPARE(dialog.description(), QStringLiteral("rack 3"));
    QVERIFY(dialog.okButton->isEnabled());
    // At opening the host's own values, also an empty one.
    QCOMPARE(dialog.protocolValues().at(0).second, QString());
    QCOMPARE(dialog.protocolValues().at(1).second, QStringLiteral("slow"));
    // Another type: defaults where the host's value is empty, its own value otherwise, default port.
    dialog.setType(QStringLiteral("lab"));
    QCOMPARE(dialog.protocolValues().at(0).second, QStringLiteral("public"));
    QCOMPARE(dialog.protocolValues().at(1).second, QStringLiteral("slow"));
    QCOMPARE(dialog.port(), QStringLiteral("3999"));
    QVERIFY(m_env.graph->deleteHost(node->key()));
}

void TestNodeDialog::secretsAreMasked()
{
    QVERIFY(NodeDialog::isSecretVariable(QStringLiteral("read community")));
    QVERIFY(NodeDialog::isSecretVariable(QStringLiteral("Service Password")));
    QVERIFY(!NodeDialog::isSecretVariable(QStringLiteral("mode")));
    NodeDialog dialog(nullptr);
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        QLabel* label = nullptr;
        for (QLabel* l : dialog.findChildren<QLabel*>()) {
            if (l->buddy() == edit)
                label = l;
        }
        QVERIFY(label);
        const bool secret = label->text() == QLatin1String("community");
        QCOMPARE(edit->echoMode(), secret ? QLineEdit::Password : QLineEdit::Normal);
        if (secret)
            QCOMPARE(edit->text(), QStringLiteral("public")); // masked, not lost
    }
}

void TestNodeDialog::portIsChecked_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("max") << "65535" << true;
    QTest::newRow("too big") << "65536" << false;
    QTest::newRow("wraps") << "70000" << false;
    QTest::newRow("negative") << "-1" << false;
    QTest::newRow("text") << "abc" << false;
    QTest::newRow("hex") << "0x10" << false;
}

void TestNodeDialog::portIsChecked()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    RecordingPrompt prompt;
    NodeDialog dialog(nullptr);
    dialog.setPrompt(&prompt);
    dialog.setName(QStringLiteral("n"));
    dialog.setHostName(QStringLiteral("h"));
    dialog.setPort(text);
    dialog.accept();
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    if (accepted) {
        QVERIFY(prompt.warnings.isEmpty());
    } else {
        QCOMPARE(prompt.warnings,
                 QStringList() << "Incorrect port number.\nThe port must be a number from 0 to 65535.");
        QCOMPARE(prompt.titles, QStringList() << "Warning");
    }
}

void TestNodeDialog::boxDialogListsFiles()
{
    const QString dir = m_env.boxes.path();
    QVERIFY(writeFile(dir + "/b.xml", "<boxeslist/>"));
    QVERIFY(writeFile(dir + "/a.txt", "x"));
    QVERIFY(writeFile(dir + "/.hidden.xml", "x"));
    QVERIFY(QDir(dir).mkpath("sub"));
    DeviceBoxDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit DeviceBox Attributes"));
    QCOMPARE(dialog.fileComboBox->count(), 2);
    QCOMPARE(dialog.fileComboBox->itemText(0), QStringLiteral("a.txt"));
    QCOMPARE(dialog.fileComboBox->itemText(1), QStringLiteral("b.xml"));
    QVERIFY(!dialog.isMergeNode() && !dialog.isAutoCreateNode());
    dialog.setFileName("b.xml");
    QCOMPARE(dialog.getFileName(), QStringLiteral("b.xml"));
    dialog.setFileName("B.XML");
    QCOMPARE(dialog.getFileName(), QStringLiteral("a.txt"));
    dialog.setName(" x ");
    QCOMPARE(dialog.getName(), QStringLiteral(" x "));
    QFile::remove(dir + "/b.xml");
    QFile::remove(dir + "/a.txt");
    QFile::remove(dir + "/.hidden.xml");
    QDir(dir).rmdir("sub");
}

void TestNodeDialog::boxDialogWithoutDirectory()
{
    const QString saved = share::xmlDevBoardPath;
    share::xmlDevBoardPath = m_env.boxes.path() + "/missing";
    QTest::ignoreMessage(QtWarningMsg,
                         "[AddDeviceBoxDialog::setupDialog] : Cannot find the xml_devicebox directory");
    DeviceBoxDialog dialog;
    QCOMPARE(dialog.fileComboBox->count(), 0);
    QCOMPARE(dialog.getFileName(), QString());
    share::xmlDevBoardPath = saved;
}

QTEST_MAIN(TestNodeDialog)
#include "tst_nodedialog.moc"
