#pragma once

#include "action.h"
#include "kernel_global.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>


// A terminal's signal hub towards the client and, through it, the other terminals.
class VEXO_KERNEL_EXPORT TerminalMessager : public QObject
{
    Q_OBJECT
public:
    explicit TerminalMessager(int* index, QObject* parent = nullptr);

    void sendMessage(const QString& destTerminalName, int destNodeKey, int code, const QString& msg);
    void sendConfig(const QList<Action*>& actions);

signals:
    void signalMessage(QString sDestTerminalName, int iDestNodeAttrKey, int iSrcTerminalIndex, int iMsgCode,
                       QString sMsg);
    void signalBackMessage(int iDestIndex, int iSrcTerminalIndex, int iMsgCode, QString sMsg);
    void signalConfigReady(QList<Action*> actions);

private:
    int* m_pIndex; // the terminal's index field, read at every send
};
