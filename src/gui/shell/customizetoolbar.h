#pragma once

#include <QDialog>

class MainWindow;
class QAbstractButton;
class QRadioButton;
namespace Ui
{
class CustomizeMenu;
}

// The modal dialog in which the user picks, orders and styles the entries of the main window's
// tool bar. It works directly on the main window's action lists and tool bar.
class CustomizeToolBar : public QDialog
{
    Q_OBJECT
public:
    explicit CustomizeToolBar(MainWindow* window);
    ~CustomizeToolBar() override;

private slots:
    void buttonClicked(QAbstractButton* button);
    void addActionButton();
    void removeActionButton();
    void upActionButton();
    void downActionButton();

private:
    void viewActionList();
    void viewCustomActionList();
    void restoreDefaults();
    void ok();
    void apply();
    void cancel();
    QRadioButton* styleButton(int style) const;

    Ui::CustomizeMenu* m_pUi;
    MainWindow* m_pMainWindow;
};
