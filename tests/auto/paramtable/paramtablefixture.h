#pragma once

// A class database filled in code, an engine box with one engine and a table page over it.

#include "paramsfixture.h"

#include "adapter.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "exrowdata.h"
#include "nodeattr.h"
#include "param.h"
#include "paramtable.h"
#include "writeitem.h"

#include <QStandardItemModel>
#include <QWidget>

class TableEnv : public ParamsEnv
{
public:
    TableEnv()
    {
        auto mk = [](const QString& n, Vexo::ParamType t, int access) {
            ParamClass* pc = param(n, t);
            pc->access = access;
            return pc;
        };
        addClass(QStringLiteral("L"),
                 {mk("u", Vexo::UINT, 3), mk("i", Vexo::INT, 3), mk("f", Vexo::FLOAT, 3),
                  mk("s", Vexo::ASCIIZ, 3), mk("b", Vexo::BYTE_ARRAY, 3), mk("file", Vexo::FILE, 3),
                  mk("wo", Vexo::UINT, 2), mk("ro", Vexo::UINT, 1)});
        box = new EngineBox;
        share::engineBox = box;
    }
    ~TableEnv()
    {
        delete page;
        share::engineBox = nullptr;
        delete box;
        qDeleteAll(nodes);
    }

    Engine* addEngine(int key, const QString& url = QStringLiteral("127.0.0.1"))
    {
        auto* node =
            new NodeAttr(key, 0, QStringLiteral("h%1").arg(key), QStringLiteral("brix7"), url, QString(), 0);
        nodes << node;
        return box->createEngine(node);
    }

    // The engine as it stands once its socket has connected (no node behind it; writes stay queued).
    static void markConnected(Engine* e) { e->slotSocketConnected(); }

    ParamTable* openPage()
    {
        page = new QWidget;
        table = new ParamTable(page);
        return table;
    }

    ExRowData* row(const QString& dev, const QString& prm = QString()) const
    {
        for (ExRowData* r : table->rows())
            if (r->m_sDevName == dev && r->m_sParamName == prm)
                return r;
        return nullptr;
    }

    QVariant cell(ExRowData* r, int col, int role = Qt::EditRole) const
    {
        return table->model()->data(table->model()->index(r->m_iRow, col), role);
    }
    void setCell(ExRowData* r, int col, const QVariant& v) const
    {
        table->model()->setData(table->model()->index(r->m_iRow, col), v, Qt::EditRole);
    }
    QModelIndex index(ExRowData* r, int col) const { return table->model()->index(r->m_iRow, col); }

    static WriteItem* lastWrite(Device* d)
    {
        return (d && d->m_pWriteItems && !d->m_pWriteItems->isEmpty()) ? d->m_pWriteItems->last() : nullptr;
    }
    static void clearWrites(Device* d)
    {
        if (d && d->m_pWriteItems) {
            qDeleteAll(*d->m_pWriteItems);
            d->m_pWriteItems->clear();
        }
    }

    EngineBox* box = nullptr;
    QList<NodeAttr*> nodes;
    QWidget* page = nullptr;
    ParamTable* table = nullptr;
};
