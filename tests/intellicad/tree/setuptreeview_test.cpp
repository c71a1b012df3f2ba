// The tree's first rows: the computer, one row per mounted volume with its
// description and picture, and the pictures and texts that the drive-type
// query gives.
#include "intellicad/DriveDescription.h"
#include "intellicad/SetupTreeView.h"
#include "intellicad/TreePictures.h"

#include "TreeFixture.h"

using namespace kalvento;
using namespace kalvento::intellicad;
using namespace Qt::StringLiterals;
using desktop::Volume;

namespace {

// Covers the building of the tree's first rows and the drive-type query that supplies texts and
// pictures. Each test fills the fake volume list first, because SetupTreeView takes its drive rows
// from the list as it stands at the call. The rows are then compared by text, folder, picture and
// visibility. GetDriveDescription is also called on its own; it returns the text and leaves the
// picture's name in shared().CurrentIcon.
class SetupTreeViewTest : public test::TreeFixture {};

TEST_F(SetupTreeViewTest, AFreshTreeHasTheRootAndEachVolumeCollapsedOverAPlaceholder)
{
    volumes.list = {
        test::fixedVolume(u"/"_s, u"System"_s),
        {u"/media/usb"_s, u"vfat"_s, u"/dev/sdb1"_s, u"STICK"_s, true, true},
        {u"/mnt/nas"_s, u"nfs4"_s, u"nas:/export"_s, QString(), true, false},
    };
    SetupTreeView(grid);

    // A fixed disk shows its label, but the removable one shows its kind and drops the label
    // STICK.
    EXPECT_EQ(dump(), (QStringList{u"0 -Den här datorn"_s, u"1 +/ (System)"_s, u"2 "_s,
                                   u"1 +/media/usb (Flyttbar)"_s, u"2 "_s,
                                   u"1 +/mnt/nas (Nätverksenhet)"_s, u"2 "_s}));
    EXPECT_EQ(grid.row(), 0);
    EXPECT_EQ(grid.updateMode(), 2);
    EXPECT_EQ(grid.left(), 50);
    // Row 0 is the computer, odd rows are volumes and the other even rows placeholders. Only
    // volumes have a folder, and placeholders have no picture either.
    const QString data[] = {QString(), u"/"_s,        QString(), u"/media/usb"_s,
                            QString(), u"/mnt/nas"_s, QString()};
    const QString pictures[] = {imgComputer, imgDrive,    QString(), imgDrive,
                                QString(),   imgNetDrive, QString()};
    for (qint32 row = 0; row < grid.rows(); ++row) {
        EXPECT_EQ(grid.RowData(row), data[row]) << row;
        EXPECT_EQ(grid.picture(row), pictures[row]) << row;
        // Placeholders are hidden under their collapsed drive.
        EXPECT_EQ(grid.isRowHidden(row), row % 2 == 0 && row > 0) << row;
    }
}

TEST_F(SetupTreeViewTest, AComputerWithoutVolumesShowsTheRootAlone)
{
    // The volume list is left as the fixture made it, empty, so the root has no row below it.
    SetupTreeView(grid);
    EXPECT_EQ(dump(), QStringList{u"0 -Den här datorn"_s});
}

// The text and picture of a drive row for each kind of volume.
struct DriveRowCase {
    // Becomes part of the generated test's name, so it must be unique and consist of letters and
    // digits.
    const char* name;
    Volume volume;
    QString text;
    QString picture;
};

// TreeFixture already derives from ::testing::Test, so the parameter comes in through the
// interface class rather than TestWithParam.
class DriveRows : public test::TreeFixture, public ::testing::WithParamInterface<DriveRowCase> {};

TEST_P(DriveRows, TakeTheirDescriptionAndPictureFromTheVolume)
{
    const DriveRowCase& c = GetParam();
    // The fixed volume takes rows 1 and 2, which puts the volume under test on row 3 and its
    // placeholder on row 4, five rows in all.
    volumes.list = {test::fixedVolume(u"/"_s, u"System"_s), c.volume};
    SetupTreeView(grid);
    ASSERT_EQ(grid.rows(), 5);
    EXPECT_EQ(grid.text(3), c.text);
    EXPECT_EQ(grid.picture(3), c.picture);
    EXPECT_EQ(grid.RowData(3), c.volume.mountPath);
}

// Labels appear only for fixed disks and for a CD with a disc in it. Without a disc the leftover
// label OLD gives way to CDROM, and an unknown type shows empty brackets although its label is x.
// A fixed disk without a label gets empty brackets too. The floppy and the USB stick are both vfat
// and share a text, but have different pictures.
INSTANTIATE_TEST_SUITE_P(
    EveryType, DriveRows,
    ::testing::Values(
        DriveRowCase{"FixedWithLabel", test::fixedVolume(u"/data"_s, u"Arkiv"_s),
                     u"/data (Arkiv)"_s, imgDrive},
        DriveRowCase{"FixedWithoutLabel", test::fixedVolume(u"/data"_s), u"/data ()"_s, imgDrive},
        DriveRowCase{"Removable",
                     {u"/media/usb"_s, u"vfat"_s, u"/dev/sdb1"_s, u"STICK"_s, true, true},
                     u"/media/usb (Flyttbar)"_s,
                     imgDrive},
        DriveRowCase{"Floppy",
                     {u"/media/floppy"_s, u"vfat"_s, u"/dev/fd0"_s, QString(), true, false},
                     u"/media/floppy (Flyttbar)"_s,
                     imgFloppyDrive},
        DriveRowCase{"CdWithDisc",
                     {u"/media/cdrom"_s, u"iso9660"_s, u"/dev/sr0"_s, u"RITNINGAR"_s, true, true},
                     u"/media/cdrom (RITNINGAR)"_s,
                     imgCD},
        DriveRowCase{"CdWithoutDisc",
                     {u"/media/cdrom"_s, u"iso9660"_s, u"/dev/sr0"_s, u"OLD"_s, false, true},
                     u"/media/cdrom (CDROM)"_s,
                     imgCD},
        DriveRowCase{"RamDisk",
                     {u"/run/ram"_s, u"tmpfs"_s, u"tmpfs"_s, QString(), true, false},
                     u"/run/ram (RAM-disk)"_s,
                     imgDrive},
        DriveRowCase{"Network",
                     {u"/mnt/nas"_s, u"cifs"_s, u"//nas/ritningar"_s, u"share"_s, true, false},
                     u"/mnt/nas (Nätverksenhet)"_s,
                     imgNetDrive},
        DriveRowCase{"Unknown",
                     {u"/mnt/odd"_s, u"fuse.portal"_s, u"portal"_s, u"x"_s, true, false},
                     u"/mnt/odd ()"_s,
                     imgDrive}),
    [](const ::testing::TestParamInfo<DriveRowCase>& info) { return info.param.name; });

TEST_F(SetupTreeViewTest, DriveDescriptionByTheSystemsDriveType)
{
    // Types that the tree's rows show alike are told apart here: a fixed disk gives "Lokal disk"
    // and an unknown one "<Okänd typ>", where both rows would read "()" without a label.
    volumes.list = {
        test::fixedVolume(u"/"_s),
        {u"/media/usb"_s, u"vfat"_s, u"/dev/sdb1"_s, QString(), true, true},
        {u"/media/floppy"_s, u"vfat"_s, u"/dev/fd0"_s, QString(), true, false},
        {u"/mnt/nas"_s, u"nfs"_s, u"nas:/d"_s, QString(), true, false},
        {u"/media/cdrom"_s, u"udf"_s, u"/dev/sr0"_s, QString(), false, true},
        {u"/mnt/odd"_s, u"fuse.portal"_s, u"portal"_s, QString(), true, false},
        {u"/run/ram"_s, u"ramfs"_s, u"none"_s, QString(), true, false},
    };
    // /nowhere lies below the mounted / and still counts as having no volume, so a path has to be
    // the mount path itself. A path starting with two backslashes is taken for a network drive
    // without being in the list.
    const struct {
        QString path;
        QString description;
        QString picture;
    } cases[] = {
        {u"/"_s, u"Lokal disk"_s, imgDrive},
        {u"/media/usb"_s, u"Flyttbar disk"_s, imgDrive},
        {u"/media/floppy"_s, u"Floppy drive"_s, imgFloppyDrive},
        {u"/mnt/nas"_s, u"Nätverksenhet"_s, imgNetDrive},
        {u"/media/cdrom"_s, u"CD-enhet"_s, imgCD},
        {u"/mnt/odd"_s, u"<Okänd typ>"_s, imgDrive},
        {u"/run/ram"_s, u"RAM-diskenhet"_s, imgDrive},
        // No volume is mounted there.
        {u"/nowhere"_s, u"Flyttbar disk"_s, imgDrive},
        {u"\\\\server\\share"_s, u"Nätverksenhet"_s, imgNetDrive},
    };
    for (const auto& c : cases) {
        // Set to a picture that no case expects, so one left over from the case before cannot pass
        // for a fresh result.
        shared().CurrentIcon = u"imgDwg"_s;
        EXPECT_EQ(GetDriveDescription(c.path), c.description) << c.path.toStdString();
        EXPECT_EQ(shared().CurrentIcon, c.picture) << c.path.toStdString();
    }
}

} // namespace
