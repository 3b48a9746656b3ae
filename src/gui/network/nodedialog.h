#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class EditPrompt;
class NodeAttr;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The host attributes dialog: name, address, port, host type, protocol variables, description.
class NodeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit NodeDialog(NodeAttr* node, QWidget* parent = nullptr);
    ~NodeDialog() override;

    QString name() const;
    QString hostName() const;
    QString port() const;
    QString type() const;
    QString description() const;
    // (variable name, value) of every variable row, in row order.
    QList<QPair<QString, QString>> protocolValues() const;

    void setName(const QString& text);
    void setHostName(const QString& text);
    void setPort(const QString& text);
    void setType(const QString& text);
    void setDescription(const QString& text);

    // Where the port warning goes; not owned, null for message boxes.
    void setPrompt(EditPrompt* prompt);

    // Empty text or a decimal number of 0..65535; the value is stored in port when given.
    static bool isValidPort(const QString& text, unsigned short* port = nullptr);
    // Variables whose values must not be shown (SNMP communities, passwords).
    static bool isSecretVariable(const QString& name);

    QLineEdit* nameLineEdit;
    QLineEdit* hostLineEdit;
    QLabel* portLabel;
    QLineEdit* portLineEdit;
    QComboBox* typeComboBox;
    QPlainTextEdit* plainTextEdit;
    QPushButton* okButton;
    QPushButton* cancelButton;

public slots:
    void accept() override;
    void appendProtocolField();
    void textChanged(const QString& text);

private:
    void setupUi();
    void buildProtocolFields(bool keepPort);

    NodeAttr* m_pNode;
    EditPrompt* m_pPrompt;
    QGridLayout* m_pGrid;
    // label, line edit, label, line edit, ...
    QList<QWidget*> m_listProtocolWidgets;
};
