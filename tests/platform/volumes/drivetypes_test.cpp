// The drive types that the folder tree reads from a volume's file-system
// type and device, in both numberings it uses.
#include "platform/desktop/DriveTypes.h"

#include "FakeVolumes.h"

#include <gtest/gtest.h>

using namespace kalvento;
using desktop::DriveType;
using desktop::SystemDriveType;
using desktop::Volume;

namespace {

// Checks how a volume is sorted into a drive type, in the DriveType numbering and in the
// SystemDriveType one. The first test hands made-up volumes straight to driveTypeOf and
// systemDriveTypeOf, one for each row of a table. The second goes by path through systemDriveType,
// which has to find the volume itself, so a FakeVolumes must be set up before the queries.
struct TypeCase {
    const char* fileSystem;
    const char* device;
    bool removable;
    DriveType expected;
    SystemDriveType expectedSystem;
};

TEST(DriveTypes, FromFileSystemAndDevice)
{
    // The rows show which property decides when they disagree. An iso9660 disc in a removable
    // drive is a CD-ROM, not a removable disk; "auto" says nothing of the file system, so /dev/sr1
    // decides; and /dev/fd0 counts as removable although its flag is false. A name starting with
    // "fuse." is not enough for a network drive: fuse.sshfs is one, fuse.portal stays unknown.
    const TypeCase cases[] = {
        {"ext4", "/dev/sda1", false, DriveType::Fixed, SystemDriveType::Fixed},
        {"xfs", "/dev/mapper/vg-home", false, DriveType::Fixed, SystemDriveType::Fixed},
        {"overlay", "overlay", false, DriveType::Fixed, SystemDriveType::Fixed},
        {"zfs", "tank/home", false, DriveType::Fixed, SystemDriveType::Fixed},
        {"vfat", "/dev/sdb1", true, DriveType::Removable, SystemDriveType::Removable},
        {"vfat", "/dev/fd0", false, DriveType::Removable, SystemDriveType::Removable},
        {"iso9660", "/dev/sr0", true, DriveType::CDRom, SystemDriveType::CdRom},
        {"udf", "/dev/loop3", false, DriveType::CDRom, SystemDriveType::CdRom},
        {"auto", "/dev/sr1", false, DriveType::CDRom, SystemDriveType::CdRom},
        {"tmpfs", "tmpfs", false, DriveType::RamDisk, SystemDriveType::RamDisk},
        {"ramfs", "none", false, DriveType::RamDisk, SystemDriveType::RamDisk},
        {"nfs4", "server:/export", false, DriveType::Network, SystemDriveType::Remote},
        {"cifs", "//server/share", false, DriveType::Network, SystemDriveType::Remote},
        {"smb3", "//server/share", false, DriveType::Network, SystemDriveType::Remote},
        {"fuse.sshfs", "user@host:", false, DriveType::Network, SystemDriveType::Remote},
        {"9p", "hostshare", false, DriveType::Network, SystemDriveType::Remote},
        {"fuse.portal", "portal", false, DriveType::Unknown, SystemDriveType::Unknown},
    };
    for (const TypeCase& c : cases) {
        const Volume volume{QStringLiteral("/v"),
                            QLatin1String(c.fileSystem),
                            QLatin1String(c.device),
                            QString(),
                            true,
                            c.removable};
        // EXPECT lets the loop go on after a mismatch, and the message names the row, which the
        // line number alone would not tell.
        EXPECT_EQ(desktop::driveTypeOf(volume), c.expected) << c.fileSystem << " " << c.device;
        EXPECT_EQ(desktop::systemDriveTypeOf(volume), c.expectedSystem)
            << c.fileSystem << " " << c.device;
    }
}

TEST(DriveTypes, SystemQueryFindsTheVolumeMountedAtExactlyThePath)
{
    // The queries below take only a path, so this object has to live until the last of them.
    test::FakeVolumes volumes({test::fixedVolume(QStringLiteral("/")),
                               {QStringLiteral("/mnt/nas"), QStringLiteral("nfs"),
                                QStringLiteral("nas:/d"), QString(), true, false}});
    EXPECT_EQ(desktop::systemDriveType(QStringLiteral("/")), SystemDriveType::Fixed);
    EXPECT_EQ(desktop::systemDriveType(QStringLiteral("/mnt/nas")), SystemDriveType::Remote);
    // A folder on a volume is not a volume's root.
    EXPECT_EQ(desktop::systemDriveType(QStringLiteral("/mnt/nas/sub")), SystemDriveType::NoRootDir);
    // "/mnt" is the parent of one mount point and a folder on the volume at "/", but no volume is
    // mounted there, so neither of the two answers for it.
    EXPECT_EQ(desktop::systemDriveType(QStringLiteral("/mnt")), SystemDriveType::NoRootDir);
}

} // namespace
