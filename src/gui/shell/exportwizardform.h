#pragma once

// The form of the settings export wizard (Ui_ExportWizard): the choice of files, the archive name,
// the report. Written by hand in uic's shape; the name avoids the build's automatic ui_*.h rule.

#include <QtCore/QVariant>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWizard>
#include <QtWidgets/QWizardPage>

class Ui_ExportWizard
{
public:
    QWizardPage* wizardPage1;
    QVBoxLayout* verticalLayout;
    QCheckBox* cbApplication;
    QCheckBox* cbSecurity;
    QCheckBox* cbMenu;
    QCheckBox* cbHostGraph;
    QWizardPage* wizardPage2;
    QHBoxLayout* horizontalLayout;
    QLabel* label_3;
    QLineEdit* lineEdit;
    QPushButton* pushButton;
    QWizardPage* wizardPage;
    QVBoxLayout* verticalLayout_2;
    QTextEdit* textEdit;

    void setupUi(QWizard* ExportWizard)
    {
        if (ExportWizard->objectName().isEmpty())
            ExportWizard->setObjectName("ExportWizard");
        ExportWizard->resize(426, 227);
        ExportWizard->setWizardStyle(QWizard::ModernStyle);
        ExportWizard->setOptions(QWizard::NoBackButtonOnStartPage | QWizard::NoBackButtonOnLastPage |
                                 QWizard::NoCancelButton);
        wizardPage1 = new QWizardPage();
        wizardPage1->setObjectName("wizardPage1");
        verticalLayout = new QVBoxLayout(wizardPage1);
        verticalLayout->setObjectName("verticalLayout");
        verticalLayout->setContentsMargins(12, -1, -1, -1);
        cbApplication = new QCheckBox(wizardPage1);
        cbApplication->setObjectName("cbApplication");
        QSizePolicy sizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        sizePolicy.setHorizontalStretch(0);
        sizePolicy.setVerticalStretch(0);
        sizePolicy.setHeightForWidth(cbApplication->sizePolicy().hasHeightForWidth());
        cbApplication->setSizePolicy(sizePolicy);

        verticalLayout->addWidget(cbApplication);

        cbSecurity = new QCheckBox(wizardPage1);
        cbSecurity->setObjectName("cbSecurity");
        sizePolicy.setHeightForWidth(cbSecurity->sizePolicy().hasHeightForWidth());
        cbSecurity->setSizePolicy(sizePolicy);

        verticalLayout->addWidget(cbSecurity);

        cbMenu = new QCheckBox(wizardPage1);
        cbMenu->setObjectName("cbMenu");
        sizePolicy.setHeightForWidth(cbMenu->sizePolicy().hasHeightForWidth());
        cbMenu->setSizePolicy(sizePolicy);

        verticalLayout->addWidget(cbMenu);

        cbHostGraph = new QCheckBox(wizardPage1);
        cbHostGraph->setObjectName("cbHostGraph");
        sizePolicy.setHeightForWidth(cbHostGraph->sizePolicy().hasHeightForWidth());
        cbHostGraph->setSizePolicy(sizePolicy);

        verticalLayout->addWidget(cbHostGraph);

        ExportWizard->addPage(wizardPage1);
        wizardPage2 = new QWizardPage();
        wizardPage2->setObjectName("wizardPage2");
        horizontalLayout = new QHBoxLayout(wizardPage2);
        horizontalLayout->setObjectName("horizontalLayout");
        label_3 = new QLabel(wizardPage2);
        label_3->setObjectName("label_3");

        horizontalLayout->addWidget(label_3);

        lineEdit = new QLineEdit(wizardPage2);
        lineEdit->setObjectName("lineEdit");

        horizontalLayout->addWidget(lineEdit);

        pushButton = new QPushButton(wizardPage2);
        pushButton->setObjectName("pushButton");
        pushButton->setMaximumSize(QSize(40, 16777215));

        horizontalLayout->addWidget(pushButton);

        ExportWizard->addPage(wizardPage2);
        wizardPage = new QWizardPage();
        wizardPage->setObjectName("wizardPage");
        verticalLayout_2 = new QVBoxLayout(wizardPage);
        verticalLayout_2->setObjectName("verticalLayout_2");
        textEdit = new QTextEdit(wizardPage);
        textEdit->setObjectName("textEdit");

        verticalLayout_2->addWidget(textEdit);

        ExportWizard->addPage(wizardPage);

        retranslateUi(ExportWizard);

        QMetaObject::connectSlotsByName(ExportWizard);
    } // setupUi

    void retranslateUi(QWizard* ExportWizard)
    {
        ExportWizard->setWindowTitle(QCoreApplication::translate("ExportWizard", "Export settings", nullptr));
        wizardPage1->setTitle(
            QCoreApplication::translate("ExportWizard", "The choice of export settings", nullptr));
        wizardPage1->setSubTitle(QCoreApplication::translate(
            "ExportWizard", "Select the application settings that you want to save.", nullptr));
        cbApplication->setText(QCoreApplication::translate("ExportWizard", "Application settings", nullptr));
        cbSecurity->setText(QCoreApplication::translate("ExportWizard", "Security settings", nullptr));
        cbMenu->setText(QCoreApplication::translate("ExportWizard", "Menu settings", nullptr));
        cbHostGraph->setText(QCoreApplication::translate("ExportWizard", "Host graph", nullptr));
        wizardPage2->setTitle(QCoreApplication::translate("ExportWizard", "Saving your settings", nullptr));
        wizardPage2->setSubTitle(QCoreApplication::translate(
            "ExportWizard", "Specify the name of the configuration file and the path to save it.", nullptr));
        label_3->setText(QCoreApplication::translate("ExportWizard", "File name", nullptr));
        pushButton->setText(QCoreApplication::translate("ExportWizard", "...", nullptr));
        wizardPage->setTitle(QCoreApplication::translate("ExportWizard", "Finish", nullptr));
        wizardPage->setSubTitle(
            QCoreApplication::translate("ExportWizard", " Report Wizard to save the settings.", nullptr));
    } // retranslateUi
};
