#pragma once

#include <QWidget>

class HelpBrowser;
class QHelpEngineCore;
class QPushButton;

// The online help: the help browser with back, home and forward buttons.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    // The same over a given help engine (the application's when null).
    HelpWindow(QHelpEngineCore* engine, QWidget* parent);

    void setSource(const QString& url);
    HelpBrowser* browser() const { return m_pBrowser; }

signals:
    void signalWindowClosed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* m_pBackButton;
    QPushButton* m_pForwardButton;
    QPushButton* m_pHomeButton;
    HelpBrowser* m_pBrowser;
};
