#pragma once

#include <QCoreApplication>

class QAction;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

// The connection manager's form, built in code: actions, the tool-button row, the host tree and
// the right-hand panel of push buttons.
class Ui_ConnectManager
{
    Q_DECLARE_TR_FUNCTIONS(ConnectManager)
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QAction* connectAction = nullptr;
    QAction* deployAction = nullptr;
    QAction* editAction = nullptr;
    QAction* deleteAction = nullptr;
    QAction* saveConfigAction = nullptr;
    QAction* addFolderAction = nullptr;
    QAction* newNodeAction = nullptr;
    QAction* addDeviceBoxAction = nullptr;

    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* toolLayout = nullptr;
    QGridLayout* gridLayout = nullptr;

    QToolButton* m_tbAdd = nullptr;
    QToolButton* m_tbDelete = nullptr;
    QToolButton* m_tbEdit = nullptr;
    QToolButton* m_tbDeploy = nullptr;
    QToolButton* m_tbConnect = nullptr;

    QTreeWidget* m_pTreeWidget = nullptr;

    QPushButton* m_pbAdd = nullptr;
    QPushButton* m_pbDelete = nullptr;
    QPushButton* m_pbEdit = nullptr;
    QPushButton* m_pbDeploy = nullptr;
    QPushButton* m_pbConnect = nullptr;
};
