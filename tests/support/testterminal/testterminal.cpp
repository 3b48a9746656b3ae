#include "testterminal.h"

#include <QStringList>
#include <QVariant>

TestTerminal::TestTerminal(QWidget* parent) : QWidget(parent)
{
    m_sName = QString::fromUtf8(TESTTERMINAL_NAME);
    m_iNumPage = TESTTERMINAL_PAGE;
    m_iMultiNode = TESTTERMINAL_MULTINODE;
    m_devClassesList = QString::fromUtf8(TESTTERMINAL_CLASSES).split(QLatin1Char(','), Qt::SkipEmptyParts);
#ifndef TESTTERMINAL_NO_WIDGET
    m_pWidget = this;
#endif
}

ITerminal* TestTerminal::cloneTerminal(QWidget* parent)
{
#ifdef TESTTERMINAL_CLONE_FAILS
    Q_UNUSED(parent);
    return nullptr;
#else
    TestTerminal* clone = new TestTerminal(parent);
    clone->m_sAbsolutePath = m_sAbsolutePath;
    return clone;
#endif
}

void TestTerminal::init()
{
    setProperty("initCount", property("initCount").toInt() + 1);
    setProperty("engineAtInit", getEngine() != nullptr);
    setProperty("fileAtInit", m_sArgument);
}

void TestTerminal::message(int srcTerminalIndex, int code, const QString& msg)
{
    QStringList list = property("messages").toStringList();
    list << QStringLiteral("%1|%2|%3").arg(srcTerminalIndex).arg(code).arg(msg);
    setProperty("messages", list);
}
