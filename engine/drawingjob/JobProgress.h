#pragma once

#include "engine/seams/ProgressWindow.h"

#include <QString>

#include <memory>

namespace kalvento {

// The three lines of a drawing job's progress window.
enum ProgressLine { DrawingsLine = 1, BlocksLine = 2, TextsLine = 3 };

// Opens the progress window of a job over `drawings` drawings, placed over
// the main window: line 1 "Bearbetar N ritning(ar). Vänta...", line 2 empty,
// bar 1 up to N, repainted; line 3 and its bar hidden when the job does not
// process texts; then shown, modeless and without owner.
std::unique_ptr<ProgressWindow> openJobProgress(int drawings, bool showTextLine);

// Before a drawing is opened: line 1 "i av N - name...", bar 1 at the
// drawing's ordinal, bars 2 and 3 at 0, lines 2 and 3 empty. The caller
// repaints.
void showDrawingStart(ProgressWindow& progress, int ordinal, int drawings, const QString& path);

} // namespace kalvento
