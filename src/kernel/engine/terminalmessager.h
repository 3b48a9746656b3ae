#pragma once

#include "action.h"
#include "kernel_global.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

class Engine;


// A terminal's signal hub towards the client and, through it, the other terminals.
class VEXO_KERNEL_EXPORT TerminalMessager : public QObject
{
    Q_OBJECT
public:
    // Windows of a whole-node configuration save: a terminal answers with what it has once
    // none of its reads has answered for the first; the shell gives a request up once none of
    // its terminals has made progress for the second, longer one, so a terminal that keeps its
    // own window is never named as silent.
    static constexpr int kConfigAnswerBoundMs = 10000;
    static constexpr int kConfigWaitBoundMs = kConfigAnswerBoundMs + 5000;

    explicit TerminalMessager(int* index, QObject* parent = nullptr);

    void sendMessage(const QString& destTerminalName, int destNodeKey, int code, const QString& msg);
    // The answer to a save request about `engine`; a receiver of signalConfigReady learns the
    // engine during the emission from answeringEngine() (null: the terminal did not say).
    // `missing` names what did not answer in time (empty: the answer is complete), `values` how
    // many values read from the node the list holds (-1: every action is one).
    void sendConfig(const QList<Action*>& actions, Engine* engine = nullptr,
                    const QStringList& missing = QStringList(), int values = -1);
    // A save request about `engine` is still being answered: a value the terminal asked for
    // has come. Receivers of signalConfigProgress learn the engine from answeringEngine().
    void sendConfigProgress(Engine* engine = nullptr);
    Engine* answeringEngine() const { return m_pAnswering; }
    const QStringList& answeringMissing() const { return m_answeringMissing; }
    int answeringValues() const { return m_iAnsweringValues; }

signals:
    void signalMessage(QString sDestTerminalName, int iDestNodeAttrKey, int iSrcTerminalIndex, int iMsgCode,
                       QString sMsg);
    void signalBackMessage(int iDestIndex, int iSrcTerminalIndex, int iMsgCode, QString sMsg);
    void signalConfigReady(QList<Action*> actions);
    void signalConfigProgress();

private:
    int* m_pIndex; // the terminal's index field, read at every send
    Engine* m_pAnswering = nullptr;
    QStringList m_answeringMissing;
    int m_iAnsweringValues = 0;
};
