#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class Action;
class ActionBox;
class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The "Template Managment" window: applies a stored template to chosen devices of connected
// hosts, or a profile to chosen hosts, and shows a result icon per target.
class TemplateManager : public QWidget
{
    Q_OBJECT
public:
    // Column 2 of a target row also keeps the result icon's path under Qt::UserRole.
    static const int ResultColumn = 2;

    struct Form {
        QComboBox* templateTypeComboBox;
        QComboBox* templateNameComboBox;
        QPushButton* pbView;
        QTreeWidget* nodeTree;
        QTreeWidget* deviceTree;
        QPushButton* removeCopyButton;
        QPushButton* addCopyButton;
        QTreeWidget* copyDeviceTree;
        QPushButton* helpButton;
        QPushButton* applyButton;
    };

    explicit TemplateManager(QWidget* parent = nullptr);
    ~TemplateManager() override;

    Form* form() const { return ui; }
    int fileKind() const { return m_iFileKind; }
    QString getFilePath() const;
    QList<Action*> readTemplate(const QString& file);
    void evaluateActions(QList<Action*>& actions);

signals:
    void signalWindowClosed();
    void viewHelp(QString url);

public slots:
    void engineAppend(int key);
    void aboutToEngineDelete(int key);
    void deviceDbUpdate(int key);
    void nodeChanged(QTreeWidgetItem* currentItem);
    void copyDevice();
    void removeDevice();
    void createTemplateTypeList();
    void createTemplateNameList();
    void updateTemplateList();
    void updateSupportedDevice();
    void viewTemplate();
    void applyTemplate();
    void dataEngineChanged();
    void viewHelpWindow();
    void enabledApplyButton();
    void indicateProfoleApply(int num, bool state);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createForm();
    void fillNodeTable();
    // Template rows: the writes were handed over, not yet taken by the node.
    void setQueued(QTreeWidgetItem* row);
    void setResult(QTreeWidgetItem* row, bool ok);

    Form* ui;
    QStringList m_supportedClasses;
    int m_iFileKind = 0;
    QPointer<ActionBox> m_pRun;
};
