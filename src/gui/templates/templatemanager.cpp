#include "templatemanager.h"

#include "abstractlog.h"
#include "action.h"
#include "actionbox.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "nodeattr.h"
#include "paramclass.h"
#include "presentationconditiondelegat.h"
#include "saxtemplateparser.h"
#include "share.h"
#include "templatefiles.h"
#include "templateprompt.h"
#include "ystddelegate.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{

const char* kUserKey = "TemplateManager";
const int kKeyRole = Qt::UserRole + 3;
const QColor kNameColor(174, 217, 249);
const QString kOkIcon = QStringLiteral(":/images/images/ok.png");
const QString kFalseIcon = QStringLiteral(":/images/images/false.png");

QTreeWidget* makeList(QWidget* parent, const QStringList& headers, QAbstractItemView::SelectionMode mode)
{
    auto* tree = new QTreeWidget(parent);
    tree->setHeaderLabels(headers);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setSelectionMode(mode);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setRootIsDecorated(false);
    tree->setItemsExpandable(false);
    tree->setExpandsOnDoubleClick(false);
    tree->setMinimumHeight(50);
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionsMovable(false);
    return tree;
}

QWidget* labelled(QWidget* parent, const QString& text, QWidget* inner)
{
    auto* box = new QWidget(parent);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(text, box));
    inner->setParent(box);
    l->addWidget(inner);
    return box;
}

} // namespace

TemplateManager::TemplateManager(QWidget* parent) : QWidget(parent), ui(new Form)
{
    createForm();
    fillNodeTable();
    createTemplateTypeList();
    createTemplateNameList();
    updateSupportedDevice();
    if (share::engineBox) {
        connect(share::engineBox, &EngineBox::signalEngineAppended, this, &TemplateManager::engineAppend);
        connect(share::engineBox, &EngineBox::signalAboutToEngineDelete, this,
                &TemplateManager::aboutToEngineDelete);
    }
    connect(ui->pbView, &QPushButton::clicked, this, &TemplateManager::viewTemplate);
    connect(ui->applyButton, &QPushButton::clicked, this, &TemplateManager::applyTemplate);
    connect(ui->nodeTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { nodeChanged(current); });
    connect(ui->addCopyButton, &QPushButton::clicked, this, &TemplateManager::copyDevice);
    connect(ui->removeCopyButton, &QPushButton::clicked, this, &TemplateManager::removeDevice);
    connect(ui->templateTypeComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TemplateManager::createTemplateNameList);
    connect(ui->templateNameComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TemplateManager::updateSupportedDevice);
    connect(ui->helpButton, &QPushButton::clicked, this, &TemplateManager::viewHelpWindow);
    setWindowTitle(tr("Template Managment"));
}

TemplateManager::~TemplateManager()
{
    // Node rows go with the window; the engines must not keep pointers to them.
    if (share::engineBox)
        for (Engine* e : share::engineBox->enginesList())
            if (e && e->getUserData(QLatin1String(kUserKey)).value<QTreeWidgetItem*>())
                e->m_userData.remove(QLatin1String(kUserKey));
    delete ui;
}

void TemplateManager::createForm()
{
    setObjectName(QStringLiteral("Form"));
    resize(778, 230);
    setMinimumSize(650, 230);
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    ui->templateTypeComboBox = new QComboBox(this);
    ui->templateNameComboBox = new QComboBox(this);
    ui->pbView = new QPushButton(QIcon(QStringLiteral(":/images/images/View.png")), tr("View"), this);
    grid->addWidget(new QLabel(tr("Template Type"), this), 0, 0);
    grid->addWidget(ui->templateTypeComboBox, 0, 1);
    grid->addWidget(new QLabel(tr("Template Name"), this), 1, 0);
    grid->addWidget(ui->templateNameComboBox, 1, 1);
    grid->addWidget(ui->pbView, 1, 2);
    top->addLayout(grid);

    auto* splitter2 = new QSplitter(Qt::Horizontal, this);
    auto* leftPart = new QWidget(splitter2);
    auto* leftLayout = new QHBoxLayout(leftPart);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, leftPart);
    ui->nodeTree = makeList(nullptr, {tr("Host Name"), tr("Type")}, QAbstractItemView::SingleSelection);
    ui->deviceTree = makeList(nullptr, {tr("Device Name")}, QAbstractItemView::ExtendedSelection);
    splitter->addWidget(labelled(splitter, tr("Node List"), ui->nodeTree));
    splitter->addWidget(labelled(splitter, tr("Device List"), ui->deviceTree));
    leftLayout->addWidget(splitter, 1);
    auto* arrows = new QVBoxLayout;
    ui->removeCopyButton =
        new QPushButton(QIcon(QStringLiteral(":/images/images/arrow_left.png")), QString(), leftPart);
    ui->addCopyButton =
        new QPushButton(QIcon(QStringLiteral(":/images/images/arrow_right.png")), QString(), leftPart);
    for (QPushButton* b : {ui->removeCopyButton, ui->addCopyButton})
        b->setMaximumWidth(30);
    arrows->addStretch(1);
    arrows->addWidget(ui->removeCopyButton);
    arrows->addWidget(ui->addCopyButton);
    arrows->addStretch(1);
    leftLayout->addLayout(arrows);
    ui->copyDeviceTree = makeList(nullptr, {tr("Device Name"), tr("IP Address"), tr("~~")},
                                  QAbstractItemView::ExtendedSelection);
    splitter2->addWidget(leftPart);
    splitter2->addWidget(labelled(splitter2, tr("Copy Device List"), ui->copyDeviceTree));
    top->addWidget(splitter2, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    ui->helpButton = new QPushButton(QIcon(QStringLiteral(":/images/images/help.png")), tr("Help"), this);
    ui->applyButton = new QPushButton(QIcon(QStringLiteral(":/images/images/apply.png")), tr("Apply"), this);
    bottom->addWidget(ui->helpButton);
    bottom->addWidget(ui->applyButton);
    top->addLayout(bottom);

    ui->nodeTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ui->nodeTree->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    ui->deviceTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ui->copyDeviceTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ui->copyDeviceTree->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    ui->copyDeviceTree->header()->setSectionResizeMode(2, QHeaderView::Fixed);
    ui->copyDeviceTree->header()->resizeSection(2, 25);
}

// ---------------------------------------------------------------------------------------------
// hosts and devices

void TemplateManager::fillNodeTable()
{
    if (!share::engineBox)
        return;
    for (Engine* e : share::engineBox->enginesList())
        if (e && e->nodeAttr())
            engineAppend(e->nodeAttr()->key());
}

void TemplateManager::engineAppend(int key)
{
    Engine* engine = share::engineBox ? share::engineBox->getEngine(key) : nullptr;
    if (!engine || !engine->nodeAttr())
        return;
    NodeAttr* node = engine->nodeAttr();
    connect(node, &NodeAttr::signalNodeAttrChanged, this, &TemplateManager::dataEngineChanged,
            Qt::UniqueConnection);
    auto* row = new QTreeWidgetItem(ui->nodeTree, {node->url(), node->hostTypeName()});
    row->setData(0, kKeyRole, key);
    engine->setUserData(QLatin1String(kUserKey), QVariant::fromValue(row));
}

void TemplateManager::dataEngineChanged()
{
    auto* node = qobject_cast<NodeAttr*>(sender());
    Engine* engine = node && share::engineBox ? share::engineBox->getEngineByNodeAttr(node) : nullptr;
    if (!engine)
        return;
    if (auto* row = engine->getUserData(QLatin1String(kUserKey)).value<QTreeWidgetItem*>()) {
        row->setText(0, node->url());
        row->setText(1, node->hostTypeName());
    }
}

void TemplateManager::aboutToEngineDelete(int key)
{
    Engine* engine = share::engineBox ? share::engineBox->getEngine(key) : nullptr;
    if (!engine)
        return;
    auto* row = engine->m_userData.take(QLatin1String(kUserKey)).value<QTreeWidgetItem*>();
    delete row;
}

void TemplateManager::nodeChanged(QTreeWidgetItem* currentItem)
{
    if (currentItem)
        deviceDbUpdate(currentItem->data(0, kKeyRole).toInt());
}

void TemplateManager::deviceDbUpdate(int key)
{
    Engine* engine = share::engineBox ? share::engineBox->getEngine(key) : nullptr;
    if (!engine)
        return;
    ui->deviceTree->clear();
    if (!engine->isConnected() || !engine->deviceDb())
        return;
    const QTreeWidgetItem* node = ui->nodeTree->currentItem();
    if (m_iFileKind == 2 && node) {
        auto* row = new QTreeWidgetItem(ui->deviceTree, {node->text(1)});
        QFont f = row->font(0);
        f.setItalic(true);
        row->setFont(0, f);
        row->setData(0, Qt::UserRole, 1);
        row->setData(0, kKeyRole, node->data(0, kKeyRole));
    } else if (!m_supportedClasses.isEmpty()) {
        const QVariant nodeKey = node ? node->data(0, kKeyRole) : QVariant(key);
        for (const Device* d : engine->deviceDb()->deviceList()) {
            if (!m_supportedClasses.contains(d->className()))
                continue;
            auto* row = new QTreeWidgetItem(ui->deviceTree, {d->getName()});
            row->setData(0, kKeyRole, nodeKey);
        }
    }
}

void TemplateManager::copyDevice()
{
    const QTreeWidgetItem* node = ui->nodeTree->currentItem();
    if (!sender() || !node)
        return;
    const QString url = node->text(0);
    for (const QTreeWidgetItem* d : ui->deviceTree->selectedItems()) {
        auto* row = new QTreeWidgetItem(ui->copyDeviceTree, {d->text(0), url});
        row->setData(0, Qt::UserRole, url);
        row->setData(0, kKeyRole, d->data(0, kKeyRole));
        if (d->data(0, Qt::UserRole).toInt() == 1) {
            QFont f = row->font(0);
            f.setItalic(true);
            row->setFont(0, f);
            row->setData(0, Qt::UserRole + 1, 1);
        }
    }
}

void TemplateManager::removeDevice()
{
    if (!sender())
        return;
    qDeleteAll(ui->copyDeviceTree->selectedItems());
}

// ---------------------------------------------------------------------------------------------
// files

void TemplateManager::createTemplateTypeList()
{
    ui->templateTypeComboBox->clear();
    if (QDir(TemplateFiles::rootPath()).exists()) {
        const QStringList types = TemplateFiles::typeList();
        if (types.isEmpty())
            ui->templateTypeComboBox->addItem(tr("list is empty"));
        else
            ui->templateTypeComboBox->addItems(types);
    } else {
        qWarning("[TemplateManager::createTemplateTypeList] : Cannot find the templates directory");
        ui->templateTypeComboBox->addItem(tr("list is empty"));
    }
}

void TemplateManager::createTemplateNameList()
{
    ui->templateNameComboBox->clear();
    const QString type = ui->templateTypeComboBox->currentText();
    // No type yet: the type combo is being rebuilt, and its first item brings the names.
    if (type.isEmpty())
        return;
    if (type == tr("list is empty")) {
        ui->templateNameComboBox->addItem(tr("list is empty"));
        return;
    }
    const QString path = TemplateFiles::typePath(type);
    if (!path.isEmpty() && QDir(path).exists()) {
        const QStringList names = TemplateFiles::nameList(type);
        if (names.isEmpty())
            ui->templateNameComboBox->addItem(tr("list is empty"));
        else
            ui->templateNameComboBox->addItems(names);
    } else {
        qWarning("%s",
                 qPrintable(
                     tr("[TemplateManager::createTemplateNameList] : Cannot find the templates/%1 directory")
                         .arg(type)));
    }
}

QString TemplateManager::getFilePath() const
{
    const QString name = ui->templateNameComboBox->currentText();
    const QString type = ui->templateTypeComboBox->currentText();
    if (name == tr("list is empty") || type == tr("list is empty") || type.isEmpty() || name.isEmpty())
        return QString();
    const QString path = TemplateFiles::templatePath(type, name);
    return TemplateFiles::staysInside(path) ? path : QString();
}

void TemplateManager::updateSupportedDevice()
{
    const QString path = getFilePath();
    if (path.isEmpty())
        return;
    m_supportedClasses = SaxTemplateParser::supportedDeviceClass(path);
    m_supportedClasses.removeDuplicates();
    m_iFileKind = SaxTemplateParser::isTemplate(path);
    nodeChanged(ui->nodeTree->currentItem());
    ui->copyDeviceTree->clear();
}

void TemplateManager::updateTemplateList()
{
    createTemplateTypeList();
    createTemplateNameList();
    updateSupportedDevice();
}

QList<Action*> TemplateManager::readTemplate(const QString& file)
{
    QList<Action*> actions;
    if (file.isEmpty())
        return actions;
    SaxTemplateParser parser;
    parser.readFile(file, actions);
    return actions;
}

// ---------------------------------------------------------------------------------------------
// viewing

void TemplateManager::viewTemplate()
{
    QList<Action*> actions = readTemplate(getFilePath());
    QDialog dialog(this);
    auto* layout = new QGridLayout(&dialog);
    auto* view = new QTableView(&dialog);
    layout->addWidget(view, 0, 0);
    auto* model = new QStandardItemModel(0, 6, view);
    model->setHorizontalHeaderLabels(
        {tr("Device Type"), tr("Condition"), QString(), QString(), tr("Param Name"), tr("Value")});
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    view->verticalHeader()->setDefaultSectionSize(18);
    view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    view->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    view->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Interactive);
    view->setColumnHidden(2, true);
    view->setColumnHidden(3, true);
    view->setItemDelegateForColumn(1, new PresentationConditionDelegat(view));
    view->setItemDelegateForColumn(5, new YStdDelegate(view));

    for (const Action* a : std::as_const(actions)) {
        const int r = model->rowCount();
        model->insertRow(r);
        // An action without its device or parameter element shows as an empty row.
        if (!a || !a->device || !a->param)
            continue;
        ParamClass* pc = TemplateFiles::findParamClass(a->device->className, a->param->name);
        if (!pc)
            continue;
        QList<QStandardItem*> items;
        for (int c = 0; c < 6; ++c) {
            items << new QStandardItem;
            items.last()->setEditable(false);
        }
        items[0]->setText(a->device->className);
        items[0]->setBackground(kNameColor);
        const ConditionHelper* c = a->condition;
        if (c && c->type == ConditionHelper::DeviceTag) {
            items[1]->setText(tr("device_tag"));
            items[2]->setText(c->btag);
            items[3]->setText(c->tag);
        } else if (c && c->type == ConditionHelper::ParamValue) {
            items[1]->setText(tr("param_value"));
            items[2]->setText(c->name);
            items[3]->setText(c->value);
        } else {
            items[1]->setText(tr("disabled"));
        }
        items[2]->setBackground(palette().color(QPalette::Window));
        items[3]->setBackground(palette().color(QPalette::Window));
        items[4]->setText(a->param->name);
        items[4]->setBackground(kNameColor);
        QString value = a->param->value;
        if (pc->type == Vexo::UINT || pc->type == Vexo::INT || pc->type == Vexo::FLOAT) {
            // Only a decimal number is looked up, so 0x10 does not show the name of 0.
            bool ok = false;
            const quint32 word = YStdDelegate::decimalWord(value, &ok);
            if (ok && pc->valueNames.contains(word))
                value = pc->valueNames.value(word);
        }
        items[5]->setText(value);
        items[5]->setData(int(YStdDelegate::LineEdit), YStdDelegate::KindRole);
        ParamClass* array = TemplateFiles::arrayClass(a->device->className, a->param->name);
        items[5]->setData(QVariant::fromValue(array ? array : pc), YStdDelegate::ClassRole);
        for (int col = 0; col < 6; ++col)
            model->setItem(r, col, items[col]);
    }
    qDeleteAll(actions);
    dialog.resize(682, dialog.height());
    TemplatePrompt::current()->execDialog(&dialog);
}

// ---------------------------------------------------------------------------------------------
// applying

void TemplateManager::setResult(QTreeWidgetItem* row, bool ok)
{
    const QString icon = ok ? kOkIcon : kFalseIcon;
    row->setIcon(ResultColumn, QIcon(icon));
    row->setData(ResultColumn, Qt::UserRole, icon);
    row->setText(ResultColumn, QString());
    row->setToolTip(ResultColumn, QString());
}

void TemplateManager::setQueued(QTreeWidgetItem* row)
{
    // A template only hands its writes to the kernel's queue: whether the node takes them is not
    // known when the mark is set.
    setResult(row, true);
    row->setText(ResultColumn, tr("queued"));
    row->setToolTip(ResultColumn, tr("The writes are queued; the node has not taken them yet"));
}

void TemplateManager::applyTemplate()
{
    QTreeWidget* targets = ui->copyDeviceTree;
    if (targets->topLevelItemCount() == 0)
        return;
    for (int i = 0; i < targets->topLevelItemCount(); ++i) {
        targets->topLevelItem(i)->setIcon(ResultColumn, QIcon());
        targets->topLevelItem(i)->setData(ResultColumn, Qt::UserRole, QVariant());
        targets->topLevelItem(i)->setText(ResultColumn, QString());
        targets->topLevelItem(i)->setToolTip(ResultColumn, QString());
    }
    QList<Action*> actions = readTemplate(getFilePath());
    if (actions.isEmpty())
        return;
    evaluateActions(actions);
}

void TemplateManager::evaluateActions(QList<Action*>& actions)
{
    ui->applyButton->setEnabled(false);
    auto* box = new ActionBox(this);
    QTreeWidget* targets = ui->copyDeviceTree;
    if (m_iFileKind == 1) {
        QStringList queued;
        for (int i = 0; i < targets->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = targets->topLevelItem(i);
            if (box->evaluateTemplate(actions, row->data(0, kKeyRole).toInt(), row->text(0))) {
                setQueued(row);
                queued << QStringLiteral("%1 (%2)").arg(row->text(0), row->text(1));
            } else {
                setResult(row, false);
            }
        }
        // The word beside the mark is read whole.
        if (!queued.isEmpty()) {
            const int was = targets->header()->sectionSize(ResultColumn);
            targets->resizeColumnToContents(ResultColumn);
            if (targets->header()->sectionSize(ResultColumn) < was)
                targets->header()->resizeSection(ResultColumn, was);
        }
        if (!queued.isEmpty() && share::pLog)
            share::pLog->addMessage(tr("Template \"%1\": the writes to %2 are queued; the node has not taken "
                                       "them yet")
                                        .arg(ui->templateNameComboBox->currentText(),
                                             queued.join(QStringLiteral(", "))));
    } else if (m_iFileKind == 2) {
        connect(box, &ActionBox::signalEvaluateProfileFinish, this, &TemplateManager::enabledApplyButton);
        connect(box, &ActionBox::signalCheckProfile, this, &TemplateManager::indicateProfoleApply);
        // However the run ends, Apply comes back when the run object goes.
        connect(box, &QObject::destroyed, this, &TemplateManager::enabledApplyButton);
        for (int i = 0; i < targets->topLevelItemCount(); ++i)
            box->m_engineKeys << targets->topLevelItem(i)->data(0, kKeyRole).toInt();
        box->m_actions = actions;
        actions.clear();
        m_pRun = box;
        box->evaluateProfile();
        return;
    }
    qDeleteAll(actions);
    actions.clear();
    delete box;
    ui->applyButton->setEnabled(true);
}

void TemplateManager::indicateProfoleApply(int num, bool state)
{
    // A row removed during the run leaves its position empty.
    if (QTreeWidgetItem* row = ui->copyDeviceTree->topLevelItem(num))
        setResult(row, state);
}

void TemplateManager::enabledApplyButton()
{
    ui->applyButton->setEnabled(true);
}

void TemplateManager::viewHelpWindow()
{
    emit viewHelp(QStringLiteral("qthelp://vexo-client/doc/doc/html/bk01pt01ch08s02.html"));
}

void TemplateManager::closeEvent(QCloseEvent* event)
{
    emit signalWindowClosed();
    event->accept();
}
