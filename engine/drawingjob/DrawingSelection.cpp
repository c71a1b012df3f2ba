/*
 * Answers what is selected in the main window's file grid, asking the window again on each call,
 * so two calls may differ.
 */
#include "engine/drawingjob/DrawingSelection.h"

#include "engine/files/AppPaths.h"
#include "engine/seams/MainWindowAccess.h"

namespace kalvento {

bool hasDrawingsToProcess()
{
    return mainWindow().fileGridRows() >= 2 && !mainWindow().selectedFileRows().isEmpty();
}

int selectedDrawingCount()
{
    return static_cast<int>(mainWindow().selectedFileRows().size());
}

QString selectedDrawingPath(const QString& folder, int index)
{
    const QVector<int> rows = mainWindow().selectedFileRows();
    if (index < 0 || index >= rows.size())
        return {};
    return joinPath(folder, mainWindow().fileGridText(rows.at(index), 1));
}

QString fileNameOfPath(const QString& path)
{
    // Without a "/" lastIndexOf gives -1, so the whole path comes back; "a/b.dwg" gives 1 and
    // yields "b.dwg".
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace kalvento
