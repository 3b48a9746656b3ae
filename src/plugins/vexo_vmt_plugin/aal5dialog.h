#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The values of a new AAL5 interface on the ATM port on screen. Ok stays disabled while the name is empty.
class Aal5Dialog : public QDialog
{
    Q_OBJECT
public:
    explicit Aal5Dialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    QString name() const;
    QString pvcProfile() const;
    void setPvcList(const QStringList& names);
    QPushButton* okPushButton() const { return okButton; }

public slots:
    void enableOkButton(const QString& name);

private:
    void setupUi();

    QLineEdit* nameLineEdit = nullptr;
    QComboBox* pvcComboBox = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};
