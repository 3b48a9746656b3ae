#pragma once

#include "abstractlog.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedLayout;
class QTabWidget;
class QTextEdit;

// Shows the client log and controls it: debug mode, debug groups, text filter, clearing.
class LogWindow : public QWidget
{
    Q_OBJECT
public:
    explicit LogWindow(QWidget* parent = nullptr);
    ~LogWindow() override;

    // `log` must be the client's Log; its buffered lines move into this window's view.
    void assignLogObject(AbstractLog* log);

    void setDebugMode(bool on);
    bool getDebugMode() const;

    QTextEdit* textView() const { return m_pTextEdit; }
    // The view keeps its last line in sight unless the user has scrolled up.
    bool followsLastLine() const { return m_bFollow; }

signals:
    void signalWindowClosed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void slotClearClicked();
    void slotDebugModeChanged(int state);
    void slotDebugGroupChanged();
    void slotGroupItemClicked(QListWidgetItem* item);
    void slotViewGroup();
    void slotViewLog();
    void slotFilterToggled(bool on);
    void slotReToggled(bool on);
    void slotFilterTextChanged(QString sText);

private:
    void followLastLine();
    void buildNormalLayout();
    void buildDebugLayout();
    void loadIniSettings();
    void saveIniSettings();

    QStackedLayout* m_pStack = nullptr;
    QTabWidget* m_pTabWidget = nullptr;
    QCheckBox* m_pDebugBox = nullptr;
    QCheckBox* m_pFilterBox = nullptr;
    QCheckBox* m_pReBox = nullptr;
    QListWidget* m_pGroupList = nullptr;
    QTextEdit* m_pTextEdit = nullptr;
    QPushButton* m_pClearButton = nullptr;
    QPushButton* m_pViewGroupButton = nullptr;
    QPushButton* m_pViewLogButton = nullptr;
    QLineEdit* m_pFilterEdit = nullptr;
    // The log outlives the windows in the client; a guarded pointer keeps any other order safe.
    QPointer<AbstractLog> m_pLog;
    // Lines come while the view is hidden or being laid out, and a restored dock resizes it after
    // they came: QTextEdit follows only a view that is at its bottom at the moment of the append,
    // so the view tracks the user's own scrolling instead.
    bool m_bFollow = true;
    bool m_bScrolling = false;
};
