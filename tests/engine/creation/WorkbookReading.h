#pragma once

#include "platform/sheet/xls/XlsFile.h"

#include "PrintQString.h"

#include <QStringList>

namespace kalvento::test {

// The rows of a workbook's first worksheet, as read back from the file, each
// row's three cells joined by "|".
inline QStringList workbookRows(const QString& path)
{
    const sheet::WorksheetData data = sheet::readWorkbookFile(path);
    QStringList rows;
    for (int r = 0; r < data.rowCount(); ++r)
        rows << data.cell(r, 0) + QLatin1Char('|') + data.cell(r, 1) + QLatin1Char('|') +
                    data.cell(r, 2);
    return rows;
}

inline const QString HeaderRow = QStringLiteral("Ursprunglig text|Nytt språk|*Förekommer på sidor");

} // namespace kalvento::test
