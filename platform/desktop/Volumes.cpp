/*
 * Turns the system's mount table into a list of volumes, each with a flag for removable media
 * taken from the kernel's block-device tree. SystemVolumes converts the entries, adds a missing
 * root and leaves filtering and order to orderVolumes(). volumes() prefers an installed list; the
 * system one keeps no cache, so each call to mountedVolumes() reads the mounts anew.
 */
#include "platform/desktop/Volumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStorageInfo>

namespace kalvento::desktop {

namespace {

const QString kRoot = QStringLiteral("/");

class SystemVolumes final : public Volumes {
public:
    QVector<Volume> mountedVolumes() override
    {
        QVector<Volume> found;
        bool haveRoot = false;
        for (const QStorageInfo& info : QStorageInfo::mountedVolumes()) {
            found.append(volumeOf(info));
            haveRoot = haveRoot || info.rootPath() == kRoot;
        }
        // The root volume is listed even when the mount table leaves it out
        // (as it may for a container's root).
        if (!haveRoot)
            found.prepend(volumeOf(QStorageInfo::root()));
        return orderVolumes(found);
    }

private:
    static Volume volumeOf(const QStorageInfo& info)
    {
        Volume volume;
        volume.mountPath = info.rootPath();
        volume.fileSystemType = QString::fromLocal8Bit(info.fileSystemType());
        volume.device = QString::fromLocal8Bit(info.device());
        volume.name = info.name();
        volume.ready = info.isReady();
        // Needs the device set above, and may read files below /sys for each volume.
        volume.removableMedia = isRemovableBlockDevice(volume.device);
        return volume;
    }
};

Volumes*& installed()
{
    static Volumes* current = nullptr;
    return current;
}

// A file that cannot be opened gives the same empty text as an empty file. The kernel ends the
// flag with a line break, which is trimmed so that the text can be compared with "1".
QString readFlag(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.read(16)).trimmed();
}

} // namespace

Volumes& volumes()
{
    static SystemVolumes system;
    Volumes* current = installed();
    return current ? *current : system;
}

void setVolumes(Volumes* implementation)
{
    installed() = implementation;
}

// Neither tmpfs nor overlay is in the list, so RAM disks and container roots remain visible as
// volumes.
bool isPseudoFileSystem(const QString& fileSystemType)
{
    static const QStringList pseudo = {
        QStringLiteral("autofs"),     QStringLiteral("binfmt_misc"), QStringLiteral("bpf"),
        QStringLiteral("cgroup"),     QStringLiteral("cgroup2"),     QStringLiteral("configfs"),
        QStringLiteral("debugfs"),    QStringLiteral("devpts"),      QStringLiteral("devtmpfs"),
        QStringLiteral("efivarfs"),   QStringLiteral("fusectl"),     QStringLiteral("hugetlbfs"),
        QStringLiteral("mqueue"),     QStringLiteral("nsfs"),        QStringLiteral("proc"),
        QStringLiteral("pstore"),     QStringLiteral("rootfs"),      QStringLiteral("rpc_pipefs"),
        QStringLiteral("securityfs"), QStringLiteral("selinuxfs"),   QStringLiteral("sysfs"),
        QStringLiteral("tracefs"),
    };
    return pseudo.contains(fileSystemType);
}

QVector<Volume> orderVolumes(const QVector<Volume>& inMountOrder)
{
    // A later mount over the same path hides the earlier one. "/" sorts
    // before every other absolute path, so the map's order puts it first.
    QMap<QString, Volume> byPath;
    for (const Volume& volume : inMountOrder) {
        // Skipped entries do not replace earlier ones: an autofs mount over an ext4 volume at
        // /data leaves the ext4 volume listed. The root is exempt, so "/" stays even with the type
        // rootfs.
        if (volume.mountPath != kRoot && isPseudoFileSystem(volume.fileSystemType))
            continue;
        // Inserting replaces the value under an equal key: rootfs and then overlay, both at "/",
        // leave one entry with overlay.
        byPath.insert(volume.mountPath, volume);
    }
    return QVector<Volume>(byPath.cbegin(), byPath.cend());
}

bool isRemovableBlockDevice(const QString& device, const QString& sysRoot)
{
    // Sources such as "tmpfs" or "server:/export" have no device node and end here.
    if (!device.startsWith(QStringLiteral("/dev/")))
        return false;
    // /dev/disk/by-label/... and /dev/mapper/... are links to the real node.
    const QString canonical = QFileInfo(device).canonicalFilePath();
    // The canonical path is empty when the device does not exist; its own last part is used then,
    // "sdb1" for /dev/sdb1.
    const QString node = QFileInfo(canonical.isEmpty() ? device : canonical).fileName();
    if (node.isEmpty())
        return false;

    // A whole disk carries the flag itself; a partition's entry lies inside
    // its disk's entry.
    const QString entry =
        QFileInfo(sysRoot + QStringLiteral("/class/block/") + node).canonicalFilePath();
    if (entry.isEmpty())
        return false;
    QString flag = readFlag(entry + QStringLiteral("/removable"));
    // This relies on the entry being resolved: for sdb1 it ends in sdb/sdb1, whose folder is the
    // disk's entry. The folder of the unresolved link would be class/block, which holds no flag.
    if (flag.isEmpty() && QFileInfo::exists(entry + QStringLiteral("/partition")))
        flag = readFlag(QFileInfo(entry).path() + QStringLiteral("/removable"));
    // A flag that is missing, unreadable or "0" all count as not removable.
    return flag == QStringLiteral("1");
}

} // namespace kalvento::desktop
