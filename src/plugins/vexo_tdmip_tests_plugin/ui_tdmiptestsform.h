#pragma once

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QVBoxLayout;
class QWidget;

// The self-test form, built in code; it is set up on the plug-in's widget.
class Ui_TdmIpTestsForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QVBoxLayout* verticalLayout_3 = nullptr;
    QLabel* tdmip_tests_label_page = nullptr;
    QGroupBox* groupBox = nullptr;
    QVBoxLayout* verticalLayout_6 = nullptr;

    QGroupBox* step1_groupBox = nullptr;
    QTableWidget* step1_table_title = nullptr;
    QGridLayout* step1_gridLayout = nullptr;
    QCheckBox* test1_checkBox = nullptr;
    QCheckBox* test2_checkBox = nullptr;
    QCheckBox* test3_checkBox = nullptr;
    QLabel* gr1_test1_label = nullptr;
    QLabel* gr1_test2_label = nullptr;
    QLabel* gr1_test3_label = nullptr;
    QLabel* gr2_test1_label = nullptr;
    QLabel* gr2_test2_label = nullptr;
    QLabel* gr2_test3_label = nullptr;
    QLabel* gr3_test1_label = nullptr;
    QLabel* gr3_test2_label = nullptr;
    QLabel* gr3_test3_label = nullptr;
    QLabel* res_gr1_test1_label_1 = nullptr;
    QLabel* res_gr1_test2_label_1 = nullptr;
    QLabel* res_gr1_test3_label_1 = nullptr;
    QLabel* res_gr2_test1_label_1 = nullptr;
    QLabel* res_gr2_test2_label_1 = nullptr;
    QLabel* res_gr2_test3_label_1 = nullptr;
    QLabel* res_gr3_test1_label_1 = nullptr;
    QLabel* res_gr3_test2_label_1 = nullptr;
    QLabel* res_gr3_test3_label_1 = nullptr;
    QPushButton* start_tests_step1_pushButton = nullptr;
    QPushButton* reset_Step1_Button = nullptr;
    QCheckBox* ignore_err_step1_checkBox = nullptr;
    QLabel* do_tests_label = nullptr;
    QRadioButton* step1_cnt_radioButton = nullptr;
    QSpinBox* step1_cnt_spinBox = nullptr;
    QLabel* times_label = nullptr;
    QRadioButton* step1_endless_radioButton = nullptr;
    QPlainTextEdit* step1_result_ptextEdit = nullptr;

    QGroupBox* step2_groupBox = nullptr;
    QTableWidget* step2_table_title = nullptr;
    QLabel* test4_label = nullptr;
    QLabel* gr4_test1_label = nullptr;
    QLabel* gr4_test2_label = nullptr;
    QLabel* gr4_test3_label = nullptr;
    QLabel* res_gr4_test1_label_1 = nullptr;
    QLabel* res_gr4_test2_label_1 = nullptr;
    QLabel* res_gr4_test3_label_1 = nullptr;
    QPushButton* start_test_step2_pushButton = nullptr;
    QPushButton* reset_Step2_Button = nullptr;
    QCheckBox* ignore_err_step2_checkBox = nullptr;
    QPlainTextEdit* step2_result_ptextEdit = nullptr;

    QGroupBox* groupBox_2 = nullptr;
    QPushButton* proc_pushButton = nullptr;
    QPushButton* log_pushButton = nullptr;
    QPushButton* clear_pushButton = nullptr;
    QPlainTextEdit* proc_result_ptextEdit = nullptr;
    QTableWidget* ptp_setup_table = nullptr;

    QPushButton* saveresults_pushButton = nullptr;
};

namespace Ui
{
class TdmIpTestsForm : public Ui_TdmIpTestsForm
{
};
} // namespace Ui
