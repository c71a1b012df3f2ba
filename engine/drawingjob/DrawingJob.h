#pragma once

// The frame both drawing jobs share: the check that something is selected,
// the progress window and the host a job starts with, and the loop that
// opens, hands over and closes each selected drawing. What a job does before
// it starts, with each drawing and after the loop stays with the job.

#include "engine/drawingjob/HostConnection.h"
#include "engine/seams/ProgressWindow.h"

#include <functional>
#include <memory>
#include <optional>

namespace kalvento {

// When the file grid has no selected drawing, says "Inga filer att bearbeta"
// (a warning with OK) and returns false: the job ends.
bool checkDrawingsToProcess();

// A started job: the number of drawings selected when it started, its
// progress window and the host it reached.
struct DrawingJob {
    int drawings = 0;
    std::unique_ptr<ProgressWindow> progress;
    std::unique_ptr<HostConnection> host;
};

// Counts the selected drawings, opens the progress window over them (see
// openJobProgress) and then reaches this build's host for `job`. When the host
// cannot be reached the progress window is closed and nothing is returned.
std::optional<DrawingJob> startDrawingJob(HostJob job, bool showTextLine);

// What the progress window does once a drawing's start lines are written.
enum class DrawingStartDisplay {
    Repaint,             // repainted only
    ShowRepaintAndYield, // shown, repainted, and pending events run once
};

// For each of the drawings counted at the start, reading the selection anew
// every time: passes over a row that is gone, minimises the host window,
// writes the drawing's start lines, displays them, opens the drawing and, when
// it opened, hands it to `process` and closes it. The host is not released.
void forEachDrawing(DrawingJob& job, DrawingStartDisplay display,
                    const std::function<void(const cad::DocumentPtr&)>& process);

} // namespace kalvento
