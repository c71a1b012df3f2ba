// FreeXL converts a directory entry's name with the length the entry claims,
// out of a 64-byte copy, and libgsf lets such entries through; the directory
// is walked along its sector chain, so a damaged chain fails as well.
#include "platform/sheet/xls/ole2/CompoundDirectory.h"

#include "TestEnvironment.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

using namespace kalvento;

namespace {

// mixed.xls: 512-byte sectors, the allocation table in sector 8, the
// directory in sector 9 (root entry, "Workbook", two unused entries).
constexpr int FatSector = 8;
constexpr int DirectorySector = 9;

qsizetype sectorOffset(int sector)
{
    return (sector + 1) * 512;
}

qsizetype nameLengthOffset(int entry)
{
    return sectorOffset(DirectorySector) + entry * 128 + 64;
}

struct Case {
    const char* name;
    std::function<void(QByteArray&)> damage;
    bool fits;
};

void put16(QByteArray& file, qsizetype at, uint16_t value)
{
    qToLittleEndian(value, file.data() + at);
}

void put32(QByteArray& file, qsizetype at, uint32_t value)
{
    qToLittleEndian(value, file.data() + at);
}

const Case Cases[] = {
    {"Intact", [](QByteArray&) {}, true},
    {"RootNameOverlong", [](QByteArray& f) { put16(f, nameLengthOffset(0), 5600); }, false},
    {"StreamNameOneBytePastField", [](QByteArray& f) { put16(f, nameLengthOffset(1), 65); }, false},
    {"NameFillingTheField", [](QByteArray& f) { put16(f, nameLengthOffset(1), 64); }, true},
    {"UnusedEntryOverlong", [](QByteArray& f) { put16(f, nameLengthOffset(3), 0xFFFF); }, false},
    {"DirectoryPastTheEnd", [](QByteArray& f) { put32(f, 48, 4000); }, false},
    {"DirectoryChainLoops",
     [](QByteArray& f) { put32(f, sectorOffset(FatSector) + 4 * DirectorySector, 9); }, false},
    {"DirectoryChainIntoFreeSector",
     [](QByteArray& f) { put32(f, sectorOffset(FatSector) + 4 * DirectorySector, 0xFFFFFFFF); },
     false},
    {"OddSectorSize", [](QByteArray& f) { put16(f, 30, 10); }, false},
    {"NoHeader", [](QByteArray& f) { f.truncate(100); }, false},
};

class CompoundDirectoryTest : public ::testing::TestWithParam<Case> {};

TEST_P(CompoundDirectoryTest, NamesMustFitTheirField)
{
    QFile fixture(test::dataPath(QStringLiteral("xls/mixed.xls")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray file = fixture.readAll();
    ASSERT_EQ(qFromLittleEndian<uint32_t>(file.constData() + 48), uint32_t(DirectorySector));
    GetParam().damage(file);
    EXPECT_EQ(sheet::directoryNamesFit(file), GetParam().fits);
}

INSTANTIATE_TEST_SUITE_P(Directories, CompoundDirectoryTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
