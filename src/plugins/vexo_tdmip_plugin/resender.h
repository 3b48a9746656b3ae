#pragma once

#include <QObject>
#include <QString>

namespace tdmip
{

// One device notification waiting for the firmware date.
class Resender : public QObject
{
    Q_OBJECT
public:
    Resender(const QString& className, int tag, int baseTag, QObject* parent = nullptr);

public slots:
    void resend();

signals:
    void resignal(QString sClassName, int iTag, int iBaseTag);

private:
    QString m_sClassName;
    int m_iTag;
    int m_iBaseTag;
    bool m_bSent = false;
};

} // namespace tdmip
