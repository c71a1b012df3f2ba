#pragma once

#include <QString>

namespace kalvento {

// The three steps on the current word list (shared().WordListPath). Each
// workbook step runs its own spreadsheet instance with the hourglass on the
// main window; a missing file is reported, any other failure ends the step
// silently with the workbook closed and the instance quit.

// Reads the header row into shared().LanguageNames and shows the language
// dialog. True when the user chose languages (SourceColumns, TargetColumn).
bool SelectLanguages();

// Reads the translation pairs of the chosen columns into
// shared().Translations: by rows down to the first empty cell of column 1, or
// (pairsPerColumn builds) each source column down to its own first empty
// cell. True when the table holds at least two pairs; with fewer, says
// "Inga översättningar funna i ordlistan".
bool LoadWordList();

// Opens a word list (empty path: the current one) for editing in a visible
// spreadsheet instance that then belongs to the user.
void EditWordList(const QString& path);

} // namespace kalvento
