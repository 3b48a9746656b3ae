#pragma once

class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QTableWidget;
class QVBoxLayout;
class QWidget;

// The TDM-over-IP board page, built on the given widget (the terminal's own widget).
class Ui_TdmIpForm
{
public:
    QVBoxLayout* verticalLayout_3;
    QLabel* context_tdmip_label_page;
    QHBoxLayout* horizontalLayout_5;
    QVBoxLayout* verticalLayout;
    QVBoxLayout* verticalLayout_tdm;
    QTableWidget* tdm_setup_table_title;
    QTableWidget* tdm_setup_table;
    QVBoxLayout* verticalLayout_pll;
    QTableWidget* pll_setup_table_title;
    QTableWidget* pll_setup_table;
    QTableWidget* pll_table;
    QVBoxLayout* verticalLayout_ptp;
    QTableWidget* ptp_table_title;
    QTableWidget* ptp_table;
    QVBoxLayout* verticalLayout_2;
    QVBoxLayout* verticalLayout_tdmip;
    QTableWidget* tdmip_setup_table_title;
    QTableWidget* tdmip_setup_table;
    QTableWidget* tdmip_table;
    QVBoxLayout* verticalLayout_pcm30;
    QTableWidget* pcm30_setup_table_title;
    QTableWidget* pcm30_setup_table;
    QTableWidget* pcm30_table;
    QSpacerItem* verticalSpacer;
    QLabel* warn_label;
    QPushButton* pbSaveConfig;

    void setupUi(QWidget* TdmIpForm);
    void retranslateUi(QWidget* TdmIpForm);
};

namespace Ui
{
class TdmIpForm : public Ui_TdmIpForm
{
};
} // namespace Ui
