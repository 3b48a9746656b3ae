#include "resultlist.h"

ResultList::~ResultList()
{
    freeAll();
}

void ResultList::freeAll()
{
    for (ResultItem* item : std::as_const(*this))
        delete item;
    clear();
}
