/*
 * Starts a job over the selected drawings and runs its loop. The caller checks the selection
 * first, then starts the job, and passes the result to the loop, which dereferences its progress
 * window and host without a check. Each document that opens goes to the caller's callback and is
 * closed once that returns.
 */
#include "engine/drawingjob/DrawingJob.h"

#include "engine/drawingjob/DrawingSelection.h"
#include "engine/drawingjob/JobProgress.h"
#include "engine/seams/MessageBox.h"
#include "engine/state/SharedState.h"

#include <QCoreApplication>

namespace kalvento {

bool checkDrawingsToProcess()
{
    if (hasDrawingsToProcess())
        return true;
    showMessageBox(QStringLiteral("Inga filer att bearbeta"), desktop::Buttons::Ok,
                   desktop::Icon::Warning);
    return false;
}

std::optional<DrawingJob> startDrawingJob(HostJob job, bool showTextLine)
{
    DrawingJob started;
    started.drawings = selectedDrawingCount();
    started.progress = openJobProgress(started.drawings, showTextLine);
    started.host = HostConnection::reach(buildHostKind(), job);
    if (!started.host) {
        // The caller gets no job on this path, so the window has to be closed here.
        started.progress->close();
        return std::nullopt;
    }
    return started;
}

void forEachDrawing(DrawingJob& job, DrawingStartDisplay display,
                    const std::function<void(const cad::DocumentPtr&)>& process)
{
    ProgressWindow& progress = *job.progress;
    HostConnection& host = *job.host;
    const QString folder = shared().CurrentFolder;
    for (int i = 0; i < job.drawings; ++i) {
        const QString path = selectedDrawingPath(folder, i);
        // Events run further down can change the selection, so a row counted at the start may be
        // gone.
        if (path.isEmpty())
            continue; // the selection has fewer rows than when the job started
        host.minimizeHostWindow();
        showDrawingStart(progress, i + 1, job.drawings, path);
        if (display == DrawingStartDisplay::ShowRepaintAndYield)
            progress.show();
        progress.repaint();
        if (display == DrawingStartDisplay::ShowRepaintAndYield)
            QCoreApplication::processEvents();

        const cad::DocumentPtr document = host.openDrawing(path);
        // openDrawing has already told the user, so the loop just goes on.
        if (!document)
            continue;
        process(document);
        host.closeDrawing(document);
    }
}

} // namespace kalvento
