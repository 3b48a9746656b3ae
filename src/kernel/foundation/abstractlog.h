#pragma once

#include "kernel_global.h"
#include "loggroupitem.h"

#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QVector>

// The logging interface; the sink owns the group items and frees them.
class VEXO_KERNEL_EXPORT AbstractLog : public QObject
{
    Q_OBJECT
public:
    explicit AbstractLog(QObject* parent = nullptr);
    ~AbstractLog() override;

    // In order of registration: item i has index i. Log windows switch the flags directly.
    QVector<LogGroupItem*> m_vGroupList;

    int getGroupIndex(const QString& name);

    bool isDebugMode() const { return m_bDebugMode; }
    void setDebugMode(bool on) { m_bDebugMode = on; }
    bool isDebugMode(int group);

    bool testFilter(const QString& text);
    void setFilter(bool on) { m_bFilter = on; }
    void setRegExp(bool on) { m_bRegExp = on; }
    void setFilterString(const QString& text)
    {
        m_sFilter = text;
        m_rxFilter.setPattern(text);
    }

    bool isFilter() const { return m_bFilter; }
    bool isRegExp() const { return m_bRegExp; }
    QString filterString() const { return m_sFilter; }

    virtual void addMessage(const QString& text) = 0;
    virtual void addDebugMessage(int group, const QString& text) = 0;
    virtual void addWarning(const QString& text) = 0;
    virtual void addError(const QString& text) = 0;
    virtual void addAlarmMessage(const QString& text, int level) = 0;

signals:
    void groupChanged();

protected:
    bool m_bDebugMode;
    bool m_bFilter;
    bool m_bRegExp;
    QString m_sFilter;
    QRegularExpression m_rxFilter;
};
