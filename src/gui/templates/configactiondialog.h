#pragma once

#include <QDialog>
#include <QPointer>
#include <QVariant>

class ParamClass;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// Edits one action of the template creator's table: value editor chosen from the parameter's
// class, and the condition. Its buttons only signal; the creator writes the dialog back into its
// row and moves it. Deletes itself when closed.
class ConfigActionDialog : public QDialog
{
    Q_OBJECT
public:
    ConfigActionDialog(int number, QWidget* parent = nullptr);

    void setPrmValue(ParamClass* pc, const QVariant& value);
    QString prmValue() const;

    int valueEditorKind() const { return m_iKind; }
    QWidget* valueEditor() const { return m_pEditor; }

    // The displayed position (1-based) of the edited action in the creator's table.
    int m_iNumAction;

    QLabel* lbNumAction;
    QLabel* lbDeviceClass;
    QLabel* lbParamName;
    QHBoxLayout* paramValueLayout;
    QRadioButton* rbDeviceTag;
    QLineEdit* leTag;
    QLineEdit* leBaseTag;
    QRadioButton* rbParamName;
    QComboBox* cbCondPrmName;
    QLineEdit* leCondPrmValue;
    QRadioButton* rbUnused;
    QPlainTextEdit* teComments;
    QPushButton* pbOk;
    QPushButton* pbPrev;
    QPushButton* pbNext;

signals:
    void next();
    void previous();
    void apply();

private slots:
    void getFile();

private:
    void createForm();

    int m_iKind;
    QPointer<QWidget> m_pEditor;
    QVariant m_value;
    ParamClass* m_pClass = nullptr;
};
