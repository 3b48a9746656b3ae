#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The device-box attributes dialog: name and device-box file, with the two filling options.
class DeviceBoxDialog : public QDialog
{
    Q_OBJECT
public:
    explicit DeviceBoxDialog(QWidget* parent = nullptr);

    void setName(const QString& name);
    QString getName() const;
    void setFileName(const QString& name);
    QString getFileName() const;
    bool isMergeNode() const;
    bool isAutoCreateNode() const;

    QLineEdit* nameLineEdit;
    QComboBox* fileComboBox;
    QCheckBox* mergeNodeChecker;
    QCheckBox* autocreateNodeChecker;
    QPushButton* okButton;
    QPushButton* cancelButton;

private:
    void setupUi();
    void setupDialog();
};
