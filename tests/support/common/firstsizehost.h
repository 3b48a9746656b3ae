#pragma once

// A page as the operator first sees it: in a console tab (a resizable scroll area) maximized in
// the main window of the first start, with the Network dock open or closed, on the screen of
// firstsizescreen.h. Checks of what the page shows there: no two captions on top of each other,
// no caption cut, no small table cut.

#include "enginebox.h"
#include "log.h"
#include "mainwindow.h"
#include "share.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTableWidget>
#include <QTest>

#include <memory>

class FirstSizeHost
{
public:
    // Sets up what the main window needs, once per program.
    static void prepare()
    {
        if (!share::pLog)
            share::pLog = new Log(qApp);
        share::m_sXmlUserListPath = QStringLiteral(VEXO_BIN_DIR "/xml_users");
        if (!share::engineBox)
            share::engineBox = new EngineBox(qApp);
        share::xmlHostGraphFile = QStringLiteral("host_graph.xml");
        const QSettings file(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vexo-client"),
                             QStringLiteral("vexo_client"));
        QDir(QFileInfo(file.fileName()).absolutePath()).removeRecursively();
    }

    // The page in a console tab of a fresh first-start window; the window owns it afterwards.
    // A window that was never exposed has no layout to check: the test verifies `exposed` first.
    explicit FirstSizeHost(QWidget* page, bool networkDock) : window(new MainWindow)
    {
        window->show();
        exposed = QTest::qWaitForWindowExposed(window.get());
        if (QDockWidget* dock = window->findChild<QDockWidget*>(QStringLiteral("netDockWidget")))
            dock->setVisible(networkDock);
        area = new QScrollArea;
        area->setWidgetResizable(true);
        area->setWidget(page);
        QMdiSubWindow* sub = window->mdiArea()->addSubWindow(area);
        sub->showMaximized();
        QApplication::processEvents();
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }

    std::unique_ptr<MainWindow> window;
    QScrollArea* area = nullptr;
    bool exposed = false;
};

namespace firstsize
{
inline QString nameOf(const QWidget* w)
{
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(w))
        text = label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(w))
        text = button->text();
    else if (auto* box = qobject_cast<const QGroupBox*>(w))
        text = box->title();
    return QStringLiteral("%1 '%2'").arg(w->objectName(), text.simplified().left(40));
}

inline bool shown(const QWidget* w, const QWidget* page)
{
    return w->isVisibleTo(page) && w->width() > 0 && w->height() > 0;
}

// Visible captions (labels and buttons with a text) of the page whose rectangles meet.
inline QStringList overlappingCaptions(QWidget* page)
{
    QList<QWidget*> captions;
    for (QLabel* l : page->findChildren<QLabel*>())
        if (shown(l, page) && !l->text().isEmpty())
            captions << l;
    for (QAbstractButton* b : page->findChildren<QAbstractButton*>())
        if (shown(b, page) && !b->text().isEmpty() && !b->inherits("QTableCornerButton"))
            captions << b;
    QStringList out;
    for (int i = 0; i < captions.size(); ++i) {
        const QRect a(captions[i]->mapTo(page, QPoint(0, 0)), captions[i]->size());
        for (int j = i + 1; j < captions.size(); ++j) {
            if (captions[i]->isAncestorOf(captions[j]) || captions[j]->isAncestorOf(captions[i]))
                continue;
            const QRect b(captions[j]->mapTo(page, QPoint(0, 0)), captions[j]->size());
            if (a.intersects(b))
                out << nameOf(captions[i]) + QStringLiteral(" meets ") + nameOf(captions[j]);
        }
    }
    return out;
}

// Labels smaller than their text needs, and tables without scroll bars that do not show all
// their cells.
inline QStringList cutCaptions(QWidget* page)
{
    QStringList out;
    for (QLabel* l : page->findChildren<QLabel*>()) {
        if (!shown(l, page) || l->text().isEmpty() || l->wordWrap())
            continue;
        const QSize need = l->minimumSizeHint();
        if (l->height() < need.height() || l->width() < need.width())
            out << QStringLiteral("%1 %2x%3 of %4x%5")
                       .arg(nameOf(l))
                       .arg(l->width())
                       .arg(l->height())
                       .arg(need.width())
                       .arg(need.height());
    }
    for (QTableWidget* t : page->findChildren<QTableWidget*>()) {
        if (!shown(t, page) || t->rowCount() == 0 || t->rowCount() > 12)
            continue;
        int rows = 0;
        for (int r = 0; r < t->rowCount(); ++r)
            rows += t->isRowHidden(r) ? 0 : t->rowHeight(r);
        int columns = 0;
        for (int c = 0; c < t->columnCount(); ++c)
            columns += t->isColumnHidden(c) ? 0 : t->columnWidth(c);
        const bool vBar = t->verticalScrollBar()->isVisible();
        const bool hBar = t->horizontalScrollBar()->isVisible();
        if ((!vBar && t->viewport()->height() < rows) || (!hBar && t->viewport()->width() < columns))
            out << QStringLiteral("table %1 shows %2x%3 of %4x%5")
                       .arg(t->objectName())
                       .arg(t->viewport()->width())
                       .arg(t->viewport()->height())
                       .arg(columns)
                       .arg(rows);
    }
    return out;
}
} // namespace firstsize
