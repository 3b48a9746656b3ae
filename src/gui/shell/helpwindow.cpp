#include "helpwindow.h"

#include "helpbrowser.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QPushButton>
#include <QUrl>

HelpWindow::HelpWindow(QWidget* parent) : HelpWindow(nullptr, parent) {}

HelpWindow::HelpWindow(QHelpEngineCore* engine, QWidget* parent) : QWidget(parent)
{
    m_pBackButton = new QPushButton(QStringLiteral("<<"), this);
    m_pForwardButton = new QPushButton(QStringLiteral(">>"), this);
    m_pHomeButton = new QPushButton(QStringLiteral("Home"), this);
    m_pBrowser = new HelpBrowser(engine, this);
    // Links stay inside the collection.
    m_pBrowser->setOpenLinks(true);
    m_pBrowser->setOpenExternalLinks(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_pBackButton, 0, 0);
    layout->addWidget(m_pHomeButton, 0, 1);
    layout->addWidget(m_pForwardButton, 0, 2);
    layout->addWidget(m_pBrowser, 1, 0, 1, 3);

    connect(m_pBackButton, &QPushButton::clicked, m_pBrowser, &QTextBrowser::backward);
    connect(m_pHomeButton, &QPushButton::clicked, m_pBrowser, &QTextBrowser::home);
    connect(m_pForwardButton, &QPushButton::clicked, m_pBrowser, &QTextBrowser::forward);
    connect(m_pBrowser, &QTextBrowser::backwardAvailable, m_pBackButton, &QWidget::setEnabled);
    connect(m_pBrowser, &QTextBrowser::forwardAvailable, m_pForwardButton, &QWidget::setEnabled);
    m_pBackButton->setEnabled(m_pBrowser->isBackwardAvailable());
    m_pForwardButton->setEnabled(m_pBrowser->isForwardAvailable());

    setWindowTitle(tr("Help Window"));
}

void HelpWindow::setSource(const QString& url)
{
    m_pBrowser->setSource(QUrl(url));
}

void HelpWindow::closeEvent(QCloseEvent* event)
{
    emit signalWindowClosed();
    event->accept();
}
