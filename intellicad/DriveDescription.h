#pragma once

#include "platform/desktop/Volumes.h"

#include <QString>

namespace kalvento::intellicad {

// The description of the volume mounted at `path` by the system's drive type
// ("Lokal disk", "Nätverksenhet", ...); leaves the matching picture in
// CurrentIcon. A path where no volume is mounted reads as a removable disk
// (a network drive when it holds a backslash).
QString GetDriveDescription(const QString& path);

// What a drive row shows in its brackets, by the runtime's drive type: the
// volume name of a fixed disk or of a ready optical disc, "Flyttbar",
// "CDROM", "RAM-disk", or GetDriveDescription of a network volume.
QString DriveRowDescription(const desktop::Volume& volume);

} // namespace kalvento::intellicad
