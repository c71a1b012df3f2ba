#pragma once

namespace kalvento {

// Hands the engine its real windows: the progress-window factory makes
// frmProgress windows, and the language dialog runner shows frmSelectLanguage
// modally over the main window. The application calls it once at start-up.
void installEngineWindows();

// Back to the engine's defaults (a silent progress window, no dialog).
void uninstallEngineWindows();

} // namespace kalvento
