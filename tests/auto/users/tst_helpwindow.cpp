#include "helpbrowser.h"
#include "helpwindow.h"

#include <QFile>
#include <QHelpEngineCore>
#include <QLockFile>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The help viewer over the collection that the build generates into bin/doc.
class tst_HelpWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void showsStartPage();
    void followsLinksAndGoesHome();
    void resourcesComeOnlyFromTheCollection_data();
    void resourcesComeOnlyFromTheCollection();
    void svgTestIgnoresCase();
    void svgImagesAreRendered_data();
    void svgImagesAreRendered();
    void closeEmitsSignal();

private:
    QPushButton* pushButton(HelpWindow& window, const QString& text);

    QTemporaryDir m_doc;
    QHelpEngineCore* m_engine = nullptr;
};

void tst_HelpWindow::initTestCase()
{
    const QString built = QStringLiteral(VEXO_BIN_DIR "/doc");
    QVERIFY2(QFile::exists(built + QStringLiteral("/vexo_help_collection.qhc")),
             "help collection not generated");
    // A copy, so the engine's writes never touch the build's collection.
    // Copied while no other start registers in it.
    QLockFile busy(built + QStringLiteral("/vexo_help_collection.qhc.lock"));
    QVERIFY(busy.lock());
    for (const char* name : {"vexo_help_collection.qhc", "vexo-client-doc.qch"})
        QVERIFY(
            QFile::copy(built + QLatin1Char('/') + QLatin1String(name), m_doc.filePath(QLatin1String(name))));
    busy.unlock();
    m_engine = new QHelpEngineCore(m_doc.filePath(QStringLiteral("vexo_help_collection.qhc")), this);
    QVERIFY(m_engine->setupData());
    const QString qch = m_doc.filePath(QStringLiteral("vexo-client-doc.qch"));
    const QString ns = QHelpEngineCore::namespaceName(qch);
    QVERIFY(!ns.isEmpty());
    m_engine->unregisterDocumentation(ns);
    QVERIFY(m_engine->registerDocumentation(qch));
}

void tst_HelpWindow::cleanupTestCase()
{
    delete m_engine;
    m_engine = nullptr;
}

QPushButton* tst_HelpWindow::pushButton(HelpWindow& window, const QString& text)
{
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

void tst_HelpWindow::showsStartPage()
{
    HelpWindow window(m_engine, nullptr);
    QCOMPARE(window.windowTitle(), QStringLiteral("Help Window"));
    const QUrl start = window.browser()->source();
    QCOMPARE(start.scheme(), QStringLiteral("qthelp"));
    QVERIFY(start.path().endsWith(QLatin1String("/index.html")));
    QVERIFY(!m_engine->fileData(start).isEmpty());
    QVERIFY2(window.browser()->toPlainText().contains(QLatin1String("configures and watches")),
             qPrintable(window.browser()->toPlainText()));
}

void tst_HelpWindow::followsLinksAndGoesHome()
{
    HelpWindow window(m_engine, nullptr);
    HelpBrowser* browser = window.browser();
    const QUrl start = browser->source();
    QPushButton* back = pushButton(window, QStringLiteral("<<"));
    QPushButton* home = pushButton(window, QStringLiteral("Home"));
    QPushButton* forward = pushButton(window, QStringLiteral(">>"));
    QVERIFY(back && home && forward);

    const QUrl alarms = start.resolved(QUrl(QStringLiteral("alarms/index.html")));
    const QUrl los = start.resolved(QUrl(QStringLiteral("alarms/los.html")));
    window.setSource(alarms.toString());
    window.setSource(los.toString());
    QCOMPARE(browser->source(), los);
    QVERIFY(browser->toPlainText().contains(QLatin1String("signal"), Qt::CaseInsensitive));
    QVERIFY(back->isEnabled());

    QTest::mouseClick(home, Qt::LeftButton);
    QCOMPARE(browser->source(), start);
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(browser->source(), los);
    QVERIFY(forward->isEnabled());
    QTest::mouseClick(forward, Qt::LeftButton);
    QCOMPARE(browser->source(), start);
}

void tst_HelpWindow::resourcesComeOnlyFromTheCollection_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("found");
    QTest::newRow("page") << int(QTextDocument::HtmlResource) << QStringLiteral("alarms/los.html") << true;
    QTest::newRow("missing page") << int(QTextDocument::HtmlResource) << QStringLiteral("nothing.html")
                                  << false;
    QTest::newRow("local file")
        << int(QTextDocument::HtmlResource)
        << QUrl::fromLocalFile(QStringLiteral(FIXTURE_DIR "/CMakeLists.txt")).toString() << false;
    QTest::newRow("user resource") << int(QTextDocument::UserResource) << QStringLiteral("alarms/los.html")
                                   << false;
}

void tst_HelpWindow::resourcesComeOnlyFromTheCollection()
{
    QFETCH(int, type);
    QFETCH(QString, url);
    QFETCH(bool, found);
    HelpBrowser browser(m_engine, nullptr);
    const QUrl name = QUrl(url).isRelative() ? browser.source().resolved(QUrl(url)) : QUrl(url);
    const QVariant data = browser.loadResource(type, name);
    QCOMPARE(data.typeId(), QMetaType::QByteArray);
    QCOMPARE(!data.toByteArray().isEmpty(), found);
}

void tst_HelpWindow::svgTestIgnoresCase()
{
    // An image name the collection does not hold stays raw (empty) bytes, in any letter case.
    HelpBrowser browser(m_engine, nullptr);
    for (const char* name : {"missing.svg", "missing.SVG"}) {
        const QVariant data = browser.loadResource(QTextDocument::ImageResource,
                                                   browser.source().resolved(QUrl(QLatin1String(name))));
        QCOMPARE(data.typeId(), QMetaType::QByteArray);
        QVERIFY(data.toByteArray().isEmpty());
    }
}

void tst_HelpWindow::svgImagesAreRendered_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("image");
    QTest::newRow("svg") << QStringLiteral("pic.svg") << true;
    QTest::newRow("SVG in capitals") << QStringLiteral("upper.SVG") << true;
    QTest::newRow("not renderable: raw bytes") << QStringLiteral("broken.svg") << false;
}

void tst_HelpWindow::svgImagesAreRendered()
{
#ifndef SVG_DOC_DIR
    QSKIP("the SVG test collection is not built");
#else
    QFETCH(QString, name);
    QFETCH(bool, image);
    QTemporaryDir dir;
    for (const char* file : {"svgtest.qhc", "svgtest.qch"})
        QVERIFY(QFile::copy(QStringLiteral(SVG_DOC_DIR "/") + QLatin1String(file),
                            dir.filePath(QLatin1String(file))));
    QHelpEngineCore engine(dir.filePath(QStringLiteral("svgtest.qhc")));
    QVERIFY(engine.setupData());
    const QString qch = dir.filePath(QStringLiteral("svgtest.qch"));
    engine.unregisterDocumentation(QHelpEngineCore::namespaceName(qch));
    QVERIFY(engine.registerDocumentation(qch));

    HelpBrowser browser(&engine, nullptr);
    QCOMPARE(browser.source(), QUrl(QStringLiteral("qthelp://test.users.svgdoc/doc/index.html")));
    const QVariant data =
        browser.loadResource(QTextDocument::ImageResource, browser.source().resolved(QUrl(name)));
    if (image) {
        QCOMPARE(data.typeId(), QMetaType::QImage);
        QCOMPARE(data.value<QImage>().size(), QSize(20, 10));
    } else {
        QCOMPARE(data.typeId(), QMetaType::QByteArray);
        QCOMPARE(data.toByteArray(), QByteArray("this is not an svg picture\n"));
    }
#endif
}

void tst_HelpWindow::closeEmitsSignal()
{
    HelpWindow window(m_engine, nullptr);
    window.show();
    QSignalSpy closed(&window, &HelpWindow::signalWindowClosed);
    QVERIFY(window.close());
    QCOMPARE(closed.count(), 1);
}

QTEST_MAIN(tst_HelpWindow)
#include "tst_helpwindow.moc"
