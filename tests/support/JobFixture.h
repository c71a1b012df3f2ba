#pragma once

// What every drawing-job test starts from: the desktop, main-window and
// progress fakes installed (the main window with a fresh shared state), a
// temporary folder listed as the current folder that holds the drawings, the
// settings file and the word list, a settings store and a TEMP folder of the
// test's own, the built-in CAD classes with nothing running, the built-in
// spreadsheet, and a language dialog that answers as the test says (or is
// cancelled).

#include "engine/seams/LanguageDialog.h"

#include "fakes/FakeDesktop.h"
#include "fakes/FakeMainWindow.h"
#include "fakes/RecordingProgressWindow.h"
#include "ScratchDatabase.h"
#include "ScratchStore.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace kalvento::test {

class JobFixture : public ::testing::Test {
protected:
    JobFixture();
    ~JobFixture() override;

    // The language dialog presses OK with this choice; nothing: Cancel.
    void answerLanguageDialog(std::optional<LanguageChoice> choice);
    // Writes `values` (key, value) into section Settings of the settings file.
    void writeSettings(const QList<QPair<QString, QString>>& values);
    // Replaces the settings file with section Settings holding `lines` as
    // they are.
    void writeSettings(const QString& lines);
    // An empty file at `name` in the folder (for existence checks).
    QString touch(const QString& name) const;
    // Lists `files` of the folder in the grid, all selected, and answers the
    // save dialog with `workbook`.
    void selectDrawings(const QStringList& files);
    // The SHA-256 of every file in the folder.
    std::map<QString, QByteArray> drawingHashes() const;

    ScratchStore store;
    ScratchDatabase scratch;
    QString folder;
    QString workbook; // the new word list the save dialog names
    FakeDesktop desktop;
    FakeMainWindow window;
    ProgressRecorder progress;
    int dialogRuns = 0;
    QStringList namesShownInDialog;
};

} // namespace kalvento::test
