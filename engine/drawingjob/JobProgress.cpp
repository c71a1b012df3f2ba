/*
 * Writes the texts and bar positions a drawing job shows at its start and at each drawing. A job
 * gets its window from openJobProgress, which fills and places it before showing it, and then
 * hands it to showDrawingStart ahead of each drawing.
 */
#include "engine/drawingjob/JobProgress.h"

#include "engine/drawingjob/DrawingSelection.h"
#include "engine/drawingjob/ProgressPlacement.h"

namespace kalvento {

std::unique_ptr<ProgressWindow> openJobProgress(int drawings, bool showTextLine)
{
    std::unique_ptr<ProgressWindow> progress = createProgressWindow();
    PlaceProgressWindow(*progress);
    progress->setLine(DrawingsLine, QStringLiteral("Bearbetar ") + QString::number(drawings) +
                                        QStringLiteral(" ritning") +
                                        (drawings > 1 ? QStringLiteral("ar") : QString()) +
                                        QStringLiteral(". Vänta..."));
    progress->setLine(BlocksLine, QString());
    // A count of 0 is refused by the bar, which then keeps its previous maximum.
    progress->setBarMaximum(DrawingsLine, drawings);
    progress->repaint();
    if (!showTextLine)
        progress->setTextLineVisible(false);
    progress->show();
    return progress;
}

void showDrawingStart(ProgressWindow& progress, int ordinal, int drawings, const QString& path)
{
    progress.setLine(DrawingsLine, QString::number(ordinal) + QStringLiteral(" av ") +
                                       QString::number(drawings) + QStringLiteral(" - ") +
                                       fileNameOfPath(path) + QStringLiteral("..."));
    // The bar counts the drawing being started, so it is already full while drawing 3 of 3 is
    // processed.
    progress.setBarValue(DrawingsLine, ordinal);
    progress.setBarValue(BlocksLine, 0);
    progress.setBarValue(TextsLine, 0);
    progress.setLine(BlocksLine, QString());
    progress.setLine(TextsLine, QString());
}

} // namespace kalvento
