#pragma once

#include "platform/sheet/WorksheetData.h"

#include <QByteArray>
#include <QString>

namespace kalvento::sheet {

// Why a workbook stream cannot be read, as the end of a sentence ("its
// shared-string table is damaged").
class DamagedWorkbook {
public:
    explicit DamagedWorkbook(QString why) : m_why(std::move(why)) {}
    const QString& why() const { return m_why; }

private:
    QString m_why;
};

// The first worksheet of a BIFF8 (Excel 97-2003) or BIFF5 (Excel 5.0/95)
// workbook stream, every cell as the text a spreadsheet shows: shared and
// inline strings, numbers in General form or as dates where the cell's
// format is a date, booleans and errors ("TRUE", "#DIV/0!") and the cached
// results of formulas. Every record that is read must hold the fields taken
// from it and the sheet must end where a stream ends; anything else throws
// DamagedWorkbook rather than giving part of the sheet. Also throws for a
// stream protected by a password, whose records cannot be read.
WorksheetData readFirstWorksheet(const QByteArray& workbookStream);

} // namespace kalvento::sheet
