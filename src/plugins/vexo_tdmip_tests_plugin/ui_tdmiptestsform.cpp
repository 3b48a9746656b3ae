#include "ui_tdmiptestsform.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// A 1 x 1 table whose cell shows a bold caption on light blue.
QTableWidget* makeTitleStrip(QWidget* parent, const char* name)
{
    auto* table = new QTableWidget(1, 1, parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setMaximumSize(1280, 25);
    QPalette pal = table->palette();
    pal.setColor(QPalette::Active, QPalette::Base, QColor(0, 170, 255));
    pal.setColor(QPalette::Inactive, QPalette::Base, QColor(0, 170, 255));
    pal.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    table->setPalette(pal);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setStretchLastSection(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(false);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* item = new QTableWidgetItem;
    QFont f = item->font();
    f.setBold(true);
    item->setFont(f);
    item->setBackground(QColor(174, 217, 249));
    item->setFlags(Qt::ItemIsEnabled);
    table->setItem(0, 0, item);
    return table;
}

QLabel* makeLabel(QWidget* parent, const char* name, bool centred)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    if (centred)
        label->setAlignment(Qt::AlignCenter);
    return label;
}

// Three rows "Test n" with their result labels.
QGridLayout* makeTestGrid(QWidget* parent, QLabel** captions, QLabel** results,
                          const char* const* captionNames, const char* const* resultNames)
{
    auto* grid = new QGridLayout;
    // Three one-line rows fit beside the group's three-line caption without overlapping.
    grid->setVerticalSpacing(0);
    for (int i = 0; i < 3; ++i) {
        captions[i] = makeLabel(parent, captionNames[i], true);
        results[i] = makeLabel(parent, resultNames[i], true);
        results[i]->setText(QStringLiteral("<b> -.- </b>"));
        grid->addWidget(captions[i], i, 0);
        grid->addWidget(results[i], i, 1);
    }
    return grid;
}
} // namespace

void Ui_TdmIpTestsForm::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("TdmIpTestsForm"));
    form->resize(676, 651);
    form->setMinimumSize(580, 580);

    verticalLayout_3 = new QVBoxLayout(form);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));

    tdmip_tests_label_page = makeLabel(form, "tdmip_tests_label_page", false);
    QFont titleFont(QStringLiteral("DejaVu Sans [unknown]"));
    titleFont.setPointSize(14);
    tdmip_tests_label_page->setFont(titleFont);
    QPalette titlePal = tdmip_tests_label_page->palette();
    titlePal.setColor(QPalette::Active, QPalette::WindowText, QColor(0, 0, 127));
    titlePal.setColor(QPalette::Inactive, QPalette::WindowText, QColor(0, 0, 127));
    titlePal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(141, 138, 136));
    tdmip_tests_label_page->setPalette(titlePal);
    tdmip_tests_label_page->setMaximumSize(750, 20);
    verticalLayout_3->addWidget(tdmip_tests_label_page);

    groupBox = new QGroupBox(form);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox->setMinimumSize(400, 550);
    verticalLayout_6 = new QVBoxLayout(groupBox);
    verticalLayout_6->setObjectName(QStringLiteral("verticalLayout_6"));
    verticalLayout_3->addWidget(groupBox);

    // Step 1: groups 1 to 3.
    step1_groupBox = new QGroupBox(groupBox);
    step1_groupBox->setObjectName(QStringLiteral("step1_groupBox"));
    auto* step1Layout = new QVBoxLayout(step1_groupBox);
    step1_table_title = makeTitleStrip(step1_groupBox, "step1_table_title");
    step1Layout->addWidget(step1_table_title);
    auto* step1Row = new QHBoxLayout;
    auto* step1Left = new QVBoxLayout;
    step1_gridLayout = new QGridLayout;
    step1_gridLayout->setObjectName(QStringLiteral("step1_gridLayout"));
    QCheckBox** boxes[3] = {&test1_checkBox, &test2_checkBox, &test3_checkBox};
    const char* const boxNames[3] = {"test1_checkBox", "test2_checkBox", "test3_checkBox"};
    QLabel** captions[3][3] = {{&gr1_test1_label, &gr1_test2_label, &gr1_test3_label},
                               {&gr2_test1_label, &gr2_test2_label, &gr2_test3_label},
                               {&gr3_test1_label, &gr3_test2_label, &gr3_test3_label}};
    QLabel** results[3][3] = {{&res_gr1_test1_label_1, &res_gr1_test2_label_1, &res_gr1_test3_label_1},
                              {&res_gr2_test1_label_1, &res_gr2_test2_label_1, &res_gr2_test3_label_1},
                              {&res_gr3_test1_label_1, &res_gr3_test2_label_1, &res_gr3_test3_label_1}};
    const char* const captionNames[3][3] = {{"gr1_test1_label", "gr1_test2_label", "gr1_test3_label"},
                                            {"gr2_test1_label", "gr2_test2_label", "gr2_test3_label"},
                                            {"gr3_test1_label", "gr3_test2_label", "gr3_test3_label"}};
    const char* const resultNames[3][3] = {
        {"res_gr1_test1_label_1", "res_gr1_test2_label_1", "res_gr1_test3_label_1"},
        {"res_gr2_test1_label_1", "res_gr2_test2_label_1", "res_gr2_test3_label_1"},
        {"res_gr3_test1_label_1", "res_gr3_test2_label_1", "res_gr3_test3_label_1"}};
    for (int g = 0; g < 3; ++g) {
        *boxes[g] = new QCheckBox(step1_groupBox);
        (*boxes[g])->setObjectName(QString::fromLatin1(boxNames[g]));
        step1_gridLayout->addWidget(*boxes[g], g, 0);
        QLabel* c[3];
        QLabel* r[3];
        step1_gridLayout->addLayout(makeTestGrid(step1_groupBox, c, r, captionNames[g], resultNames[g]), g,
                                    1);
        for (int t = 0; t < 3; ++t) {
            *captions[g][t] = c[t];
            *results[g][t] = r[t];
        }
    }
    step1Left->addLayout(step1_gridLayout);

    auto* step1Buttons = new QHBoxLayout;
    start_tests_step1_pushButton = new QPushButton(step1_groupBox);
    start_tests_step1_pushButton->setObjectName(QStringLiteral("start_tests_step1_pushButton"));
    start_tests_step1_pushButton->setCheckable(true);
    reset_Step1_Button = new QPushButton(step1_groupBox);
    reset_Step1_Button->setObjectName(QStringLiteral("reset_Step1_Button"));
    ignore_err_step1_checkBox = new QCheckBox(step1_groupBox);
    ignore_err_step1_checkBox->setObjectName(QStringLiteral("ignore_err_step1_checkBox"));
    ignore_err_step1_checkBox->setChecked(true);
    step1Buttons->addWidget(start_tests_step1_pushButton);
    step1Buttons->addWidget(reset_Step1_Button);
    step1Buttons->addWidget(ignore_err_step1_checkBox);
    step1Left->addLayout(step1Buttons);

    auto* step1Count = new QHBoxLayout;
    do_tests_label = makeLabel(step1_groupBox, "do_tests_label", false);
    step1_cnt_radioButton = new QRadioButton(step1_groupBox);
    step1_cnt_radioButton->setObjectName(QStringLiteral("step1_cnt_radioButton"));
    step1_cnt_radioButton->setChecked(true);
    step1_cnt_spinBox = new QSpinBox(step1_groupBox);
    step1_cnt_spinBox->setObjectName(QStringLiteral("step1_cnt_spinBox"));
    step1_cnt_spinBox->setRange(1, 99);
    step1_cnt_spinBox->setValue(1);
    step1_cnt_spinBox->setMaximumWidth(50);
    times_label = makeLabel(step1_groupBox, "times_label", false);
    step1_endless_radioButton = new QRadioButton(step1_groupBox);
    step1_endless_radioButton->setObjectName(QStringLiteral("step1_endless_radioButton"));
    step1Count->addWidget(do_tests_label);
    step1Count->addWidget(step1_cnt_radioButton);
    step1Count->addWidget(step1_cnt_spinBox);
    step1Count->addWidget(times_label);
    step1Count->addWidget(step1_endless_radioButton);
    step1Count->addStretch();
    step1Left->addLayout(step1Count);
    step1Row->addLayout(step1Left);

    step1_result_ptextEdit = new QPlainTextEdit(step1_groupBox);
    step1_result_ptextEdit->setObjectName(QStringLiteral("step1_result_ptextEdit"));
    step1Row->addWidget(step1_result_ptextEdit);
    step1Layout->addLayout(step1Row);
    verticalLayout_6->addWidget(step1_groupBox);

    // Step 2: group 4.
    step2_groupBox = new QGroupBox(groupBox);
    step2_groupBox->setObjectName(QStringLiteral("step2_groupBox"));
    auto* step2Layout = new QVBoxLayout(step2_groupBox);
    step2_table_title = makeTitleStrip(step2_groupBox, "step2_table_title");
    step2Layout->addWidget(step2_table_title);
    auto* step2Row = new QHBoxLayout;
    auto* step2Left = new QVBoxLayout;
    auto* step2Grid = new QGridLayout;
    test4_label = makeLabel(step2_groupBox, "test4_label", false);
    step2Grid->addWidget(test4_label, 0, 0);
    const char* const captionNames4[3] = {"gr4_test1_label", "gr4_test2_label", "gr4_test3_label"};
    const char* const resultNames4[3] = {"res_gr4_test1_label_1", "res_gr4_test2_label_1",
                                         "res_gr4_test3_label_1"};
    QLabel* c4[3];
    QLabel* r4[3];
    step2Grid->addLayout(makeTestGrid(step2_groupBox, c4, r4, captionNames4, resultNames4), 0, 1);
    gr4_test1_label = c4[0];
    gr4_test2_label = c4[1];
    gr4_test3_label = c4[2];
    res_gr4_test1_label_1 = r4[0];
    res_gr4_test2_label_1 = r4[1];
    res_gr4_test3_label_1 = r4[2];
    step2Left->addLayout(step2Grid);
    auto* step2Buttons = new QHBoxLayout;
    start_test_step2_pushButton = new QPushButton(step2_groupBox);
    start_test_step2_pushButton->setObjectName(QStringLiteral("start_test_step2_pushButton"));
    start_test_step2_pushButton->setCheckable(true);
    reset_Step2_Button = new QPushButton(step2_groupBox);
    reset_Step2_Button->setObjectName(QStringLiteral("reset_Step2_Button"));
    ignore_err_step2_checkBox = new QCheckBox(step2_groupBox);
    ignore_err_step2_checkBox->setObjectName(QStringLiteral("ignore_err_step2_checkBox"));
    ignore_err_step2_checkBox->setChecked(true);
    step2Buttons->addWidget(start_test_step2_pushButton);
    step2Buttons->addWidget(reset_Step2_Button);
    step2Buttons->addWidget(ignore_err_step2_checkBox);
    step2Left->addLayout(step2Buttons);
    step2Row->addLayout(step2Left);
    step2_result_ptextEdit = new QPlainTextEdit(step2_groupBox);
    step2_result_ptextEdit->setObjectName(QStringLiteral("step2_result_ptextEdit"));
    step2Row->addWidget(step2_result_ptextEdit);
    step2Layout->addLayout(step2Row);
    verticalLayout_6->addWidget(step2_groupBox);

    // Processor information, PTP log and its switch.
    groupBox_2 = new QGroupBox(groupBox);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    groupBox_2->setMinimumHeight(140);
    auto* procLayout = new QVBoxLayout(groupBox_2);
    auto* procRow = new QHBoxLayout;
    auto* procButtons = new QVBoxLayout;
    proc_pushButton = new QPushButton(groupBox_2);
    proc_pushButton->setObjectName(QStringLiteral("proc_pushButton"));
    log_pushButton = new QPushButton(groupBox_2);
    log_pushButton->setObjectName(QStringLiteral("log_pushButton"));
    clear_pushButton = new QPushButton(groupBox_2);
    clear_pushButton->setObjectName(QStringLiteral("clear_pushButton"));
    procButtons->addWidget(proc_pushButton);
    procButtons->addWidget(log_pushButton);
    procButtons->addWidget(clear_pushButton);
    procButtons->addStretch();
    procRow->addLayout(procButtons);
    proc_result_ptextEdit = new QPlainTextEdit(groupBox_2);
    proc_result_ptextEdit->setObjectName(QStringLiteral("proc_result_ptextEdit"));
    proc_result_ptextEdit->setMinimumHeight(80);
    procRow->addWidget(proc_result_ptextEdit);
    procLayout->addLayout(procRow);

    ptp_setup_table = new QTableWidget(1, 2, groupBox_2);
    ptp_setup_table->setObjectName(QStringLiteral("ptp_setup_table"));
    ptp_setup_table->horizontalHeader()->hide();
    ptp_setup_table->verticalHeader()->hide();
    ptp_setup_table->setSelectionMode(QAbstractItemView::NoSelection);
    ptp_setup_table->setEditTriggers(QAbstractItemView::DoubleClicked);
    ptp_setup_table->setColumnWidth(0, 200);
    ptp_setup_table->horizontalHeader()->setStretchLastSection(true);
    ptp_setup_table->setRowHeight(0, 20);
    ptp_setup_table->setMinimumSize(100, 25);
    ptp_setup_table->setMaximumSize(300, 40);
    auto* caption = new QTableWidgetItem;
    QFont small = caption->font();
    small.setPointSize(8);
    QFont smallBold = small;
    smallBold.setBold(true);
    caption->setFont(smallBold);
    caption->setForeground(Qt::white);
    caption->setBackground(QColor(170, 170, 170));
    caption->setFlags(Qt::ItemIsEnabled);
    ptp_setup_table->setItem(0, 0, caption);
    auto* value = new QTableWidgetItem(QStringLiteral("-.-"));
    value->setFont(small);
    ptp_setup_table->setItem(0, 1, value);
    // One row, never scrolled: as tall as the row, column 0 as wide as its caption.
    ptp_setup_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ptp_setup_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ptp_setup_table->setFixedHeight(ptp_setup_table->rowHeight(0) + 2 * ptp_setup_table->frameWidth());
    procLayout->addWidget(ptp_setup_table);
    verticalLayout_6->addWidget(groupBox_2);

    saveresults_pushButton = new QPushButton(groupBox);
    saveresults_pushButton->setObjectName(QStringLiteral("saveresults_pushButton"));
    verticalLayout_6->addWidget(saveresults_pushButton);

    retranslateUi(form);
}

void Ui_TdmIpTestsForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("TdmIpTestsForm", text); };
    form->setWindowTitle(QStringLiteral("Form"));
    tdmip_tests_label_page->setText(tr("TDMIP TESTS"));
    step1_table_title->item(0, 0)->setText(tr("Tests tdmip: group 1"));
    step2_table_title->item(0, 0)->setText(tr("Tests tdmip: group 2"));
    test1_checkBox->setText(tr("1. Test tdm module \n of processor."));
    test2_checkBox->setText(
        tr("2. Test plint crossing \n and E1. Be shure \n rectifier is inserted  \n in plint."));
    test3_checkBox->setText(tr("3. Test packing TDM \n to ethernet algorithm."));
    test4_label->setText(tr("4. Test TDM \n to ethernet \n transmission."));
    QLabel* captions[4][3] = {{gr1_test1_label, gr1_test2_label, gr1_test3_label},
                              {gr2_test1_label, gr2_test2_label, gr2_test3_label},
                              {gr3_test1_label, gr3_test2_label, gr3_test3_label},
                              {gr4_test1_label, gr4_test2_label, gr4_test3_label}};
    for (auto& row : captions) {
        row[0]->setText(tr("Test 1"));
        row[1]->setText(tr("Test 2"));
        row[2]->setText(tr("Test 3"));
    }
    start_tests_step1_pushButton->setText(tr("Start tests"));
    reset_Step1_Button->setText(tr("Reset"));
    ignore_err_step1_checkBox->setText(tr("Ignore errors"));
    do_tests_label->setText(tr("Do tests:"));
    times_label->setText(tr("times"));
    step1_endless_radioButton->setText(tr("endlessly"));
    start_test_step2_pushButton->setText(tr("Start test"));
    reset_Step2_Button->setText(tr("Reset"));
    ignore_err_step2_checkBox->setText(tr("Ignore errors"));
    proc_pushButton->setText(tr("proc info"));
    log_pushButton->setText(tr("Ptp log info"));
    clear_pushButton->setText(tr("Clear"));
    ptp_setup_table->item(0, 0)->setText(tr("Start ptp log"));
    ptp_setup_table->resizeColumnToContents(0);
    ptp_setup_table->setColumnWidth(0, qMax(200, ptp_setup_table->columnWidth(0)));
    ptp_setup_table->setMaximumWidth(qMax(300, ptp_setup_table->columnWidth(0) + 100));
    saveresults_pushButton->setText(tr("Save results"));
}
