#pragma once

// A simulated DSLAM box and a DSLAM terminal bound to it, with helpers that set the node's
// values and drive the terminal's cell editors.

#include "simhost.h"

#include "adapter.h"
#include "agent.h"
#include "device.h"
#include "devicedb.h"
#include "enginebroker.h"
#include "param.h"
#include "share.h"
#include "ui_vmtform.h"
#include "usercapabilities.h"
#include "vmt_plugin.h"
#include "vmtparamtab.h"
#include "writeitem.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>

using namespace vmt;

class VmtFixture
{
public:
    VmtFixture() { caps.setCurrentUser(UserCapabilities::administratorKey()); }
    ~VmtFixture()
    {
        delete terminal;
        terminal = nullptr;
    }

    static QString deviceName(const QString& item)
    {
        const QString cls = item.section(QLatin1Char('@'), 0, 0);
        const int tag = item.section(QLatin1Char('@'), 1).section(QLatin1Char('-'), 0, 0).toInt();
        const int base = item.section(QLatin1Char('-'), 1).toInt();
        QString name;
        DeviceDb::makeUpDeviceName(name, cls, tag, base);
        return name;
    }

    bool start(const QString& devices)
    {
        if (!host.start(SimHost::sampleClassesPath(), devices))
            return false;
        QStringList names;
        for (const QString& item : devices.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            names << deviceName(item);
        return host.waitForDevices(names);
    }

    DeviceDb* db() const { return host.engine->deviceDb(); }
    Ui_VmtForm* ui() const { return terminal->paramTab()->form(); }

    VmtPlugin* makeTerminal()
    {
        terminal = new VmtPlugin;
        terminal->assignEngine(host.engine);
        terminal->assignUserCapabilitiesList(&caps);
        terminal->init();
        return terminal;
    }

    bool flushWrites()
    {
        return host.tickUntil([&] {
            for (Device* d : db()->deviceList())
                if (d->m_pWriteItems && !d->m_pWriteItems->isEmpty())
                    return false;
            return true;
        });
    }

    // Ticks until cond holds, letting the terminal's reads come in.
    bool until(const std::function<bool()>& cond) { return host.tickUntil(cond, 600); }

    bool readBack(const QString& dev, const QString& param)
    {
        Param* p = db()->getParam(dev, param);
        if (!p)
            return false;
        p->readValid = false;
        for (int attempt = 0; attempt < 5; ++attempt) {
            db()->readQuery(dev, param, 1, true);
            if (host.tickUntil([&] { return p->readValid; }, 100))
                return true;
        }
        return false;
    }
    bool setNumber(const QString& dev, const QString& param, qint32 value)
    {
        return db()->writeQuery(dev, param, quint32(value), true) && flushWrites() && readBack(dev, param);
    }
    bool setText(const QString& dev, const QString& param, const QByteArray& bytes)
    {
        return db()->writeQuery(dev, param, bytes, QString(), true) && flushWrites() && readBack(dev, param);
    }
    qint32 nodeNumber(const QString& dev, const QString& param)
    {
        if (!readBack(dev, param))
            return -12345;
        return qint32(db()->getParam(dev, param)->readValue);
    }
    QByteArray nodeText(const QString& dev, const QString& param)
    {
        if (!readBack(dev, param))
            return QByteArray("<none>");
        QByteArray b = db()->getParam(dev, param)->readBytes;
        const int zero = int(b.indexOf('\0'));
        return zero < 0 ? b : b.left(zero);
    }

    int pendingWriteCount() const
    {
        int n = 0;
        for (Device* d : db()->deviceList())
            n += d->m_pWriteItems ? int(d->m_pWriteItems->size()) : 0;
        return n;
    }
    bool hasPendingWrite(const QString& dev, const QString& param) const
    {
        Device* d = db()->findDevice(dev);
        if (!d || !d->m_pWriteItems)
            return false;
        for (const WriteItem* w : *d->m_pWriteItems)
            if (w->m_pParam && w->m_pParam->m_sName == param)
                return true;
        return false;
    }

    QTreeWidgetItem* treeItem(const QString& text) const
    {
        const QList<QTreeWidgetItem*> found =
            ui()->treeWidget->findItems(text, Qt::MatchExactly | Qt::MatchRecursive, 0);
        return found.isEmpty() ? nullptr : found.first();
    }
    void select(const QString& text) const
    {
        if (QTreeWidgetItem* item = treeItem(text))
            ui()->treeWidget->setCurrentItem(item);
    }
    QString cell(QTableWidget* table, int row, int column) const
    {
        QTableWidgetItem* item = table->item(row, column);
        return item ? item->text() : QStringLiteral("<none>");
    }

    // Opens the cell's editor through its delegate, sets the value and commits it as the
    // view does on Return. False when no editor opens.
    bool commit(QTableWidget* table, int row, int column, const QVariant& value)
    {
        const QModelIndex index = table->model()->index(row, column);
        QAbstractItemDelegate* delegate = table->itemDelegateForIndex(index);
        QStyleOptionViewItem option;
        QWidget* editor = delegate->createEditor(table->viewport(), option, index);
        if (!editor)
            return false;
        delegate->setEditorData(editor, index);
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const int i = combo->findText(value.toString());
            if (i < 0) {
                qWarning() << "no entry" << value.toString() << "in" << combo->count() << "entries";
                delete editor;
                return false;
            }
            combo->setCurrentIndex(i);
        } else if (auto* spin = qobject_cast<QSpinBox*>(editor))
            spin->setValue(value.toInt());
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(value.toString());
        delegate->setModelData(editor, table->model(), index);
        delete editor;
        return true;
    }

    // The parameter's index in its device, as the terminal registered it.
    int paramIndex(const QString& dev, const QString& param) const
    {
        Adapter* a = terminal->broker()->findAdapterByDeviceName(dev);
        Agent* agent = a ? a->findAgent(param) : nullptr;
        return agent ? agent->m_iAgentIndex : -1;
    }
    int deviceIndex(const QString& dev) const
    {
        Device* d = db()->findDevice(dev);
        return d ? d->deviceIndex() : -1;
    }

    SimHost host;
    UserCapabilities caps;
    VmtPlugin* terminal = nullptr;
};

// Answers every message box that opens while it lives, noting its text.
class MessageCatcher
{
public:
    MessageCatcher()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                titles << box->windowTitle();
                texts << box->text();
                box->accept();
            }
        });
        m_timer.start();
    }
    QStringList titles;
    QStringList texts;

private:
    QTimer m_timer;
};

// Drives the dialogs of type D that open while it lives: the handler gets each appearance with its
// number (0 for the first) and closes the dialog itself. A dialog shown again counts anew.
template <typename D> class DialogDriver
{
public:
    explicit DialogDriver(std::function<void(D*, int)> handler) : m_handler(std::move(handler))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            D* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
            if (!dialog) {
                m_busy = false;
                return;
            }
            if (m_busy)
                return;
            m_busy = true;
            m_handler(dialog, shown++);
        });
        m_timer.start();
    }
    int shown = 0;

private:
    std::function<void(D*, int)> m_handler;
    QTimer m_timer;
    bool m_busy = false;
};

inline QString tabText(const char* text)
{
    return QCoreApplication::translate("vmt::VmtParamTab", text);
}
