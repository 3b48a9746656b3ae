#include "kcolorbutton.h"
#include "qled.h"

#include <QImage>
#include <QtTest>

class tst_LedWidgets : public QObject
{
    Q_OBJECT

private slots:
    void ledStartsRedAndPaintsItsColour()
    {
        kit::QLed led(7);
        QCOMPARE(led.number(), 7);
        QCOMPARE(led.color(), QColor(Qt::red));
        QVERIFY(!led.value());
        led.resize(15, 15);
        QImage img(led.size(), QImage::Format_RGB32);
        img.fill(Qt::black);
        led.render(&img);
        QCOMPARE(QColor(img.pixel(7, 7)), QColor(Qt::red));
        led.setColor(Qt::gray);
        img.fill(Qt::black);
        led.render(&img);
        QCOMPARE(QColor(img.pixel(7, 7)), QColor(Qt::gray));
        led.setValue(true);
        QVERIFY(led.value());
    }

    void ledClick_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("reported");
        QTest::newRow("left") << int(Qt::LeftButton) << int(Qt::NoModifier) << true;
        QTest::newRow("ctrl-left") << int(Qt::LeftButton) << int(Qt::ControlModifier) << false;
        QTest::newRow("right") << int(Qt::RightButton) << int(Qt::NoModifier) << false;
    }

    void ledClick()
    {
        QFETCH(int, button);
        QFETCH(int, modifiers);
        QFETCH(bool, reported);
        kit::QLed led(12);
        led.resize(15, 15);
        led.show();
        QSignalSpy spy(&led, &kit::QLed::linkClicked);
        QTest::mouseClick(&led, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), QPoint(7, 7));
        QCOMPARE(spy.count(), reported ? 1 : 0);
        if (reported)
            QCOMPARE(spy.at(0).at(0).toInt(), 12);
    }

    void colorButton()
    {
        kit::KColorButton button{QColor(Qt::blue), QColor(Qt::darkGray)};
        QCOMPARE(button.color(), QColor(Qt::blue));
        QCOMPARE(button.defaultColor(), QColor(Qt::darkGray));
        QVERIFY(button.hasDefaultColor());
        button.resize(60, 24);
        QImage img(button.size(), QImage::Format_RGB32);
        button.render(&img);
        QCOMPARE(QColor(img.pixel(30, 12)), QColor(Qt::blue));
        button.setColor(Qt::green);
        QCOMPARE(button.color(), QColor(Qt::green));
        button.render(&img);
        QCOMPARE(QColor(img.pixel(30, 12)), QColor(Qt::green));
        QSignalSpy clicked(&button, &QPushButton::clicked);
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
    }
};

QTEST_MAIN(tst_LedWidgets)
#include "tst_ledwidgets.moc"
