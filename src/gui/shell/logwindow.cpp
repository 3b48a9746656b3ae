#include "logwindow.h"

#include "log.h"
#include "share.h"
#include "utils.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStackedLayout>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace
{
QString debugKey()
{
    return QStringLiteral("%1/debug").arg(QStringLiteral("LogWindow"));
}

QSettings* openSettings()
{
    return utils::openSettings(QStringLiteral("vexo_log_settings"));
}
} // namespace

LogWindow::LogWindow(QWidget* parent) : QWidget(parent)
{
    if (share::isDebugMode)
        buildDebugLayout();
    else
        buildNormalLayout();

    connect(m_pDebugBox, &QCheckBox::stateChanged, this, &LogWindow::slotDebugModeChanged);
    connect(m_pClearButton, &QPushButton::clicked, this, &LogWindow::slotClearClicked);
    connect(m_pGroupList, &QListWidget::itemClicked, this, &LogWindow::slotGroupItemClicked);

    setWindowTitle(tr("Log Window"));
    loadIniSettings();

    QScrollBar* bar = m_pTextEdit->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        if (!m_bScrolling)
            m_bFollow = value >= bar->maximum();
    });
    connect(bar, &QScrollBar::rangeChanged, this, [this] {
        if (m_bFollow)
            followLastLine();
    });
}

void LogWindow::followLastLine()
{
    QScrollBar* bar = m_pTextEdit->verticalScrollBar();
    m_bScrolling = true;
    bar->setValue(bar->maximum());
    m_bScrolling = false;
}

void LogWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_bFollow)
        followLastLine();
}

LogWindow::~LogWindow()
{
    saveIniSettings();
}

void LogWindow::buildNormalLayout()
{
    auto* outer = new QVBoxLayout(this);
    m_pStack = new QStackedLayout;
    outer->addLayout(m_pStack);

    auto* logPage = new QWidget;
    auto* logGrid = new QGridLayout(logPage);
    logGrid->setContentsMargins(0, 0, 0, 0);
    logGrid->setSizeConstraint(QLayout::SetMinimumSize);
    m_pDebugBox = new QCheckBox(tr("Debug group"));
    m_pFilterEdit = new QLineEdit;
    m_pReBox = new QCheckBox(tr("RE"));
    m_pFilterBox = new QCheckBox(tr("Filter"));
    m_pClearButton = new QPushButton(tr("Clear"));
    m_pViewGroupButton = new QPushButton(tr("View debug group"));
    m_pTextEdit = new QTextEdit;
    m_pTextEdit->setReadOnly(true);
    m_pTextEdit->setLineWrapMode(QTextEdit::NoWrap);
    m_pTextEdit->setMinimumHeight(50);
    m_pTextEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    logGrid->addWidget(m_pDebugBox, 0, 0);
    logGrid->addWidget(m_pFilterEdit, 0, 1);
    logGrid->addWidget(m_pReBox, 0, 2);
    logGrid->addWidget(m_pFilterBox, 0, 3);
    logGrid->addWidget(m_pClearButton, 0, 4);
    logGrid->addWidget(m_pViewGroupButton, 0, 5);
    logGrid->addWidget(m_pTextEdit, 1, 0, 1, 6);

    auto* groupPage = new QWidget;
    auto* groupGrid = new QGridLayout(groupPage);
    groupGrid->setContentsMargins(0, 0, 0, 0);
    groupGrid->setSizeConstraint(QLayout::SetMinimumSize);
    m_pViewLogButton = new QPushButton(tr("View log window"));
    m_pGroupList = new QListWidget;
    m_pGroupList->setMinimumHeight(50);
    m_pGroupList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    groupGrid->addWidget(m_pViewLogButton, 0, 2);
    groupGrid->addWidget(m_pGroupList, 1, 0, 1, 3);

    m_pStack->addWidget(logPage);
    m_pStack->addWidget(groupPage);
    m_pStack->setCurrentIndex(0);

    connect(m_pViewGroupButton, &QPushButton::clicked, this, &LogWindow::slotViewGroup);
    connect(m_pViewLogButton, &QPushButton::clicked, this, &LogWindow::slotViewLog);
    connect(m_pFilterEdit, &QLineEdit::textChanged, this, &LogWindow::slotFilterTextChanged);
    connect(m_pFilterBox, &QCheckBox::toggled, this, &LogWindow::slotFilterToggled);
    connect(m_pReBox, &QCheckBox::toggled, this, &LogWindow::slotReToggled);
}

void LogWindow::buildDebugLayout()
{
    auto* outer = new QVBoxLayout(this);
    m_pTabWidget = new QTabWidget;
    outer->addWidget(m_pTabWidget);

    auto* logTab = new QWidget;
    auto* logGrid = new QGridLayout(logTab);
    m_pDebugBox = new QCheckBox(tr("Debug group"));
    m_pClearButton = new QPushButton(tr("Clear"));
    m_pTextEdit = new QTextEdit;
    m_pTextEdit->setLineWrapMode(QTextEdit::NoWrap);
    logGrid->addWidget(m_pDebugBox, 0, 0);
    logGrid->addWidget(m_pClearButton, 0, 1);
    logGrid->addWidget(m_pTextEdit, 1, 0, 1, 2);
    m_pTabWidget->addTab(logTab, tr("Log"));

    auto* groupTab = new QWidget;
    auto* groupGrid = new QGridLayout(groupTab);
    m_pGroupList = new QListWidget;
    groupGrid->addWidget(m_pGroupList, 0, 0);
    m_pTabWidget->addTab(groupTab, tr("Debug Group"));
}

void LogWindow::assignLogObject(AbstractLog* log)
{
    m_pLog = log;
    if (!log)
        return;
    if (Log* sink = qobject_cast<Log*>(log))
        sink->setTextEdit(m_pTextEdit);
    else
        qWarning("LogWindow::assignLogObject: the log is not the client's Log");
    log->setDebugMode(m_pDebugBox->isChecked());
    connect(log, &AbstractLog::groupChanged, this, &LogWindow::slotDebugGroupChanged, Qt::UniqueConnection);
    slotDebugGroupChanged();
}

void LogWindow::setDebugMode(bool on)
{
    m_pDebugBox->setChecked(on);
}

bool LogWindow::getDebugMode() const
{
    return m_pDebugBox->isChecked();
}

void LogWindow::closeEvent(QCloseEvent* event)
{
    if (Log* sink = qobject_cast<Log*>(m_pLog))
        sink->removeTextEdit(m_pTextEdit);
    emit signalWindowClosed();
    event->accept();
}

void LogWindow::slotClearClicked()
{
    m_pTextEdit->clear();
    m_bFollow = true;
}

void LogWindow::slotDebugModeChanged(int state)
{
    if (m_pLog)
        m_pLog->setDebugMode(state == Qt::Checked);
}

void LogWindow::slotDebugGroupChanged()
{
    m_pGroupList->clear();
    if (!m_pLog)
        return;
    for (const LogGroupItem* group : qAsConst(m_pLog->m_vGroupList)) {
        auto* item = new QListWidgetItem(group->name, m_pGroupList);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(group->debug ? Qt::Checked : Qt::Unchecked);
    }
}

void LogWindow::slotGroupItemClicked(QListWidgetItem* item)
{
    if (!m_pLog || !item)
        return;
    const QString name = item->text();
    for (LogGroupItem* group : qAsConst(m_pLog->m_vGroupList)) {
        if (group->name == name) {
            group->debug = item->checkState() == Qt::Checked;
            return;
        }
    }
}

void LogWindow::slotViewGroup()
{
    if (m_pStack)
        m_pStack->setCurrentIndex(1);
}

void LogWindow::slotViewLog()
{
    if (m_pStack)
        m_pStack->setCurrentIndex(0);
}

void LogWindow::slotFilterToggled(bool on)
{
    if (m_pLog)
        m_pLog->setFilter(on);
}

void LogWindow::slotReToggled(bool on)
{
    if (m_pLog)
        m_pLog->setRegExp(on);
}

void LogWindow::slotFilterTextChanged(QString sText)
{
    if (m_pLog)
        m_pLog->setFilterString(sText);
}

void LogWindow::loadIniSettings()
{
    QScopedPointer<QSettings> settings(openSettings());
    const QString key = debugKey();
    if (!settings->contains(key))
        return;
    const bool on = settings->value(key).toBool();
    if (m_pLog)
        m_pLog->setDebugMode(on);
    m_pDebugBox->setChecked(on);
}

void LogWindow::saveIniSettings()
{
    if (!m_pLog)
        return;
    QScopedPointer<QSettings> settings(openSettings());
    settings->setValue(debugKey(), m_pLog->isDebugMode());
}
