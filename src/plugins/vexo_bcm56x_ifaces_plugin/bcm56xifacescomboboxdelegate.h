#pragma once

#include <QItemDelegate>
#include <QStringList>

namespace bcm56x_ifaces
{

// The choice editor of the interface settings rows. Choosing an entry ends the edit at once; only a
// real change of the cell's text is stored and reported. No editor opens while not allowed.
class Bcm56xIfacesComboBoxDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    Bcm56xIfacesComboBoxDelegate(const QStringList& entries, QObject* parent, bool allowed);
    ~Bcm56xIfacesComboBoxDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    void setAllowed(bool allowed) { m_bAllowed = allowed; }
    bool isAllowed() const { return m_bAllowed; }
    const QStringList& entries() const { return m_lstEntries; }

signals:
    void signalDelegateDataChanged(QModelIndex index) const;

public slots:
    void slotDataChanged(int cmbIndex);

private:
    QStringList m_lstEntries;
    bool m_bAllowed;
};

} // namespace bcm56x_ifaces
