#pragma once

#include <QTextBrowser>
#include <QUrl>

class QHelpEngineCore;

// A rich-text browser that reads every page, style sheet and image from the help collection
// (SVG images rendered here) and nothing from anywhere else.
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    // The same over a given help engine (the application's when null).
    HelpBrowser(QHelpEngineCore* engine, QWidget* parent);

    QVariant loadResource(int type, const QUrl& name) override;

    // "qthelp://<namespace>/doc/..." of the client's documentation in `engine`.
    static QUrl startPage(const QHelpEngineCore* engine);

private:
    QHelpEngineCore* m_pEngine;
};
