#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The values of a new MAC profile. Ok stays disabled while the name is empty.
class MacDialog : public QDialog
{
    Q_OBJECT
public:
    explicit MacDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    QString name() const;
    QString mac() const;
    QPushButton* okPushButton() const { return okButton; }
    // Whether all six octets of the address are filled in.
    bool macComplete() const;

public slots:
    void enableOkButton(const QString& name);

private:
    void setupUi();

    QLineEdit* nameLineEdit = nullptr;
    QLineEdit* macLineEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};
