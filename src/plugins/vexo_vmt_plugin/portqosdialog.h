#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The values of a new port QoS profile. Ok stays disabled while the name is empty.
class PortQosDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PortQosDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    QString name() const;
    int prio0() const;
    int prio1() const;
    int prio2() const;
    QPushButton* okPushButton() const { return okButton; }

public slots:
    void setName(const QString& name);
    void setPrio0(int prio);
    void setPrio1(int prio);
    void setPrio2(int prio);
    void enableOkButton(const QString& name);

private:
    void setupUi();

    QLineEdit* nameLineEdit = nullptr;
    QSpinBox* prio0SpinBox = nullptr;
    QSpinBox* prio1SpinBox = nullptr;
    QSpinBox* prio2SpinBox = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};
