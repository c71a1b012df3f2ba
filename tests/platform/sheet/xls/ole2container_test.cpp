// A workbook stream whose sectors follow one another in the file is read
// where it lies; one whose sectors are scattered (as after a spreadsheet
// saved into the same file again) is gathered into a copy of its own, and
// both read the same.
#include "SheetTestHelpers.h"
#include "TestEnvironment.h"

#include "platform/sheet/xls/ole2/Ole2Container.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace kalvento;

namespace {

// mixed.xls: 512-byte sectors, its workbook stream in sectors 0-7 in order,
// the allocation table in sector 8.
constexpr int SectorSize = 512;
constexpr int FatSector = 8;

qsizetype sectorOffset(int sector)
{
    return qsizetype(sector + 1) * SectorSize;
}

QByteArray fixture()
{
    QFile file(test::dataPath(QStringLiteral("xls/mixed.xls")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The same file with the stream's third and sixth sectors swapped on disk and
// its chain going 0, 1, 5, 3, 4, 2, 6, 7.
QByteArray scattered(QByteArray file)
{
    const QByteArray third = file.mid(sectorOffset(2), SectorSize);
    file.replace(sectorOffset(2), SectorSize, file.mid(sectorOffset(5), SectorSize));
    file.replace(sectorOffset(5), SectorSize, third);
    const auto link = [&file](int from, uint32_t to) {
        qToLittleEndian(to, file.data() + sectorOffset(FatSector) + 4 * from);
    };
    link(1, 5);
    link(5, 3);
    link(4, 2);
    link(2, 6);
    return file;
}

TEST(Ole2ContainerTest, ContiguousStreamIsReadWhereItLies)
{
    const QByteArray file = fixture();
    ASSERT_EQ(file.size(), 11 * SectorSize);
    const auto stream = sheet::unpackWorkbookStream(file);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->constData(), file.constData() + sectorOffset(0));
    EXPECT_EQ(*stream, file.mid(sectorOffset(0), 8 * SectorSize));
}

TEST(Ole2ContainerTest, ScatteredStreamReadsTheSameAsContiguous)
{
    const QByteArray intact = fixture();
    QByteArray moved = scattered(intact);
    const auto stream = sheet::unpackWorkbookStream(moved);
    ASSERT_TRUE(stream);
    EXPECT_EQ(*stream, intact.mid(sectorOffset(0), 8 * SectorSize));
    // The copy outlives the file it came from.
    const QByteArray kept = *stream;
    moved.fill('\0');
    EXPECT_EQ(kept, intact.mid(sectorOffset(0), 8 * SectorSize));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("scattered.xls"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_EQ(out.write(scattered(intact)), intact.size());
    out.close();
    EXPECT_EQ(test::readWorkbook(path, 9, 4),
              test::readWorkbook(test::dataPath(QStringLiteral("xls/mixed.xls")), 9, 4));
}

} // namespace
