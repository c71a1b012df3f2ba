#pragma once

#include <QString>

namespace kalvento {

// Builds a new word list from the selected drawings: asks for the new
// workbook's name, gathers the attribute values (and, when the settings say
// so, the TEXT and MTEXT contents) that pass the filters of the current
// settings file, each with its page, in the temporary database, and exports
// them to the workbook. Drawings are only read: each is closed without saving.
void CreateWordListFromDrawings();

// The save dialog for the new workbook. Returns the chosen path, or the empty
// text when the user cancelled or the name does not end in ".xls" (any case).
// An accepted path is stored at once as the settings-store value "WordList".
QString AskNewWordListName();

} // namespace kalvento
