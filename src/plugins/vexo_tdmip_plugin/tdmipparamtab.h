#pragma once

#include <QWidget>

class QAbstractItemModel;
class QTableWidget;
class Ui_TdmIpForm;

namespace tdmip
{

class TdmIpPlugin;

// The board page: builds the form on the terminal's widget, hangs the cell editors on the
// writable rows and turns every finished edit into a write of the bound parameter.
class TdmIpParamTab : public QWidget
{
    Q_OBJECT
public:
    explicit TdmIpParamTab(QWidget* parent);
    ~TdmIpParamTab() override;

    void createRep(TdmIpPlugin* plugin);
    void createWidget();
    void createTable();
    void createDelegate();
    void updateTableSize(QWidget* widget);
    void setRowItemsFlag(QTableWidget* table);
    void setColumnItemsFlag(QTableWidget* table);

    Ui_TdmIpForm* form() const { return m_pForm; }
    TdmIpPlugin* plugin() const { return m_pPlugin; }

public slots:
    void createWriteQuery(QAbstractItemModel* model, int row, int column);
    void slotSaveConfig();

private:
    void fillForm();

    Ui_TdmIpForm* m_pForm;
    TdmIpPlugin* m_pPlugin;
};

} // namespace tdmip
