#pragma once

#include "kernel_global.h"

#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

class BoardController;

// Reader of one observed-board file into the host map of a board controller.
class VEXO_KERNEL_EXPORT ObservedBoardParser
{
public:
    explicit ObservedBoardParser(BoardController* target);
    ~ObservedBoardParser();

    bool readFile(const QString& file);

private:
    void readObserverList();
    void readObserver();
    void readDeviceList(QStringList& names);

    BoardController* m_pTarget;
    QXmlStreamReader* m_pReader;
};
