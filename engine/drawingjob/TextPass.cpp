/*
 * Selects a drawing's texts through the host connection and hands them one by one to the job's
 * callback, moving the third bar along.
 */
#include "engine/drawingjob/TextPass.h"

#include "engine/drawingjob/JobProgress.h"

namespace kalvento {

void runTextPass(HostConnection& host, ProgressWindow& progress, const cad::DocumentPtr& document,
                 const std::function<void(const cad::EntityPtr&)>& visit)
{
    const int count = host.selectInto(document, SelectionPass::Texts, textFilter());
    if (count == 0)
        return;
    progress.setBarMaximum(TextsLine, count);
    const QString line =
        QStringLiteral("Bearbetar ") + QString::number(count) + QStringLiteral(" texter ...");
    const int first = host.firstItemIndex();
    for (int index = first; index <= host.lastItemIndex(count); ++index) {
        progress.setLine(TextsLine, line);
        // Host indexes start at 1 for kind 0 and at 0 otherwise; subtracting first gives ordinals
        // from 1 in both, so index 2 is the second or the third text.
        progress.setBarValue(TextsLine, index - first + 1);
        progress.repaint();
        if (const cad::EntityPtr entity = host.selectedItem(index))
            visit(entity);
    }
}

} // namespace kalvento
