#pragma once

// The form of the settings import wizard (Ui_ImportWizard): the archive name with the hint, the
// report. Written by hand in uic's shape; the name avoids the build's automatic ui_*.h rule.

#include <QtCore/QVariant>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWizard>
#include <QtWidgets/QWizardPage>

class Ui_ImportWizard
{
public:
    QWizardPage* wizardPage1;
    QGridLayout* gridLayout;
    QLabel* label;
    QLineEdit* lineEdit;
    QPushButton* pushButton;
    QLabel* label_2;
    QWizardPage* wizardPage2;
    QVBoxLayout* verticalLayout;
    QLabel* infoLabel;

    void setupUi(QWizard* ImportWizard)
    {
        if (ImportWizard->objectName().isEmpty())
            ImportWizard->setObjectName("ImportWizard");
        ImportWizard->resize(502, 225);
        ImportWizard->setWizardStyle(QWizard::ModernStyle);
        ImportWizard->setOptions(QWizard::NoBackButtonOnStartPage | QWizard::NoBackButtonOnLastPage |
                                 QWizard::NoCancelButton);
        wizardPage1 = new QWizardPage();
        wizardPage1->setObjectName("wizardPage1");
        gridLayout = new QGridLayout(wizardPage1);
        gridLayout->setObjectName("gridLayout");
        label = new QLabel(wizardPage1);
        label->setObjectName("label");

        gridLayout->addWidget(label, 0, 0, 1, 1);

        lineEdit = new QLineEdit(wizardPage1);
        lineEdit->setObjectName("lineEdit");

        gridLayout->addWidget(lineEdit, 0, 1, 1, 1);

        pushButton = new QPushButton(wizardPage1);
        pushButton->setObjectName("pushButton");
        pushButton->setMaximumSize(QSize(40, 16777215));

        gridLayout->addWidget(pushButton, 0, 2, 1, 1);

        label_2 = new QLabel(wizardPage1);
        label_2->setObjectName("label_2");
        QFont font;
        font.setFamilies({QString::fromUtf8("Liberation Sans")});
        font.setPointSize(10);
        label_2->setFont(font);
        label_2->setTextFormat(Qt::RichText);
        label_2->setWordWrap(true);
        label_2->setMargin(4);

        gridLayout->addWidget(label_2, 1, 0, 1, 3);

        ImportWizard->addPage(wizardPage1);
        wizardPage2 = new QWizardPage();
        wizardPage2->setObjectName("wizardPage2");
        verticalLayout = new QVBoxLayout(wizardPage2);
        verticalLayout->setObjectName("verticalLayout");
        infoLabel = new QLabel(wizardPage2);
        infoLabel->setObjectName("infoLabel");
        infoLabel->setWordWrap(true);

        verticalLayout->addWidget(infoLabel);

        ImportWizard->addPage(wizardPage2);

        retranslateUi(ImportWizard);

        QMetaObject::connectSlotsByName(ImportWizard);
    } // setupUi

    void retranslateUi(QWizard* ImportWizard)
    {
        ImportWizard->setWindowTitle(QCoreApplication::translate("ImportWizard", "Wizard", nullptr));
        wizardPage1->setTitle(QCoreApplication::translate("ImportWizard", "Импорт настроек", nullptr));
        wizardPage1->setSubTitle(QCoreApplication::translate(
            "ImportWizard", "Выберите архив с конфигурацией приложения", nullptr));
        label->setText(QCoreApplication::translate("ImportWizard", "Имя файла", nullptr));
        pushButton->setText(QCoreApplication::translate("ImportWizard", "...", nullptr));
        label_2->setText(QCoreApplication::translate(
            "ImportWizard",
            "<html><head/><body><p><span style=\" font-weight:600;\">Подсказка</span>. Что бы настройки были "
            "корректно применены, необходимо перезапустить клиетн и не предпринимая предварительно никаких "
            "действий, произвести импорт настроек.</p></body></html>",
            nullptr));
        wizardPage2->setTitle(QCoreApplication::translate("ImportWizard", "Завершение", nullptr));
        wizardPage2->setSubTitle(QCoreApplication::translate(
            "ImportWizard", "Отчёт мастера импорта настроек приложения.", nullptr));
        infoLabel->setText(QString());
    } // retranslateUi
};
