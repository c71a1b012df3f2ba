#pragma once

#include <QString>

namespace kalvento {

class WordListDb;

// The most texts one workbook takes below its header row: a worksheet of the
// .xls format holds 65,536 rows.
inline constexpr qint64 MaxExportedTexts = 65535;

// Writes the texts the creation job gathered in the temporary database
// `wordListDb` to a new word-list workbook at `path`: a header row
// ("Ursprunglig text", "Nytt språk", "*Förekommer på sidor"), then one row per
// text in the database's text order with its distinct pages joined by ",";
// every cell formatted as text. The workbook is then handed to the user in a
// visible instance. No failure is reported, except a database with more texts
// than a workbook takes; on any failure the invisible instance is quit and the
// file keeps the empty workbook first stored. An existing file at `path` is
// deleted first; when that fails, nothing is done.
void ExportWordList(const QString& path, const WordListDb& wordListDb);

} // namespace kalvento
