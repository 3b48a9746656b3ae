#pragma once

#include <QDialog>
#include <QPalette>

class AddDeviceData;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class AddDeviceDlg : public QDialog
{
    Q_OBJECT
public:
    explicit AddDeviceDlg(QWidget* parent = nullptr);
    ~AddDeviceDlg() override;

    void setData(AddDeviceData* data);

    QLineEdit* tagEdit() const { return m_pTagEdit; }
    QLineEdit* baseTagEdit() const { return m_pBaseTagEdit; }
    QComboBox* classCombo() const { return m_pClassCombo; }
    QPushButton* okButton() const { return m_pOkButton; }
    const QPalette& errorPalette() const { return m_errorPalette; }
    const QPalette& normalPalette() const { return m_normalPalette; }

public slots:
    void slotOkClicked();
    void slotTextChanged(QString text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_pTagLabel;
    QLineEdit* m_pTagEdit;
    QLabel* m_pBaseTagLabel;
    QLineEdit* m_pBaseTagEdit;
    QLabel* m_pClassLabel;
    QComboBox* m_pClassCombo;
    QPushButton* m_pOkButton;
    QPushButton* m_pCancelButton;
    AddDeviceData* m_pData = nullptr;
    QPalette m_normalPalette;
    QPalette m_errorPalette;
};
