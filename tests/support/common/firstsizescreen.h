#pragma once

// A test program on an offscreen screen of 1600 x 1000 pixels at 96 dpi, where a window's first
// size is 1066 x 666, as on the screens the pages are read on. Use VEXO_FIRST_SIZE_MAIN(Class)
// in place of QTEST_MAIN.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

inline void useFirstSizeScreen()
{
    const QString path = QDir::temp().filePath(
        QStringLiteral("vexo_first_size_screen_%1.json").arg(QCoreApplication::applicationPid()));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("{\"screens\": [{\"name\": \"first\", \"x\": 0, \"y\": 0, \"width\": 1600, \"height\": 1000, "
                   "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
}

#define VEXO_FIRST_SIZE_MAIN(TestObject)                                                                   \
    int main(int argc, char** argv)                                                                        \
    {                                                                                                      \
        useFirstSizeScreen();                                                                              \
        QApplication app(argc, argv);                                                                      \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                           \
        TestObject tc;                                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                         \
        return QTest::qExec(&tc, argc, argv);                                                              \
    }
