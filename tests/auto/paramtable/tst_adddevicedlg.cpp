// The add-device dialog: number checks, palettes, messages and the accepted record.

#include "paramtablefixture.h"

#include "adddevicedata.h"
#include "adddevicedlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

class TstAddDeviceDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void refusals_data();
    void refusals();
    void typingRestoresPalette();
    void acceptedDeviceReachesTable();

private:
    // Closes the next message box and remembers its text.
    void catchMessage()
    {
        m_message.clear();
        QTimer::singleShot(0, this, [this]() {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                m_message = box->text();
                box->accept();
            }
        });
    }
    TableEnv* m_env = nullptr;
    DeviceDb* m_db = nullptr;
    QString m_message;
};

void TstAddDeviceDlg::init()
{
    m_env = new TableEnv;
    m_db = m_env->addEngine(1)->deviceDb();
    m_db->addDevice("L", 5, 6, -1, Vexo::PROTOCOL_NATIVE, QString());
}

void TstAddDeviceDlg::cleanup()
{
    delete m_env;
}

void TstAddDeviceDlg::refusals_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("tagMarked");
    QTest::addColumn<bool>("baseMarked");
    QTest::addColumn<QString>("message");
    QTest::newRow("tag 256") << "256"
                             << "0" << true << false << "Tag must be in range [0..255]";
    QTest::newRow("tag letters") << "ab"
                                 << "0" << true << false << "";
    QTest::newRow("tag empty") << ""
                               << "0" << true << false << "";
    QTest::newRow("base -1") << "0"
                             << "-1" << false << true << "Base Tag must be in range [0..255]";
    QTest::newRow("neither number") << "x"
                                    << "y" << true << false << "";
    QTest::newRow("tag 300 base nan") << "300"
                                      << "y" << false << true << "";
    QTest::newRow("existing") << "5"
                              << "6" << false << false << "Device already exists";
}

void TstAddDeviceDlg::refusals()
{
    QFETCH(QString, tag);
    QFETCH(QString, base);
    QFETCH(bool, tagMarked);
    QFETCH(bool, baseMarked);
    QFETCH(QString, message);
    m_message.clear();
    AddDeviceData data;
    data.pDeviceDb = m_db;
    AddDeviceDlg dlg;
    dlg.setData(&data);
    QCOMPARE(dlg.classCombo()->itemText(0), QString("SERVICE"));
    dlg.classCombo()->setCurrentText("L");
    dlg.tagEdit()->setText(tag);
    dlg.baseTagEdit()->setText(base);
    if (!message.isEmpty())
        catchMessage();
    dlg.slotOkClicked();
    QCOMPARE(m_message, message);
    const QColor err(Qt::darkYellow);
    QCOMPARE(dlg.tagEdit()->palette().color(QPalette::Base) == err, tagMarked);
    QCOMPARE(dlg.baseTagEdit()->palette().color(QPalette::Base) == err, baseMarked);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(data.sClassName.isEmpty());
}

void TstAddDeviceDlg::typingRestoresPalette()
{
    AddDeviceDlg dlg;
    AddDeviceData data;
    data.pDeviceDb = m_db;
    dlg.setData(&data);
    dlg.tagEdit()->setText("zz");
    dlg.slotOkClicked();
    QCOMPARE(dlg.tagEdit()->palette().color(QPalette::Base), QColor(Qt::darkYellow));
    dlg.tagEdit()->setText("1");
    QCOMPARE(dlg.tagEdit()->palette().color(QPalette::Base), dlg.normalPalette().color(QPalette::Base));
}

void TstAddDeviceDlg::acceptedDeviceReachesTable()
{
    m_env->openPage();
    AddDeviceData data;
    data.pDeviceDb = m_db;
    AddDeviceDlg dlg;
    dlg.setData(&data);
    dlg.classCombo()->setCurrentText("L");
    dlg.tagEdit()->setText("1");
    dlg.baseTagEdit()->setText("2");
    dlg.slotOkClicked();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(data.sClassName, QString("L"));
    QCOMPARE(data.iTag, 1);
    QCOMPARE(data.iBaseTag, 2);
    // what the table does with an accepted dialog
    m_db->addDevice(data.sClassName, data.iTag, data.iBaseTag, -1, Vexo::ProtocolType(1), QString());
    QVERIFY(m_env->row("L_0201", "u"));
}

QTEST_MAIN(TstAddDeviceDlg)
#include "tst_adddevicedlg.moc"
