/*
 * Turns a drive's type into the text shown for it. GetDriveDescription asks the system about a
 * path and also writes the matching picture name into the shared state, so a caller must read the
 * picture before the next call replaces it. DriveRowDescription works from a Volume and touches
 * the picture only for a network volume, which it hands to GetDriveDescription.
 */
#include "intellicad/DriveDescription.h"

#include "engine/state/SharedState.h"
#include "intellicad/TreePictures.h"
#include "platform/desktop/DriveTypes.h"

namespace kalvento::intellicad {

using desktop::DriveType;
using desktop::SystemDriveType;

QString GetDriveDescription(const QString& path)
{
    QString& icon = shared().CurrentIcon;
    switch (desktop::systemDriveType(path)) {
    case SystemDriveType::Unknown:
        icon = imgDrive;
        return QStringLiteral("<Okänd typ>");
    case SystemDriveType::NoRootDir:
        // Only the spelling of the path is left to go by: "\\server\share" reads as a network
        // drive, "/mnt/x" as a removable disk.
        if (path.contains(QLatin1Char('\\'))) {
            icon = imgNetDrive;
            return QStringLiteral("Nätverksenhet");
        }
        icon = imgDrive;
        return QStringLiteral("Flyttbar disk");
    case SystemDriveType::Removable: {
        // The removable type covers floppies as well, so the device decides; if no volume is
        // found, the path counts as an ordinary removable disk.
        const std::optional<desktop::Volume> volume = desktop::volumeAt(path);
        if (volume && desktop::isFloppyDevice(volume->device)) {
            icon = imgFloppyDrive;
            return QStringLiteral("Floppy drive");
        }
        icon = imgDrive;
        return QStringLiteral("Flyttbar disk");
    }
    case SystemDriveType::Fixed:
        icon = imgDrive;
        return QStringLiteral("Lokal disk");
    case SystemDriveType::Remote:
        icon = imgNetDrive;
        return QStringLiteral("Nätverksenhet");
    case SystemDriveType::CdRom:
        icon = imgCD;
        return QStringLiteral("CD-enhet");
    case SystemDriveType::RamDisk:
        // A RAM disk shows the picture of a local drive.
        icon = imgDrive;
        return QStringLiteral("RAM-diskenhet");
    }
    // For a value outside the cases above; the picture then stays as it was.
    return QString();
}

QString DriveRowDescription(const desktop::Volume& volume)
{
    switch (desktop::driveTypeOf(volume)) {
    case DriveType::Unknown:
        return QString();
    case DriveType::Removable:
        return QStringLiteral("Flyttbar");
    case DriveType::Fixed:
        return volume.name;
    case DriveType::Network:
        return GetDriveDescription(volume.mountPath);
    case DriveType::CDRom:
        return volume.ready ? volume.name : QStringLiteral("CDROM");
    case DriveType::RamDisk:
        return QStringLiteral("RAM-disk");
    }
    return QString();
}

} // namespace kalvento::intellicad
