/*
 * Checks how mounted volumes are ordered and filtered, what the running system reports, and how a
 * block device's removable flag is found. The ordering tests compare path and type strings, so one
 * comparison covers order, filtering and which duplicate won. The removable test passes a
 * temporary folder laid out like /sys, so the machine's own disks play no part.
 */
#include "platform/desktop/Volumes.h"

#include "QtTextPrinting.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kalvento;
using desktop::Volume;

using namespace Qt::StringLiterals;

namespace {

// Only the mount path, type and device vary; the empty text and the two flags are the same for
// every volume built here.
Volume volume(const char* mountPath, const char* type, const char* device = "/dev/sda1")
{
    return {QLatin1String(mountPath),
            QLatin1String(type),
            QLatin1String(device),
            QString(),
            true,
            false};
}

QStringList mountPaths(const QVector<Volume>& volumes)
{
    QStringList paths;
    for (const Volume& v : volumes)
        paths.append(v.mountPath + QLatin1Char(':') + v.fileSystemType);
    return paths;
}

TEST(OrderVolumes, RootFirstThenByMountPathWithoutPseudoFileSystems)
{
    // Nine mounts give five: sysfs, proc, devpts and cgroup2 drop out, while tmpfs on /run stays.
    // The overlay root leads and the rest follow by path, not by input position.
    const QVector<Volume> mounted = {
        volume("/sys", "sysfs", "sysfs"),          volume("/proc", "proc", "proc"),
        volume("/home", "ext4", "/dev/sda2"),      volume("/", "overlay", "overlay"),
        volume("/dev/pts", "devpts", "devpts"),    volume("/sys/fs/cgroup", "cgroup2", "cgroup2"),
        volume("/media/usb", "vfat", "/dev/sdb1"), volume("/boot", "ext4", "/dev/sda1"),
        volume("/run", "tmpfs", "tmpfs"),
    };
    EXPECT_EQ(mountPaths(desktop::orderVolumes(mounted)),
              (QStringList{u"/:overlay"_s, u"/boot:ext4"_s, u"/home:ext4"_s, u"/media/usb:vfat"_s,
                           u"/run:tmpfs"_s}));
}

TEST(OrderVolumes, TheRootStaysWhateverItsTypeAndALaterMountHidesAnEarlierOne)
{
    // List order counts as mount order: nfs comes after ext4 on /data, so nfs is the one kept.
    const QVector<Volume> mounted = {
        volume("/", "rootfs", "rootfs"),
        volume("/data", "ext4", "/dev/sdc1"),
        volume("/data", "nfs", "nas:/data"),
    };
    EXPECT_EQ(mountPaths(desktop::orderVolumes(mounted)),
              (QStringList{u"/:rootfs"_s, u"/data:nfs"_s}));
}

TEST(SystemVolumes, ListTheRootVolumeFirst)
{
    desktop::setVolumes(nullptr);
    const QVector<Volume> volumes = desktop::volumes().mountedVolumes();
    ASSERT_FALSE(volumes.isEmpty());
    EXPECT_EQ(volumes.first().mountPath, QStringLiteral("/"));
    // The root is exempt because it is kept even when its type would be dropped elsewhere.
    for (const Volume& v : volumes)
        EXPECT_FALSE(v.mountPath != QStringLiteral("/") &&
                     desktop::isPseudoFileSystem(v.fileSystemType))
            << v.mountPath.toStdString() << " " << v.fileSystemType.toStdString();
}

// A small copy of the kernel's block-device tree: class/block holds one link
// per disk and partition into devices/, where a partition's entry lies inside
// its disk's entry and only disks carry the removable flag.
class RemovableDevices : public ::testing::Test {
protected:
    void SetUp() override
    {
        sys = test::makeTempFolder(QStringLiteral("sys"));
        addDisk(QStringLiteral("sda"), "0", {QStringLiteral("sda1")});
        addDisk(QStringLiteral("sdb"), "1", {QStringLiteral("sdb1")});
        addDisk(QStringLiteral("mmcblk0"), "1", {});
    }

    // For sdb this makes devices/pci0/block/sdb with a removable file holding 1, and links
    // class/block/sdb1 to the sdb1 folder inside it. That inner folder gets no removable file, so
    // a lookup for sdb1 has to go up to the disk's folder to find the flag.
    void addDisk(const QString& disk, const char* removable, const QStringList& partitions)
    {
        const QString entry = sys + QStringLiteral("/devices/pci0/block/") + disk;
        QDir().mkpath(entry);
        QDir().mkpath(sys + QStringLiteral("/class/block"));
        writeFile(entry + QStringLiteral("/removable"), removable);
        QFile::link(entry, sys + QStringLiteral("/class/block/") + disk);
        for (const QString& partition : partitions) {
            QDir().mkpath(entry + QLatin1Char('/') + partition);
            writeFile(entry + QLatin1Char('/') + partition + QStringLiteral("/partition"), "1");
            QFile::link(entry + QLatin1Char('/') + partition,
                        sys + QStringLiteral("/class/block/") + partition);
        }
    }

    // A failed ASSERT leaves only this helper, but as a fatal failure during SetUp it also keeps
    // the test body from running.
    static void writeFile(const QString& path, const char* content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.write("\n");
    }

    QString sys;
};

TEST_F(RemovableDevices, ReadTheFlagOfTheDiskOrOfThePartitionsDisk)
{
    // A device without an entry (sdz9), a source that is no device path (tmpfs, server:/export)
    // and an empty name all count as not removable.
    const struct {
        const char* device;
        bool removable;
    } cases[] = {
        {"/dev/sdb", true},  {"/dev/sdb1", true},       {"/dev/mmcblk0", true},
        {"/dev/sda", false}, {"/dev/sda1", false},      {"/dev/sdz9", false},
        {"tmpfs", false},    {"server:/export", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(desktop::isRemovableBlockDevice(QLatin1String(c.device), sys), c.removable)
            << c.device;
}

} // namespace
