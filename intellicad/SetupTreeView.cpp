/*
 * Rebuilds the folder tree from the mounted volumes: the root at level 0, drives at level 1 and an
 * empty placeholder under each at level 2. The work runs between update modes 0 and 2, so that a
 * view can wait for the finished tree.
 */
#include "intellicad/SetupTreeView.h"

#include "engine/state/SharedState.h"
#include "intellicad/DriveDescription.h"
#include "intellicad/OutlineGrid.h"
#include "intellicad/TreePictures.h"
#include "platform/desktop/Volumes.h"

namespace kalvento::intellicad {

namespace {
// The tree keeps this gap to the left edge of its frame.
constexpr double kLeftTwips = 50;
} // namespace

void SetupTreeView(OutlineGrid& grid)
{
    grid.setLeft(kLeftTwips);
    grid.setUpdateMode(0);

    grid.clear();
    const qint32 root = grid.addItem(QStringLiteral("Den här datorn"));
    grid.setPicture(root, imgComputer);
    grid.setIsSubtotal(root, true);

    for (const desktop::Volume& volume : desktop::volumes().mountedVolumes()) {
        // Must come before CurrentIcon is read below: DriveRowDescription sets it only for network
        // volumes, so other drives would show a picture left from earlier.
        GetDriveDescription(volume.mountPath); // for its picture only
        const QString description = DriveRowDescription(volume);
        const qint32 drive =
            grid.addItem(volume.mountPath + QStringLiteral(" (") + description + QLatin1Char(')'));
        grid.setRowData(drive, volume.mountPath);
        grid.setPicture(drive, shared().CurrentIcon);
        grid.setIsSubtotal(drive, true);
        grid.setRowOutlineLevel(drive, 1);
        const qint32 placeholder = grid.addItem(QString());
        grid.setRowOutlineLevel(placeholder, 2);
    }

    // Needs the levels and node flags set above; it opens the root and closes the drives.
    grid.outline(1);
    grid.setRow(0);
    grid.setUpdateMode(2);
}

} // namespace kalvento::intellicad
