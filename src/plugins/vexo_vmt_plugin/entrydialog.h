#pragma once

#include <QDialog>
#include <QString>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vmt
{

// The frame of a dialog that enters a new named record: a Name row on top, the record's own
// rows below it, and Ok / Cancel under them. Ok stays disabled while the name is empty.
class EntryDialog : public QDialog
{
    Q_OBJECT
public:
    QString name() const;
    QPushButton* okPushButton() const { return okButton; }

public slots:
    void enableOkButton(const QString& name);

protected:
    explicit EntryDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Called first from the subclass's constructor: lays out the Name row and returns the grid the
    // subclass fills from row 1 on. The name field spans nameColumns columns. The texts come from
    // the subclass's tr(), so each dialog keeps its own translations.
    QGridLayout* beginEntryForm(const QString& nameLabel, int nameColumns = 1);
    // Called last: adds the buttons under the grid and wires them.
    void endEntryForm(QGridLayout* grid, const QString& okText, const QString& cancelText);

    QLineEdit* nameLineEdit = nullptr;

private:
    QVBoxLayout* vertical = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};

} // namespace vmt
