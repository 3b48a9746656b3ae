#include "templatecreator.h"
#include "utils.h"

#include "abstractlog.h"
#include "action.h"
#include "classdb.h"
#include "configactiondialog.h"
#include "deviceclass.h"
#include "hosttype.h"
#include "hosttypedb.h"
#include "paramclass.h"
#include "paramcore.h"
#include "paramhelper.h"
#include "presentationconditiondelegat.h"
#include "qmevbuttondelegate.h"
#include "regularfile.h"
#include "saxtemplateparser.h"
#include "share.h"
#include "statedata.h"
#include "tableview.h"
#include "templatefiles.h"
#include "templateprompt.h"
#include "ystddelegate.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTextCodec>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QXmlStreamWriter>

namespace
{

const QColor kNameColor(174, 217, 249);

bool writable(const ParamClass* pc)
{
    return pc && (pc->access == 2 || pc->access == 3);
}

// Whether a writable parameter is offered in the parameter tree as itself.
bool listedAsItself(const ParamClass* pc)
{
    return pc->dim == 1 || pc->bit == -1;
}

// The parameters of a class offered for actions: aliases in place of their parameter, no
// bit fields wider than one bit, then the references.
QList<const ParamClass*> offeredParams(const DeviceClass* cls)
{
    QList<const ParamClass*> out;
    for (const ParamClass* pc : cls->paramClasses) {
        if (!writable(pc))
            continue;
        if (!pc->aliases.isEmpty()) {
            for (const ParamClass* a : pc->aliases)
                out << a;
        } else if (listedAsItself(pc)) {
            out << pc;
        }
    }
    for (const ParamClass* ref : cls->references)
        if (writable(ref) && listedAsItself(ref))
            out << ref;
    return out;
}

QString defaultText(const ParamClass* pc)
{
    switch (pc->type) {
    case Vexo::UINT:
    case Vexo::INT:
    case Vexo::FLOAT:
        if (pc->valueNames.contains(pc->defValue))
            return pc->valueNames.value(pc->defValue);
        if (pc->type == Vexo::UINT)
            return QString::number(pc->defValue);
        if (pc->type == Vexo::INT)
            return QString::number(qint32(pc->defValue));
        return QString::number(double(ParamCore::getValueAsFloat(pc->defValue)), 'g', 6);
    case Vexo::ASCIIZ:
        return utils::asciizToText(pc->defBytes);
    case Vexo::FILE:
        return utils::bytesToFileName(pc->defBytes);
    default:
        return QString::fromLatin1(pc->defBytes);
    }
}

// A value read from a file is shown as written; only a number that the class names shows its
// name, so hex texts, large unsigned and float values survive a round trip unchanged.
QString fileValueText(const ParamClass* pc, const QString& value)
{
    if (pc->type == Vexo::UINT || pc->type == Vexo::INT) {
        bool ok = false;
        const quint32 word = YStdDelegate::decimalWord(value, &ok);
        if (ok && pc->valueNames.contains(word))
            return pc->valueNames.value(word);
    }
    return value;
}

// The document as CP1251 bytes; characters outside the code page go as character references.
QByteArray encodeCp1251(const QString& text)
{
    static QTextCodec* codec = QTextCodec::codecForName("CP1251");
    QByteArray out;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            out.append(char(c.unicode()));
        } else if (codec && !c.isSurrogate() && codec->canEncode(c)) {
            out.append(codec->fromUnicode(QString(c)));
        } else {
            uint code = c.unicode();
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                code = QChar::surrogateToUcs4(c, text.at(++i));
            else if (c.isSurrogate())
                code = 0xFFFD;
            out.append("&#x" + QByteArray::number(code, 16).toUpper() + ';');
        }
    }
    return out;
}

QTreeWidget* makeTree(QWidget* parent, const QStringList& headers)
{
    auto* tree = new QTreeWidget(parent);
    tree->setHeaderLabels(headers);
    tree->setRootIsDecorated(false);
    tree->setItemsExpandable(false);
    tree->setExpandsOnDoubleClick(false);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->header()->setSectionsMovable(false);
    return tree;
}

QToolButton* makeToolButton(QWidget* parent, const QString& text, const QString& icon)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setIcon(QIcon(icon));
    return b;
}

} // namespace

TemplateCreator::TemplateCreator(QWidget* parent) : QWidget(parent), ui(new Form)
{
    createForm();
    setTemplateTypeList();
    if (share::hostTypeDb)
        for (const HostType* t : share::hostTypeDb->getHostTypeList())
            ui->nodeType->addItem(t->hostTypeName());
    setDeviceClassList(QStringLiteral("none"));
    ui->nodeType->setCurrentIndex(
        ui->nodeType->findText(QStringLiteral("none"), Qt::MatchExactly | Qt::MatchCaseSensitive));

    connect(ui->nodeType, &QComboBox::currentTextChanged, this, &TemplateCreator::setDeviceClassList);
    connect(ui->singleButton, &QRadioButton::toggled, this, &TemplateCreator::setSingleView);
    connect(ui->complexButton, &QRadioButton::toggled, this, &TemplateCreator::setComplexView);
    connect(ui->addButton, &QToolButton::clicked, this, &TemplateCreator::addParams);
    connect(ui->removeButton, &QToolButton::clicked, this, &TemplateCreator::removeParam);
    connect(ui->createButton, &QPushButton::clicked, this, &TemplateCreator::createTemplate);
    connect(ui->templateTable->verticalHeader(), &QHeaderView::sectionMoved, this,
            &TemplateCreator::paramMoved);
    connect(ui->deviceTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item, QTreeWidgetItem*) { deviceClassChanget(item); });
    connect(ui->typeTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item, QTreeWidgetItem*) { templTypeChanget(item); });
    connect(ui->deleteTemplateType, &QToolButton::clicked, this, &TemplateCreator::deleteTemplateType);
    connect(ui->deleteTemplateName, &QToolButton::clicked, this, &TemplateCreator::deleteTemplateName);
    connect(ui->helpButton, &QPushButton::clicked, this, &TemplateCreator::viewHelpWindow);
}

TemplateCreator::~TemplateCreator()
{
    delete ui;
}

void TemplateCreator::createForm()
{
    setObjectName(QStringLiteral("TemplateCreator"));
    setWindowTitle(tr("Template Creator"));
    resize(708, 452);
    setMinimumHeight(230);
    auto* top = new QVBoxLayout(this);

    auto* grid = new QGridLayout;
    auto* typeLabel = new QLabel(tr("Template Type"), this);
    ui->typeEdit = new QLineEdit(this);
    ui->deleteTemplateType =
        makeToolButton(this, QStringLiteral("..."), QStringLiteral(":/images/images//trash.png"));
    auto* nameLabel = new QLabel(tr("Template Name"), this);
    ui->nameEdit = new QLineEdit(this);
    ui->deleteTemplateName =
        makeToolButton(this, QStringLiteral("..."), QStringLiteral(":/images/images//trash.png"));
    typeLabel->setBuddy(ui->typeEdit);
    nameLabel->setBuddy(ui->nameEdit);
    for (QToolButton* b : {ui->deleteTemplateType, ui->deleteTemplateName}) {
        b->setMaximumSize(24, 22);
        b->setEnabled(false);
    }
    grid->addWidget(typeLabel, 0, 0);
    grid->addWidget(ui->typeEdit, 0, 1);
    grid->addWidget(ui->deleteTemplateType, 0, 2);
    grid->addWidget(nameLabel, 1, 0);
    grid->addWidget(ui->nameEdit, 1, 1);
    grid->addWidget(ui->deleteTemplateName, 1, 2);
    top->addLayout(grid);

    auto* vsplit = new QSplitter(Qt::Vertical, this);
    vsplit->setHandleWidth(6);
    vsplit->setChildrenCollapsible(true);
    auto* panel = new QWidget(vsplit);
    auto* panelLayout = new QVBoxLayout(panel);
    auto* radios = new QHBoxLayout;
    ui->singleButton = new QRadioButton(tr("Single"), panel);
    ui->singleButton->setChecked(true);
    ui->complexButton = new QRadioButton(tr("Complex"), panel);
    radios->addWidget(ui->singleButton);
    radios->addWidget(ui->complexButton);
    radios->addStretch(1);
    panelLayout->addLayout(radios);

    ui->stackedWidget = new QStackedWidget(panel);
    auto* page0 = new QSplitter(Qt::Horizontal);
    page0->setHandleWidth(6);
    page0->setChildrenCollapsible(false);
    auto* left = new QWidget(page0);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    ui->deviceTree = makeTree(left, {tr("Device Type")});
    leftLayout->addWidget(ui->deviceTree);
    auto* nodeRow = new QHBoxLayout;
    auto* nodeLabel = new QLabel(tr("Node Type"), left);
    ui->nodeType = new QComboBox(left);
    nodeLabel->setBuddy(ui->nodeType);
    nodeRow->addWidget(nodeLabel);
    nodeRow->addWidget(ui->nodeType, 1);
    leftLayout->addLayout(nodeRow);
    ui->paramTree = makeTree(page0, {tr("Param Name"), tr("Description")});
    ui->paramTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->paramTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ui->paramTree->header()->setDefaultSectionSize(120);
    ui->paramTree->header()->setStretchLastSection(true);
    ui->paramTree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    ui->stackedWidget->addWidget(page0);

    auto* page1 = new QSplitter(Qt::Horizontal);
    page1->setChildrenCollapsible(false);
    ui->typeTree = makeTree(page1, {tr("Template Type")});
    ui->nameTree = makeTree(page1, {tr("Template Name")});
    ui->nameTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->nameTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ui->typeTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ui->nameTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ui->stackedWidget->addWidget(page1);
    ui->stackedWidget->setCurrentIndex(0);
    panelLayout->addWidget(ui->stackedWidget);

    auto* moveRow = new QHBoxLayout;
    ui->addButton = makeToolButton(panel, tr("Add param"), QStringLiteral(":/images/images//arrow_down.png"));
    ui->removeButton =
        makeToolButton(panel, tr("Remove param"), QStringLiteral(":/images/images//arrow_up.png"));
    for (QToolButton* b : {ui->addButton, ui->removeButton}) {
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
    }
    moveRow->addStretch(1);
    moveRow->addWidget(ui->addButton);
    moveRow->addWidget(ui->removeButton);
    moveRow->addStretch(1);
    panelLayout->addLayout(moveRow);

    ui->templateTable = new TableView(vsplit);
    top->addWidget(vsplit, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    ui->helpButton = new QPushButton(QIcon(QStringLiteral(":/images/images//help.png")), tr("Help"), this);
    ui->createButton =
        new QPushButton(QIcon(QStringLiteral(":/images/images//apply.png")), tr("Create"), this);
    bottom->addWidget(ui->helpButton);
    bottom->addWidget(ui->createButton);
    top->addLayout(bottom);

    TableView* table = ui->templateTable;
    m_pModel = new QStandardItemModel(0, ColumnCount, table);
    m_pModel->setHorizontalHeaderLabels({tr("Device Type"), tr("Condition check device"), QString(),
                                         QString(), tr("Param Name"), tr("Value"), QString()});
    table->setModel(m_pModel);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setStretchLastSection(false);
    table->horizontalHeader()->setSectionResizeMode(ColClass, QHeaderView::Interactive);
    table->horizontalHeader()->setSectionResizeMode(ColParam, QHeaderView::Interactive);
    table->horizontalHeader()->setSectionResizeMode(ColCondition, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(ColButton, QHeaderView::Fixed);
    table->setColumnWidth(ColButton, 70);
    table->verticalHeader()->setDefaultSectionSize(20);
    table->verticalHeader()->setMinimumSectionSize(20);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setSectionsMovable(true);

    auto* button = new QmevButtonDelegate(tr("Change"), table);
    connect(button, &QmevButtonDelegate::signalButtonClicked, this, &TemplateCreator::slotActionChanged);
    table->setItemDelegateForColumn(ColButton, button);
    table->setItemDelegateForColumn(ColCondition, new PresentationConditionDelegat(table));
    table->setItemDelegateForColumn(ColValue, new YStdDelegate(table));
    table->setColumnHidden(ColFirst, true);
    table->setColumnHidden(ColSecond, true);

    m_pTypeCompleter = new QCompleter(TemplateFiles::typeList(), this);
    ui->typeEdit->setCompleter(m_pTypeCompleter);
    m_pNameCompleter = new QCompleter(QStringList(), this);
    ui->nameEdit->setCompleter(m_pNameCompleter);
    connect(ui->typeEdit, &QLineEdit::textChanged, this, &TemplateCreator::updateNameCompletion);
    connect(ui->nameEdit, &QLineEdit::textChanged, this, &TemplateCreator::namaEditChanged);
}

QString TemplateCreator::typedType() const
{
    return ui->typeEdit->text();
}

QString TemplateCreator::typedName() const
{
    return ui->nameEdit->text();
}

int TemplateCreator::rowAt(int position) const
{
    return ui->templateTable->verticalHeader()->logicalIndex(position);
}

QString TemplateCreator::cellText(int row, int column) const
{
    const QStandardItem* item = m_pModel->item(row, column);
    return item ? item->text() : QString();
}

// ---------------------------------------------------------------------------------------------
// lists

void TemplateCreator::setDeviceClassList(QString nodeTypeName)
{
    ui->deviceTree->clear();
    const HostType* type = share::hostTypeDb ? share::hostTypeDb->findHostType(nodeTypeName) : nullptr;
    if (!type)
        return;
    for (const QString& name : type->devClasses()) {
        const DeviceClass* cls = TemplateFiles::deviceClass(name);
        if (cls && !offeredParams(cls).isEmpty())
            new QTreeWidgetItem(ui->deviceTree, {name});
    }
}

void TemplateCreator::deviceClassChanget(QTreeWidgetItem* item)
{
    ui->paramTree->clear();
    if (!item)
        return;
    const DeviceClass* cls = TemplateFiles::deviceClass(item->text(0));
    if (!cls)
        return;
    for (const ParamClass* pc : offeredParams(cls)) {
        auto* it = new QTreeWidgetItem(ui->paramTree, {pc->name, pc->info});
        it->setForeground(1, QBrush(Qt::darkGray, Qt::SolidPattern));
        it->setToolTip(0, pc->info);
    }
}

void TemplateCreator::setTemplateTypeList()
{
    const QString remembered = ui->typeTree->currentItem() ? ui->typeTree->currentItem()->text(0) : QString();
    ui->typeTree->clear();
    for (const QString& type : TemplateFiles::typeList())
        new QTreeWidgetItem(ui->typeTree, {type});
    const QList<QTreeWidgetItem*> hits =
        ui->typeTree->findItems(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!remembered.isEmpty() && !hits.isEmpty())
        ui->typeTree->setCurrentItem(hits.first());
}

void TemplateCreator::templTypeChanget(QTreeWidgetItem* item)
{
    if (!item)
        return;
    ui->nameTree->clear();
    for (const QString& name : TemplateFiles::nameList(item->text(0)))
        new QTreeWidgetItem(ui->nameTree, {name});
}

void TemplateCreator::updateNameCompletion(QString)
{
    delete m_pNameCompleter;
    m_pNameCompleter = nullptr;
    const QString path = TemplateFiles::typePath(typedType());
    if (!path.isEmpty() && QFileInfo(path).isDir() && TemplateFiles::staysInside(path)) {
        ui->deleteTemplateType->setEnabled(true);
        m_pNameCompleter = new QCompleter(TemplateFiles::nameList(typedType()), this);
    } else {
        ui->deleteTemplateType->setEnabled(false);
    }
    ui->nameEdit->setCompleter(m_pNameCompleter);
    namaEditChanged();
}

void TemplateCreator::namaEditChanged(QString)
{
    const QString path = TemplateFiles::templatePath(typedType(), typedName());
    ui->deleteTemplateName->setEnabled(!path.isEmpty() && QFileInfo::exists(path));
}

void TemplateCreator::setSingleView(bool checked)
{
    if (checked)
        ui->stackedWidget->setCurrentIndex(0);
}

void TemplateCreator::setComplexView(bool checked)
{
    if (checked)
        ui->stackedWidget->setCurrentIndex(1);
}

// ---------------------------------------------------------------------------------------------
// rows

QList<QStandardItem*> TemplateCreator::makeRow(const QString& className, const QString& paramName) const
{
    QList<QStandardItem*> row;
    for (int c = 0; c < ColumnCount; ++c)
        row << new QStandardItem;
    row[ColClass]->setText(className);
    row[ColParam]->setText(paramName);
    for (int c : {int(ColClass), int(ColParam)}) {
        row[c]->setEditable(false);
        row[c]->setBackground(kNameColor);
    }
    row[ColCondition]->setEditable(false);
    row[ColFirst]->setBackground(palette().color(QPalette::Window));
    row[ColSecond]->setBackground(palette().color(QPalette::Window));
    row[ColButton]->setEditable(false);
    row[ColButton]->setSelectable(false);
    row[ColButton]->setData(StateData(QStyle::State_Enabled | QStyle::State_Raised).toVariant(),
                            Qt::UserRole);
    setCondition(row, 0, QString(), QString());
    return row;
}

void TemplateCreator::setCondition(const QList<QStandardItem*>& row, int type, const QString& first,
                                   const QString& second) const
{
    if (type == ConditionHelper::DeviceTag)
        row[ColCondition]->setText(tr("device_tag"));
    else if (type == ConditionHelper::ParamValue)
        row[ColCondition]->setText(tr("param_value"));
    else
        row[ColCondition]->setText(tr("disabled"));
    const bool none = type != ConditionHelper::DeviceTag && type != ConditionHelper::ParamValue;
    // Only a param_value condition carries its boards on; another kind leaves them behind.
    if (type != ConditionHelper::ParamValue)
        row[ColCondition]->setData(QVariant(), BaseTagRole);
    row[ColFirst]->setText(none ? QString() : first);
    row[ColSecond]->setText(none ? QString() : second);
}

void TemplateCreator::setValueCell(QStandardItem* item, const QString& className, const QString& paramName,
                                   ParamClass* pc, bool fromTemplate) const
{
    int kind = YStdDelegate::LineEdit;
    if (!pc->valueNames.isEmpty())
        kind = YStdDelegate::ValueNames;
    else if (pc->hasMinValue && pc->hasMaxValue)
        kind = YStdDelegate::SpinBox;
    else if (pc->type == Vexo::BYTE_ARRAY || (!fromTemplate && pc->type == Vexo::FILE))
        kind = YStdDelegate::FileChooser;
    ParamClass* editorClass = pc;
    if (kind == YStdDelegate::LineEdit)
        if (ParamClass* array = TemplateFiles::arrayClass(className, paramName))
            editorClass = array;
    item->setData(kind, YStdDelegate::KindRole);
    item->setData(QVariant::fromValue(editorClass), YStdDelegate::ClassRole);
}

void TemplateCreator::addParams()
{
    if (ui->singleButton->isChecked())
        addParamsFromDevClass();
    else if (ui->complexButton->isChecked())
        addParamsFromTemplate();
}

void TemplateCreator::addParamsFromDevClass()
{
    const QTreeWidgetItem* current = ui->deviceTree->currentItem();
    if (!current)
        return;
    const QString className = current->text(0);
    for (const QTreeWidgetItem* item : ui->paramTree->selectedItems()) {
        const QString name = item->text(0);
        ParamClass* pc = TemplateFiles::findParamClass(className, name);
        if (!pc)
            continue;
        QList<QStandardItem*> row = makeRow(className, name);
        if (pc->hasDefValue) {
            row[ColValue]->setText(defaultText(pc));
            if (pc->hasXAccess)
                setCondition(row, ConditionHelper::DeviceTag, QStringLiteral("0"), QStringLiteral("0"));
        }
        setValueCell(row[ColValue], className, name, pc, false);
        m_pModel->appendRow(row);
    }
}

void TemplateCreator::addParamsFromTemplate()
{
    const QTreeWidgetItem* current = ui->typeTree->currentItem();
    if (!current)
        return;
    const QString type = current->text(0);
    for (const QTreeWidgetItem* item : ui->nameTree->selectedItems()) {
        const QString path = TemplateFiles::templatePath(type, item->text(0));
        if (path.isEmpty() || !TemplateFiles::staysInside(path))
            continue;
        QList<Action*> actions;
        SaxTemplateParser parser;
        if (parser.readFile(path, actions)) {
            for (const Action* a : std::as_const(actions)) {
                // An action without its device or parameter names nothing to edit.
                if (!a || !a->device || !a->param)
                    continue;
                const QString className = a->device->className;
                ParamClass* pc = TemplateFiles::findParamClass(className, a->param->name);
                if (!pc)
                    continue;
                QList<QStandardItem*> row = makeRow(className, a->param->name);
                if (const ConditionHelper* c = a->condition) {
                    if (c->type == ConditionHelper::DeviceTag)
                        setCondition(row, c->type, c->btag, c->tag);
                    else if (c->type == ConditionHelper::ParamValue) {
                        setCondition(row, c->type, c->name, c->value);
                        row[ColCondition]->setData(c->btag, BaseTagRole);
                    }
                }
                row[ColValue]->setText(fileValueText(pc, a->param->value));
                setValueCell(row[ColValue], className, a->param->name, pc, true);
                m_pModel->appendRow(row);
            }
        }
        qDeleteAll(actions);
    }
}

void TemplateCreator::removeParam()
{
    QList<QPersistentModelIndex> selected;
    for (const QModelIndex& i : ui->templateTable->selectionModel()->selectedIndexes())
        selected << QPersistentModelIndex(i);
    for (const QPersistentModelIndex& i : std::as_const(selected))
        if (i.isValid())
            m_pModel->removeRow(i.row());
    paramMoved();
}

void TemplateCreator::paramMoved(int, int, int)
{
    for (int p = 0; p < m_pModel->rowCount(); ++p)
        m_pModel->setVerticalHeaderItem(rowAt(p), new QStandardItem(QString::number(p + 1)));
}

// ---------------------------------------------------------------------------------------------
// editing an action

void TemplateCreator::slotActionChanged(QModelIndex index)
{
    if (!index.isValid())
        return;
    const int n = ui->templateTable->verticalHeader()->visualIndex(index.row()) + 1;
    auto* dialog = new ConfigActionDialog(n, this);
    connect(dialog, &ConfigActionDialog::next, this, &TemplateCreator::editNextAction);
    connect(dialog, &ConfigActionDialog::previous, this, &TemplateCreator::editPrevioustAction);
    connect(dialog, &ConfigActionDialog::apply, this, &TemplateCreator::finishEditAction);
    if (!fillFieldInActionConfigDialog(dialog)) {
        delete dialog;
        return;
    }
    dialog->pbPrev->setEnabled(n != 1);
    dialog->pbNext->setEnabled(n != m_pModel->rowCount());
    TemplatePrompt::current()->execDialog(dialog);
}

bool TemplateCreator::fillFieldInActionConfigDialog(ConfigActionDialog* dialog)
{
    const int row = rowAt(dialog->m_iNumAction - 1);
    const QString className = cellText(row, ColClass);
    const QString name = cellText(row, ColParam);
    dialog->lbNumAction->setText(QString::number(dialog->m_iNumAction));
    dialog->lbDeviceClass->setText(className);
    dialog->lbParamName->setText(name);
    const DeviceClass* cls = TemplateFiles::deviceClass(className);
    ParamClass* pc = TemplateFiles::findParamClass(cls, name);
    if (!pc)
        return false;
    ParamClass* array = TemplateFiles::arrayClass(className, name);
    dialog->setPrmValue(array ? array : pc, cellText(row, ColValue));

    dialog->cbCondPrmName->clear();
    for (const ParamClass* p : cls->paramClasses) {
        if (p->hasXAccess)
            continue;
        if (!p->aliases.isEmpty()) {
            for (const ParamClass* a : p->aliases)
                dialog->cbCondPrmName->addItem(a->name);
        } else if (listedAsItself(p)) {
            dialog->cbCondPrmName->addItem(p->name);
        }
    }

    const QString kind = cellText(row, ColCondition);
    if (kind == tr("device_tag")) {
        dialog->rbDeviceTag->setChecked(true);
        dialog->leBaseTag->setText(cellText(row, ColFirst));
        dialog->leTag->setText(cellText(row, ColSecond));
    } else if (kind == tr("param_value")) {
        dialog->rbParamName->setChecked(true);
        dialog->leCondPrmValue->setText(cellText(row, ColSecond));
        dialog->cbCondPrmName->setCurrentIndex(dialog->cbCondPrmName->findText(
            cellText(row, ColFirst), Qt::MatchExactly | Qt::MatchCaseSensitive));
    } else {
        dialog->rbUnused->setChecked(true);
    }
    return true;
}

void TemplateCreator::applayChangeInAction(ConfigActionDialog* dialog)
{
    const int row = rowAt(dialog->m_iNumAction - 1);
    if (row < 0 || row >= m_pModel->rowCount())
        return;
    QList<QStandardItem*> items;
    for (int c = 0; c < ColumnCount; ++c)
        items << m_pModel->item(row, c);
    if (items.contains(nullptr))
        return;
    items[ColValue]->setText(dialog->prmValue());
    if (dialog->rbDeviceTag->isChecked())
        setCondition(items, ConditionHelper::DeviceTag, dialog->leBaseTag->text(), dialog->leTag->text());
    else if (dialog->rbParamName->isChecked())
        setCondition(items, ConditionHelper::ParamValue, dialog->cbCondPrmName->currentText(),
                     dialog->leCondPrmValue->text());
    else
        setCondition(items, ConditionHelper::None, QString(), QString());
}

void TemplateCreator::editNextAction()
{
    auto* dialog = qobject_cast<ConfigActionDialog*>(sender());
    if (!dialog)
        return;
    applayChangeInAction(dialog);
    if (dialog->m_iNumAction < m_pModel->rowCount())
        dialog->m_iNumAction += 1;
    dialog->pbPrev->setEnabled(dialog->m_iNumAction != 1);
    dialog->pbNext->setEnabled(dialog->m_iNumAction != m_pModel->rowCount());
    fillFieldInActionConfigDialog(dialog);
}

void TemplateCreator::editPrevioustAction()
{
    auto* dialog = qobject_cast<ConfigActionDialog*>(sender());
    if (!dialog)
        return;
    applayChangeInAction(dialog);
    if (dialog->m_iNumAction > 1)
        dialog->m_iNumAction -= 1;
    dialog->pbPrev->setEnabled(dialog->m_iNumAction != 1);
    dialog->pbNext->setEnabled(dialog->m_iNumAction != m_pModel->rowCount());
    fillFieldInActionConfigDialog(dialog);
}

void TemplateCreator::finishEditAction()
{
    auto* dialog = qobject_cast<ConfigActionDialog*>(sender());
    if (!dialog)
        return;
    applayChangeInAction(dialog);
    dialog->close();
}

// ---------------------------------------------------------------------------------------------
// deleting

void TemplateCreator::deleteTemplateType()
{
    const QString path = TemplateFiles::typePath(typedType());
    if (path.isEmpty() || !TemplateFiles::staysInside(path)) {
        TemplatePrompt::current()->warning(
            this, tr("Warning"), tr("The template type '%1' is not a folder name.").arg(typedType()));
        return;
    }
    if (!TemplatePrompt::current()->question(this, tr("Warning"),
                                             tr("Are you sure to delete type and its template?")))
        return;
    deleteAllFiles(path);
    setTemplateTypeList();
    updateNameCompletion();
}

void TemplateCreator::deleteTemplateName()
{
    const QString path = TemplateFiles::templatePath(typedType(), typedName());
    if (path.isEmpty() || !TemplateFiles::staysInside(TemplateFiles::typePath(typedType()))) {
        TemplatePrompt::current()->warning(this, tr("Warning"),
                                           tr("The template name '%1' is not a file name.").arg(typedName()));
        return;
    }
    if (!TemplatePrompt::current()->question(this, tr("Warning"), tr("Are you sure to delete template?")))
        return;
    if (QFile::remove(path)) {
        setTemplateTypeList();
        updateNameCompletion();
    }
}

void TemplateCreator::deleteAllFiles(QString path)
{
    // Only a folder of the template tree goes, and links inside it are not followed.
    TemplateFiles::removeTree(path);
}

// ---------------------------------------------------------------------------------------------
// writing

bool TemplateCreator::newTemplateType()
{
    const QString type = typedType();
    if (type.isEmpty())
        return false;
    QDir cwd;
    if (!cwd.exists(TemplateFiles::rootPath()) && !utils::makeOwnerOnlyFolder(TemplateFiles::rootPath())) {
        qWarning("Don't create templates folder.");
        return false;
    }
    const QString folder = QDir(TemplateFiles::rootPath()).filePath(type);
    if (QFileInfo::exists(folder) || !utils::makeOwnerOnlyFolder(folder)) {
        qWarning("Don't create new template type");
        return false;
    }
    return true;
}

bool TemplateCreator::isTemplate() const
{
    for (int r = 0; r < m_pModel->rowCount(); ++r) {
        const QStandardItem* item = m_pModel->item(r, ColCondition);
        if (item && item->text() != tr("disabled"))
            return false;
    }
    return true;
}

void TemplateCreator::createTemplate()
{
    if (m_pModel->rowCount() == 0 || typedType().isEmpty() || typedName().isEmpty())
        return;
    const QString file = TemplateFiles::templatePath(typedType(), typedName());
    if (file.isEmpty() || !TemplateFiles::staysInside(file)) {
        TemplatePrompt::current()->warning(
            this, tr("Warning"),
            tr("The template type and name must be plain names inside the templates folder: '%1', '%2'.")
                .arg(typedType(), typedName()));
        return;
    }
    // A FIFO or a folder of that name is refused before anything is made; the rows stay.
    QString why;
    if (!SaveTarget::check(file, &why)) {
        const QString line = tr("Cannot write file %1: %2.").arg(file, why);
        if (share::pLog)
            share::pLog->addError(line);
        TemplatePrompt::current()->warning(this, tr("Warning"), line);
        return;
    }
    if (QFileInfo(file).isFile()
        && !TemplatePrompt::current()->question(
            this, tr("Warning"),
            tr("The template '%1' of type '%2' already exists. Replace it?").arg(typedName(), typedType())))
        return;
    newTemplateType();

    const QString root = isTemplate() ? QStringLiteral("template") : QStringLiteral("profile");
    QString body;
    QXmlStreamWriter w(&body);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(4);
    w.writeStartElement(root);
    for (int p = 0; p < m_pModel->rowCount(); ++p) {
        const int row = rowAt(p);
        w.writeStartElement(QStringLiteral("action"));
        w.writeEmptyElement(QStringLiteral("device"));
        w.writeAttribute(QStringLiteral("class"), cellText(row, ColClass));
        const QString kind = cellText(row, ColCondition);
        if (kind == tr("param_value")) {
            w.writeEmptyElement(QStringLiteral("condition"));
            w.writeAttribute(QStringLiteral("type"), QStringLiteral("param_value"));
            w.writeAttribute(QStringLiteral("name"), cellText(row, ColFirst));
            w.writeAttribute(QStringLiteral("value"), cellText(row, ColSecond));
            const QStandardItem* cell = m_pModel->item(row, ColCondition);
            const QString btag = cell ? cell->data(BaseTagRole).toString() : QString();
            if (!btag.isEmpty())
                w.writeAttribute(QStringLiteral("btag"), btag);
        } else if (kind == tr("device_tag")) {
            w.writeEmptyElement(QStringLiteral("condition"));
            w.writeAttribute(QStringLiteral("type"), QStringLiteral("device_tag"));
            w.writeAttribute(QStringLiteral("btag"), cellText(row, ColFirst));
            w.writeAttribute(QStringLiteral("tag"), cellText(row, ColSecond));
        }
        const QString name = cellText(row, ColParam);
        if (const ParamClass* pc = TemplateFiles::findParamClass(cellText(row, ColClass), name)) {
            QString value = cellText(row, ColValue);
            w.writeEmptyElement(QStringLiteral("param"));
            w.writeAttribute(QStringLiteral("name"), name);
            w.writeAttribute(QStringLiteral("type"), ParamHelper::typeName(pc->type));
            if ((pc->type == Vexo::FLOAT || pc->type == Vexo::ASCIIZ) && pc->hasXAccess) {
                // Only a leading marker decides; a sign or dash inside a value does not.
                if (value.startsWith(QLatin1Char('+')))
                    w.writeAttribute(QStringLiteral("execute"), QStringLiteral("create"));
                else if (value.startsWith(QLatin1Char('-')) || value == QLatin1String("clear"))
                    w.writeAttribute(QStringLiteral("execute"), QStringLiteral("destroy"));
            }
            if (pc->type == Vexo::UINT || pc->type == Vexo::INT) {
                for (auto it = pc->valueNames.cbegin(); it != pc->valueNames.cend(); ++it) {
                    if (it.value() == value) {
                        value = QString::number(it.key());
                        break;
                    }
                }
            }
            w.writeAttribute(QStringLiteral("value"), value);
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    while (body.startsWith(QLatin1Char('\n')))
        body.remove(0, 1);
    QString text =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"CP1251\"?>\n<!DOCTYPE %1>\n").arg(root.toUpper()) +
        body;
    if (!text.endsWith(QLatin1Char('\n')))
        text.append(QLatin1Char('\n'));

    QSaveFile out(file);
    bool ok = out.open(QIODevice::WriteOnly);
    if (ok) {
        out.write(encodeCp1251(text));
        ok = out.commit();
    }
    setTemplateTypeList();
    updateNameCompletion();
    if (!ok) {
        const QString why = tr("Cannot write file %1: %2.").arg(file, out.errorString());
        if (share::pLog)
            share::pLog->addError(why);
        TemplatePrompt::current()->warning(this, tr("Warning"), why);
        return;
    }
    emit templateCreated();
}

// ---------------------------------------------------------------------------------------------

void TemplateCreator::viewHelpWindow()
{
    emit viewHelp(QStringLiteral("qthelp://vexo-client/doc/doc/html/bk01pt01ch07s02.html"));
}

void TemplateCreator::closeEvent(QCloseEvent* event)
{
    emit signalWindowClosed();
    event->accept();
}
