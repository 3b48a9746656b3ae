#pragma once

#include <QWidget>

class ConfigActionDialog;
class ParamClass;
class QCloseEvent;
class QComboBox;
class QCompleter;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TableView;

// The "Template Creator" window: an ordered list of actions assembled from the parameter
// classes of a host type's device classes or from existing template files, edited one by one
// and written as "templates/<type>/<name>.xml".
class TemplateCreator : public QWidget
{
    Q_OBJECT
public:
    enum Column {
        ColClass = 0,
        ColCondition,
        ColFirst,
        ColSecond,
        ColParam,
        ColValue,
        ColButton,
        ColumnCount
    };
    // On the condition cell of a param_value row: the base-tag list its file gave the condition
    // (empty: every board), kept through edits so that the written file still names the board.
    static constexpr int BaseTagRole = Qt::UserRole + 40;

    // The widgets of the window.
    struct Form {
        QLineEdit* typeEdit;
        QToolButton* deleteTemplateType;
        QLineEdit* nameEdit;
        QToolButton* deleteTemplateName;
        QRadioButton* singleButton;
        QRadioButton* complexButton;
        QStackedWidget* stackedWidget;
        QTreeWidget* deviceTree;
        QComboBox* nodeType;
        QTreeWidget* paramTree;
        QTreeWidget* typeTree;
        QTreeWidget* nameTree;
        QToolButton* addButton;
        QToolButton* removeButton;
        TableView* templateTable;
        QPushButton* helpButton;
        QPushButton* createButton;
    };

    explicit TemplateCreator(QWidget* parent = nullptr);
    ~TemplateCreator() override;

    Form* form() const { return ui; }
    QStandardItemModel* model() const { return m_pModel; }

    bool newTemplateType();
    bool isTemplate() const;
    void addParamsFromDevClass();
    void addParamsFromTemplate();
    bool fillFieldInActionConfigDialog(ConfigActionDialog* dialog);
    void applayChangeInAction(ConfigActionDialog* dialog);

signals:
    void signalWindowClosed();
    void templateCreated();
    void viewHelp(QString url);

public slots:
    void setDeviceClassList(QString nodeTypeName);
    void setTemplateTypeList();
    void setSingleView(bool checked);
    void setComplexView(bool checked);
    void updateNameCompletion(QString type = QString());
    void namaEditChanged(QString name = QString());
    void deleteTemplateType();
    void deleteTemplateName();
    void deleteAllFiles(QString path);
    void deviceClassChanget(QTreeWidgetItem* item);
    void templTypeChanget(QTreeWidgetItem* item);
    void paramMoved(int = 0, int = 0, int = 0);
    void addParams();
    void removeParam();
    void createTemplate();
    void slotActionChanged(QModelIndex index);
    void editNextAction();
    void editPrevioustAction();
    void finishEditAction();
    void viewHelpWindow();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createForm();
    QList<QStandardItem*> makeRow(const QString& className, const QString& paramName) const;
    void setCondition(const QList<QStandardItem*>& row, int type, const QString& first,
                      const QString& second) const;
    void setValueCell(QStandardItem* item, const QString& className, const QString& paramName, ParamClass* pc,
                      bool fromTemplate) const;
    int rowAt(int position) const;
    QString cellText(int row, int column) const;
    QString typedType() const;
    QString typedName() const;

    Form* ui;
    QCompleter* m_pTypeCompleter = nullptr;
    QCompleter* m_pNameCompleter = nullptr;
    QStandardItemModel* m_pModel = nullptr;
};
