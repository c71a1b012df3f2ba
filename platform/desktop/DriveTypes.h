#pragma once

#include "platform/desktop/Volumes.h"

#include <optional>

namespace kalvento::desktop {

// A volume's type as the scripting runtime's drive collection tells it.
enum class DriveType { Unknown = 0, Removable = 1, Fixed = 2, Network = 3, CDRom = 4, RamDisk = 5 };

// A root path's type as the system's drive-type query tells it.
enum class SystemDriveType {
    Unknown = 0,
    NoRootDir = 1, // no volume is mounted there
    Removable = 2,
    Fixed = 3,
    Remote = 4,
    CdRom = 5,
    RamDisk = 6,
};

// The type of a volume, from its file-system type and its device: network
// file systems, optical media, RAM disks, removable block devices, and fixed
// disks (block devices and local file systems without one); anything else is
// unknown.
DriveType driveTypeOf(const Volume& volume);

// The same answer in the numbering of the system's drive-type query.
SystemDriveType systemDriveTypeOf(const Volume& volume);

// The installed volume mounted at exactly `mountPath`, if any.
std::optional<Volume> volumeAt(const QString& mountPath);

// The system's drive-type query for a root path: the type of the volume
// mounted there, NoRootDir when none is.
SystemDriveType systemDriveType(const QString& mountPath);

// A floppy-disk device (/dev/fd0, ...).
bool isFloppyDevice(const QString& device);

} // namespace kalvento::desktop
