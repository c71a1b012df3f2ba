#pragma once

#include <QString>
#include <QVector>

namespace kalvento::desktop {

// One mounted volume. The mount path plays the part of a drive letter.
struct Volume {
    QString mountPath;           // "/", "/media/usb"
    QString fileSystemType;      // "ext4", "nfs4", "tmpfs", "iso9660"
    QString device;              // "/dev/sda1", "server:/export", "tmpfs"
    QString name;                // the volume label; may be empty
    bool ready = true;           // the volume can be read
    bool removableMedia = false; // its block device reports removable media
};

// The list of mounted volumes goes through this seam: the application uses
// the system's mount table, tests install a fixed list.
class Volumes {
public:
    virtual ~Volumes() = default;

    // The volumes without pseudo file systems, the root volume first and the
    // others by mount path; each mount path once.
    virtual QVector<Volume> mountedVolumes() = 0;
};

// The installed list; until one is installed, the system's mount table.
Volumes& volumes();

// Installs `implementation` (not owned); nullptr restores the system's list.
void setVolumes(Volumes* implementation);

// True for the kernel's and the system's own file systems that hold no
// user files (proc, sysfs, cgroup, ...).
bool isPseudoFileSystem(const QString& fileSystemType);

// Puts volumes read in mount order into the order mountedVolumes() promises:
// pseudo file systems left out (the root volume always stays), a mount path
// mounted over keeps its last volume, the root first, the rest by mount path.
QVector<Volume> orderVolumes(const QVector<Volume>& inMountOrder);

// Whether the block device `device` (or the disk a partition lies on) reports
// removable media in the kernel's block-device tree below `sysRoot`. Devices
// outside /dev and unreadable entries count as not removable.
bool isRemovableBlockDevice(const QString& device, const QString& sysRoot = QStringLiteral("/sys"));

} // namespace kalvento::desktop
