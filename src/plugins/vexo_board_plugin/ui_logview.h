#pragma once

class LargeTextView;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QGroupBox;
class QToolButton;
class QVBoxLayout;
class QWidget;
class TreeWidget;

// The log viewer's form, built in code.
class Ui_LogView
{
public:
    QVBoxLayout* verticalLayout_2 = nullptr;
    QSplitter* splitter = nullptr;
    QWidget* layoutWidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QGroupBox* groupBox_3 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLineEdit* leSearch = nullptr;
    QToolButton* tbPrev = nullptr;
    QToolButton* tbNext = nullptr;
    QCheckBox* cbSens = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* page = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    LargeTextView* logview = nullptr;
    QWidget* page_2 = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QLabel* label = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QPushButton* pbLoad = nullptr;
    QPushButton* pbSaveAs = nullptr;
    QPushButton* pbOpen = nullptr;
    TreeWidget* treeWidget = nullptr;

    void setupUi(QWidget* LogView);
    void retranslateUi(QWidget* LogView);
};
