/*
 * Checks that every entry in a compound file's directory declares a name length that fits its name
 * field. Sectors gathers the numbers of the allocation-table sectors from the header, and
 * directoryNamesFit then follows the directory's chain through that table. readHeader must succeed
 * first, as it sets the sector size and the table the other methods use. Both chain walks count
 * their steps, so a chain that loops ends in false.
 */
#include "platform/sheet/xls/ole2/CompoundDirectory.h"

#include <QtEndian>

#include <cstdint>
#include <vector>

namespace kalvento::sheet {

namespace {

constexpr uint32_t LastRegularSector = 0xFFFFFFFA; // MAXREGSECT
constexpr uint32_t EndOfChain = 0xFFFFFFFE;
constexpr uint32_t FreeSector = 0xFFFFFFFF;
constexpr int HeaderFatEntries = 109;
constexpr int DirectoryEntrySize = 128;
constexpr int NameFieldSize = 64;

// The sectors of a compound file, addressed through its allocation table.
class Sectors {
public:
    explicit Sectors(const QByteArray& file) : m_file(file) {}

    bool readHeader()
    {
        // The header fields read below lie within these 512 bytes; the last table entry ends at 76
        // + 4 * 109 = 512.
        if (m_file.size() < 512)
            return false;
        const int shift = u16(30);
        if (shift != 9 && shift != 12)
            return false;
        m_size = 1 << shift;
        const uint32_t fatSectors = u32(44);
        for (int i = 0; i < HeaderFatEntries && m_fat.size() < fatSectors; ++i)
            m_fat.push_back(u32(76 + 4 * i));
        // Further allocation-table sectors are listed in a chain of DIFAT
        // sectors, each ending with the number of the next.
        uint32_t difat = u32(68);
        // A 512-byte sector holds 128 numbers: 127 entries and the link to the next sector.
        const int perSector = m_size / 4 - 1;
        for (qsizetype steps = 0; m_fat.size() < fatSectors; ++steps) {
            if (difat > LastRegularSector || !inFile(difat) || steps > sectorCount())
                return false;
            const qsizetype at = offsetOf(difat);
            for (int i = 0; i < perSector && m_fat.size() < fatSectors; ++i)
                m_fat.push_back(u32(at + 4 * i));
            difat = u32(at + 4 * perSector);
        }
        return true;
    }

    int size() const { return m_size; }
    uint32_t firstDirectorySector() const { return u32(48); }
    qsizetype sectorCount() const { return m_file.size() / m_size; }
    bool inFile(uint32_t sector) const { return offsetOf(sector) + m_size <= m_file.size(); }
    qsizetype offsetOf(uint32_t sector) const
    {
        // The header takes up the first sector's space, so with 512-byte sectors sector 0 starts
        // at 512 and sector 3 at 2048.
        return (static_cast<qsizetype>(sector) + 1) * m_size;
    }

    // The allocation-table entry of `sector`: the next sector of its chain,
    // EndOfChain, or anything else (FreeSector where the table itself cannot
    // be read) when the chain is damaged.
    uint32_t next(uint32_t sector) const
    {
        const uint32_t perSector = static_cast<uint32_t>(m_size / 4);
        const uint32_t fatIndex = sector / perSector;
        if (fatIndex >= m_fat.size() || m_fat[fatIndex] > LastRegularSector ||
            !inFile(m_fat[fatIndex]))
            return FreeSector;
        // With 512-byte sectors, sector 300 is entry 44 of the third table sector: 300 / 128 = 2,
        // remainder 44.
        return u32(offsetOf(m_fat[fatIndex]) + 4 * (sector % perSector));
    }

    uint16_t u16(qsizetype at) const
    {
        return qFromLittleEndian<uint16_t>(m_file.constData() + at);
    }
    uint32_t u32(qsizetype at) const
    {
        return qFromLittleEndian<uint32_t>(m_file.constData() + at);
    }

private:
    const QByteArray& m_file;
    int m_size = 512;
    std::vector<uint32_t> m_fat;
};

} // namespace

bool directoryNamesFit(const QByteArray& file)
{
    Sectors sectors(file);
    if (!sectors.readHeader())
        return false;
    uint32_t sector = sectors.firstDirectorySector();
    for (qsizetype steps = 0; sector != EndOfChain; ++steps) {
        // A damaged link arrives from next() as FreeSector, which is above LastRegularSector and
        // so fails here.
        if (sector > LastRegularSector || !sectors.inFile(sector) || steps > sectors.sectorCount())
            return false;
        const qsizetype at = sectors.offsetOf(sector);
        for (int entry = 0; entry < sectors.size(); entry += DirectoryEntrySize) {
            // The length stands right after the 64-byte name. Unused entries are tested as well,
            // and exactly 64 is accepted.
            if (sectors.u16(at + entry + NameFieldSize) > NameFieldSize)
                return false;
        }
        sector = sectors.next(sector);
    }
    return true;
}

} // namespace kalvento::sheet
