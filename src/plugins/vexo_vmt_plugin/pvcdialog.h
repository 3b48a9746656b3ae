#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The values of a new PVC profile. Ok stays disabled while the name is empty.
class PvcDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PvcDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    QString name() const;
    int vpi() const;
    int vci() const;
    QPushButton* okPushButton() const { return okButton; }

public slots:
    void enableOkButton(const QString& name);

private:
    void setupUi();

    QLineEdit* nameLineEdit = nullptr;
    QSpinBox* vpiSpinBox = nullptr;
    QSpinBox* vciSpinBox = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};
