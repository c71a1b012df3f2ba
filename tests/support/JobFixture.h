#pragma once

// What every translation test starts from: a fresh shared state, the desktop,
// main-window and progress fakes installed, a temporary folder for drawings,
// the word list and the settings file, and a language dialog that answers as
// the test says (or is cancelled).

#include "engine/seams/LanguageDialog.h"

#include "FakeDesktop.h"
#include "FakeMainWindow.h"
#include "RecordingProgressWindow.h"

#include <QStringList>
#include <QVector>

#include <gtest/gtest.h>

#include <optional>

namespace kalvento::test {

class JobFixture : public ::testing::Test {
protected:
    JobFixture();
    ~JobFixture() override;

    // The language dialog presses OK with this choice; nothing: Cancel.
    void answerLanguageDialog(std::optional<LanguageChoice> choice);
    // Writes `values` (key, value) into section Settings of a new settings
    // file and makes it the current one.
    void writeSettings(const QList<QPair<QString, QString>>& values);
    // An empty file at `name` in the folder (for existence checks).
    QString touch(const QString& name) const;

    QString folder;
    FakeDesktop desktop;
    FakeMainWindow window;
    ProgressRecorder progress;
    int dialogRuns = 0;
    QStringList namesShownInDialog;
};

} // namespace kalvento::test
