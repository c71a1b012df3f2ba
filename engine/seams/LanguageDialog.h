#pragma once

#include <functional>

namespace kalvento {

// Shows the language dialog modally over the main window, filled from
// shared().LanguageNames. The dialog sets shared().TargetColumn to -1 when it
// loads and, on OK, sets TargetColumn and SourceColumns. The application
// installs frmSelectLanguage; tests install a function that answers.
using LanguageDialogRunner = std::function<void()>;
void runLanguageDialog();
void setLanguageDialogRunner(LanguageDialogRunner runner);

} // namespace kalvento
