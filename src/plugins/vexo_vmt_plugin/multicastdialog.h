#pragma once

#include <QDialog>
#include <QStringList>

class QAbstractButton;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;

namespace vmt
{

// The values of a new multicast profile; the caller reads the widgets. Apply stays disabled
// until a name and a complete dotted address are given.
class MulticastDialog : public QDialog
{
    Q_OBJECT
public:
    explicit MulticastDialog(const QStringList& vlanList, QWidget* parent = nullptr,
                             Qt::WindowFlags flags = Qt::WindowFlags());

    QPushButton* applyButton = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QLineEdit* nameLineEdit = nullptr;
    QLineEdit* ipLineEdit = nullptr;
    QComboBox* vlanComboBox = nullptr;

public slots:
    void enableOkButton();
    void buttonClicked(QAbstractButton* button);

private:
    void setupUi();

    QStringList m_vlanList;
};

} // namespace vmt
