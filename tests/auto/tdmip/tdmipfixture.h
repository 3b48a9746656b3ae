#pragma once

// Shared pieces of the TDM-over-IP terminal tests: a class folder made of the sample tdmip.xml
// and the fixture classes (board with "fwversion", net_iface), and small helpers.

#include "tdmipplugin.h"
#include "tdmipparamtab.h"
#include "ui_tdmipform.h"

#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace tdmip;

namespace tdmipfixture
{
// Fills dir with the classes the terminal reads; false when a file is missing.
inline bool makeClassFolder(const QTemporaryDir& dir)
{
    if (!dir.isValid())
        return false;
    bool ok = QFile::copy(QStringLiteral(TDMIP_SAMPLE_XML), dir.filePath(QStringLiteral("tdmip.xml")));
    const QDir fixtures(QStringLiteral(FIXTURE_DIR "/classes"));
    for (const QString& f : fixtures.entryList({QStringLiteral("*.xml")}, QDir::Files))
        ok = QFile::copy(fixtures.filePath(f), dir.filePath(f)) && ok;
    return ok;
}

inline QTableWidget* table(TdmIpPlugin* p, const char* name)
{
    return p->findChild<QTableWidget*>(QLatin1String(name));
}

inline QString cell(TdmIpPlugin* p, const char* name, int row, int column)
{
    QTableWidget* t = table(p, name);
    QTableWidgetItem* it = t ? t->item(row, column) : nullptr;
    return it ? it->text() : QStringLiteral("<none>");
}
} // namespace tdmipfixture
