#pragma once

#include "engine/TranslationTable.h"
#include "platform/cad/CadAutomation.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

namespace kalvento {

namespace db {
class Connection;
}

// The state the engine and the shell share. The names are the ones the rest
// of the program knows them by.
struct SharedState {
    QString IniFilePath;               // the current settings file
    QString WordListPath;              // the current word list
    QString CurrentFolder;             // folder of the listed drawings
    quint32 ThemeBackColor = 0xF0F0F0; // 0xRRGGBB of the current theme

    // The language list of the word list's header row (note columns included;
    // entry i belongs to column i + 1), and the user's choice.
    QStringList LanguageNames;
    QVector<qint16> SourceColumns;
    qint16 TargetColumn = -1; // -1: no choice was made

    // The translation table, in load order.
    TranslationTable Translations;

    // The open connection to the temporary word-list database; it stays open
    // after a creation job so that the export can read it.
    std::shared_ptr<db::Connection> WordListDb;

    // The colour chosen in the palette.
    int NewColorIndex = 0;
    quint32 NewColorRGB = 0;

    bool DebugMode = false;

    // The picture chosen for the row being added to a grid: the object name
    // of one of the main window's hidden images ("imgDwg", "imgFolder", ...).
    QString CurrentIcon;

    // The current drawing's selection-set collection and the set "SS".
    cad::SelectionSetsPtr SelSets;
    cad::SelectionSetPtr SelSet;
};

SharedState& shared();

// Back to a fresh state (test isolation).
void resetSharedState();

} // namespace kalvento
