/*
 * Sorts mounted volumes into drive types by comparing their file-system type and device path with
 * fixed names. driveTypeOf() takes the first test that matches, so the order of its tests decides;
 * systemDriveTypeOf() only renumbers that answer. systemDriveType() first looks the mount path up
 * among the installed volumes.
 */
#include "platform/desktop/DriveTypes.h"

namespace kalvento::desktop {

namespace {

// Names are compared whole and with case, so a FUSE variant counts only under its full name:
// "fuse.sshfs" is found, while a FUSE type not listed here falls through to the later tests.
bool isNetworkFileSystem(const QString& type)
{
    static const QStringList network = {
        QStringLiteral("nfs"),        QStringLiteral("nfs4"),
        QStringLiteral("cifs"),       QStringLiteral("smb3"),
        QStringLiteral("smbfs"),      QStringLiteral("sshfs"),
        QStringLiteral("fuse.sshfs"), QStringLiteral("9p"),
        QStringLiteral("afs"),        QStringLiteral("ceph"),
        QStringLiteral("glusterfs"),  QStringLiteral("fuse.glusterfs"),
        QStringLiteral("davfs"),      QStringLiteral("fuse.davfs"),
        QStringLiteral("ncpfs"),      QStringLiteral("coda"),
        QStringLiteral("lustre"),     QStringLiteral("fuse.rclone"),
        QStringLiteral("fuse.s3fs"),  QStringLiteral("gfs2"),
        QStringLiteral("ocfs2"),
    };
    return network.contains(type);
}

// Either sign is enough: an ISO image on a loop device is caught by its file system, a disc with
// another file system by its device.
bool isOptical(const Volume& volume)
{
    static const QStringList prefixes = {QStringLiteral("/dev/sr"), QStringLiteral("/dev/scd"),
                                         QStringLiteral("/dev/cdrom")};
    if (volume.fileSystemType == QStringLiteral("iso9660") ||
        volume.fileSystemType == QStringLiteral("udf"))
        return true;
    for (const QString& prefix : prefixes) {
        // A prefix covers the numbered drives, such as /dev/sr0 and /dev/sr1.
        if (volume.device.startsWith(prefix))
            return true;
    }
    return false;
}

// Local disk file systems that name no block device of their own: a pool's
// dataset, a union of folders (a container's root).
bool isDevicelessLocalFileSystem(const QString& type)
{
    static const QStringList local = {QStringLiteral("zfs"), QStringLiteral("overlay"),
                                      QStringLiteral("btrfs"), QStringLiteral("bcachefs")};
    return local.contains(type);
}

} // namespace

DriveType driveTypeOf(const Volume& volume)
{
    const QString& type = volume.fileSystemType;
    if (isNetworkFileSystem(type))
        return DriveType::Network;
    // Must come before the removable test: a disc in /dev/sr0 usually has `removableMedia` set as
    // well and would otherwise be reported as Removable.
    if (isOptical(volume))
        return DriveType::CDRom;
    if (type == QStringLiteral("tmpfs") || type == QStringLiteral("ramfs"))
        return DriveType::RamDisk;
    // Must come before the /dev/ test below, which a USB stick at /dev/sdb1 would also pass and so
    // become Fixed.
    if (volume.removableMedia || isFloppyDevice(volume.device))
        return DriveType::Removable;
    if (volume.device.startsWith(QStringLiteral("/dev/")) || isDevicelessLocalFileSystem(type))
        return DriveType::Fixed;
    return DriveType::Unknown;
}

SystemDriveType systemDriveTypeOf(const Volume& volume)
{
    // The two numberings differ, so a cast would give wrong types: Fixed is 2 in DriveType but 3
    // in SystemDriveType, where 1 means that nothing is mounted.
    switch (driveTypeOf(volume)) {
    case DriveType::Removable:
        return SystemDriveType::Removable;
    case DriveType::Fixed:
        return SystemDriveType::Fixed;
    case DriveType::Network:
        return SystemDriveType::Remote;
    case DriveType::CDRom:
        return SystemDriveType::CdRom;
    case DriveType::RamDisk:
        return SystemDriveType::RamDisk;
    case DriveType::Unknown:
        break;
    }
    return SystemDriveType::Unknown;
}

std::optional<Volume> volumeAt(const QString& mountPath)
{
    for (const Volume& volume : volumes().mountedVolumes()) {
        // The texts must be equal: "/media/usb/" does not find "/media/usb", and neither does a
        // folder inside the volume.
        if (volume.mountPath == mountPath)
            return volume;
    }
    return std::nullopt;
}

SystemDriveType systemDriveType(const QString& mountPath)
{
    const std::optional<Volume> volume = volumeAt(mountPath);
    // A path without a volume gives NoRootDir, while a mounted volume of no recognised type gives
    // Unknown.
    return volume ? systemDriveTypeOf(*volume) : SystemDriveType::NoRootDir;
}

bool isFloppyDevice(const QString& device)
{
    return device.startsWith(QStringLiteral("/dev/fd"));
}

} // namespace kalvento::desktop
