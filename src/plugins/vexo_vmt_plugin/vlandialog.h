#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The values of a new VLAN profile. Ok stays disabled while the name is empty.
class VlanDialog : public QDialog
{
    Q_OBJECT
public:
    explicit VlanDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    QString name() const;
    int id() const;
    int prio() const;
    QPushButton* okPushButton() const { return okButton; }

public slots:
    void enableOkButton(const QString& name);

private:
    void setupUi();

    QLineEdit* nameLineEdit = nullptr;
    QSpinBox* idSpinBox = nullptr;
    QSpinBox* prioSpinBox = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};
