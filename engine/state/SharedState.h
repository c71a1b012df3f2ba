#pragma once

#include <QString>

namespace kalvento {

// The state the shell owns and the engine reads. The names are the ones the
// rest of the program knows them by.
struct SharedState {
    QString IniFilePath;               // the current settings file
    QString WordListPath;              // the current word list
    QString CurrentFolder;             // folder of the listed drawings
    quint32 ThemeBackColor = 0xF0F0F0; // 0xRRGGBB of the current theme

    // The colour chosen in the palette.
    int NewColorIndex = 0;
    quint32 NewColorRGB = 0;

    bool DebugMode = false;

    // The picture chosen for the row being added to a grid: the object name
    // of one of the main window's hidden images ("imgDwg", "imgFolder", ...).
    QString CurrentIcon;
};

// The installed main window's state (MainWindowAccess::sharedState).
SharedState& shared();

} // namespace kalvento
