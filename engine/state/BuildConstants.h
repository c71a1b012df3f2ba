#pragma once

#include <QString>

namespace kalvento {

// What tells the three deliverables apart. Each executable (and each test
// binary of a variant) links exactly one kalvento_variant_* library, which
// fixes these values when it is compiled.
struct BuildConstants {
    QString hostName; // "AutoCAD", "BricsCAD" or "IntelliCAD"
    QString title;    // the program's title, shown by boxes without a title of their own
    QString version;  // "2.0"
    int revision = 0;
    QString fileDescription;
    bool pairsPerColumn = false;   // each source column ends at its own first empty cell
    bool bricscadProgress = false; // progress window: only the form takes the theme colour
    // Form placement stores and restores the window state (WinState).
    bool placementKeepsWindowState = true;

    // The about box's texts: the product name of the version information, its
    // legal notice, and the addresses at which users reach the maker.
    QString productName;    // "Kalvento"
    QString legalCopyright; // may hold "& ", which the about box keeps visible
    QString eMail;
    QString webAddress;
};

const BuildConstants& buildConstants();

} // namespace kalvento
