#pragma once

#include "engine/seams/LanguageDialog.h"

#include <QString>

namespace kalvento {

class TranslationTable;

// The three steps on the current word list (shared().WordListPath). Each
// workbook step runs its own spreadsheet instance with the hourglass on the
// main window; a missing file is reported, any other failure ends the step
// silently with the workbook closed and the instance quit.

// Reads the language names of the header row and lets the user choose in the
// language dialog, which starts from `choice` and leaves its answer there.
// True when the user chose languages.
bool SelectLanguages(LanguageChoice& choice);

// Reads the translation pairs of the chosen columns into `Translations`,
// emptied first: by rows down to the first empty cell of column 1, or
// (pairsPerColumn builds) each source column down to its own first empty
// cell. True when the table holds at least two pairs; with fewer, says
// "Inga översättningar funna i ordlistan".
bool LoadWordList(const LanguageChoice& choice, TranslationTable& Translations);

// Opens a word list (empty path: the current one) for editing in a visible
// spreadsheet instance that then belongs to the user.
void EditWordList(const QString& path);

} // namespace kalvento
