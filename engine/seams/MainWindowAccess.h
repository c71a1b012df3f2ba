#pragma once

#include "engine/state/SharedState.h"

#include <QRectF>
#include <QString>
#include <QVector>

class QWidget;

namespace kalvento {

// What the engine needs of the main window: the state the shell keeps, the
// file grid's selection, the window's geometry and its mouse pointer. The
// shell implements it; tests use a fake grid. Row 0 of the grid is its
// header; the file name is in column 1.
class MainWindowAccess {
public:
    virtual ~MainWindowAccess() = default;

    // The settings file, the word list, the listed folder, the theme colour
    // and the rest of what the shell owns (shared() reaches it).
    virtual SharedState& sharedState() = 0;

    virtual int fileGridRows() const = 0; // the header row included
    // The selected data rows, in the order in which the grid lists them.
    virtual QVector<int> selectedFileRows() const = 0;
    virtual QString fileGridText(int row, int column) const = 0;

    // Left, top, width and height of the main window, in twips.
    virtual QRectF geometryTwips() const = 0;

    // The hourglass (true) or the normal pointer (false) over the main window.
    virtual void setBusyPointer(bool busy) = 0;

    // Owner of the dialogs the engine shows; may be null.
    virtual QWidget* ownerWidget() const = 0;
};

// The installed main window; until the shell installs one, a window without
// rows, at the origin, with no owner and a state of its own.
MainWindowAccess& mainWindow();
void setMainWindow(MainWindowAccess* window);

} // namespace kalvento
