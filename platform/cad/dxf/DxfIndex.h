#pragma once

// The index of a drawing: where its selectable entities stand in the file.
// Built in one pass over the tags, it also checks the file's structure
// (sections, blocks, attribute lists up to SEQEND, the final EOF), so that a
// damaged file is refused before anything is changed in it.

#include "platform/cad/dxf/DxfTagReader.h"
#include "platform/fileio/FileMapping.h"
#include "platform/memory/BulkAllocator.h"

#include <QByteArray>
#include <QVector>

#include <optional>
#include <vector>

namespace kalvento::cad::dxf {

enum class EntityKind : quint8 { Insert, Text, MText, Attrib, Other };

constexpr qint16 NoOffset = -1;
constexpr qint16 FarOffset = -2;
constexpr quint16 NoTypeId = 0xFFFF;
constexpr quint32 NoName = 0xFFFFFFFF;
constexpr quint32 NoStoredText = 0xFFFFFFFF;

// A drawing has hundreds of thousands of these, and every byte of a record
// is memory that opening a large drawing fills: a record is kept to 40 bytes.
struct EntityRecord {
    // The largest entity a record can note: its size has 36 bits.
    static constexpr qint64 MostBytes = (qint64(1) << 36) - 1;

    qint64 begin = 0; // the entity's "0" tag
    // The low 32 bits of the entity's size (see end()); the rest in sizeHigh.
    quint32 sizeLow = 0;
    // TEXT, ATTRIB, MTEXT: the value of the entity's own group 1, from
    // `begin` (-1: none), so that texts are replaced without a new scan.
    qint32 valueOffset = -1;
    qint32 valueLength = 0;
    // The entity's text as the file holds it (an MTEXT's group 3 chunks and
    // group 1 joined), copied to DrawingIndex::texts while indexing: where it
    // starts there, or NoStoredText when it is read from the file instead (a
    // multi-line attribute, a value out of the record's reach).
    quint32 textAt = NoStoredText;
    // The length of that copy (textLength()); for an INSERT, which has no
    // text of its own, the number of ATTRIB records that follow it directly
    // (attribCount()).
    qint32 lengthOrCount = 0;
    // The entity's own first group 2 value (block name, attribute tag): its
    // entry in DrawingIndex::names, or NoName. Names repeat from entity to
    // entity, and a selection by name then reads none of the file.
    quint32 nameId = NoName;
    // The entity's own first layer (8) and colour number (62) tags, from
    // `begin`: NoOffset when there is none, FarOffset when it lies too far
    // from `begin` to be noted here. A colour is then set without a scan of
    // the entity.
    qint16 layerTag = NoOffset;
    qint16 colorTag = NoOffset;
    // Other entities: the entry of DrawingIndex::typeNames that holds their
    // type, or NoTypeId.
    quint16 typeId = NoTypeId;
    EntityKind kind = EntityKind::Other;
    // The flags and the high bits of the size share a byte.
    bool inLayoutBlock : 1 = false; // in a *Paper_Space... block rather than ENTITIES
    bool hasChunks : 1 = false;     // MTEXT: its value starts in group 3 chunks
    // ATTRIB: a multi-line attribute (R2018), whose embedded multi-line text
    // (group 1 after the 101 marker) is what CAD programs show.
    bool multiline : 1 = false;
    bool overriddenColor : 1 = false; // a true colour (420) or colour name (430) among its tags
    quint8 sizeHigh : 4 = 0;

    // The next "0" tag: the entity's own tags lie between `begin` and it.
    qint64 end() const { return begin + (qint64(sizeHigh) << 32 | sizeLow); }
    // False, and nothing noted, when the entity would be larger than MostBytes.
    bool setEnd(qint64 end)
    {
        const qint64 size = end - begin;
        if (size < 0 || size > MostBytes)
            return false;
        sizeLow = quint32(size);
        sizeHigh = quint8(size >> 32);
        return true;
    }
    int attribCount() const { return kind == EntityKind::Insert ? lengthOrCount : 0; }
    qint32 textLength() const { return kind == EntityKind::Insert ? 0 : lengthOrCount; }

    friend bool operator==(const EntityRecord&, const EntityRecord&) = default;
};
static_assert(sizeof(EntityRecord) == 40);

// Whether a tag ends the entity's own tags: an embedded object (101) or
// extended data (1000 and up) follows.
inline bool endsOwnTags(int code)
{
    return code == 101 || code >= 1000;
}

// A drawing's index runs to hundreds of thousands of records and megabytes of
// text: its two long lists are kept in bulk memory, where filling them costs
// a page fault per 2 MB rather than per 4 KB.
using EntityList = std::vector<EntityRecord, memory::BulkAllocator<EntityRecord>>;

struct DrawingIndex {
    // Model space (ENTITIES) and every layout block, in file order. An
    // INSERT's ATTRIBs follow it; the contents of ordinary block definitions
    // are not here.
    EntityList entities;
    // The entity types other than INSERT, TEXT, MTEXT and ATTRIB, each once
    // as the file first spells it (blanks removed).
    QVector<QByteArray> typeNames;
    // The first group 2 values of the indexed entities, each once, as the
    // file holds them.
    QVector<QByteArray> names;
    QByteArray acadVer;     // $ACADVER, empty when the header lacks it (R12)
    QByteArray dwgCodePage; // $DWGCODEPAGE
    QByteArray lineEnd;     // "\r\n" or "\n", as the file's first line ends
    // The bytes of the indexed entities' text values (group 1, and an MTEXT's
    // group 3 chunks) together: what a rewrite of every text replaces.
    qint64 textBytes = 0;
    // The texts of the indexed entities, one after another (EntityRecord::
    // textAt). Reading and rewriting every text of a large drawing then goes
    // through this compact copy in order instead of through the whole file.
    memory::BulkBytes texts;

    friend bool operator==(const DrawingIndex&, const DrawingIndex&) = default;
};

struct IndexResult {
    DrawingIndex index;
    std::optional<ReadError> error;
    // The parts of the entity list that other threads read and the pass took
    // over (see IndexOptions).
    int partsTaken = 0;
};

// What the first bytes of a file say it is.
enum class FileKind { AsciiDxf, BinaryDxf, Dwg, Unknown };
FileKind sniffFileKind(QByteArrayView head);

// How indexing may share out its work. A large ENTITIES section is read in
// parts by several threads at once, each part from an entity start of its
// own finding; a part's findings are used only where the reading before it
// ended exactly at its start, so the index is always the one a single pass
// makes.
struct IndexOptions {
    int threads = 0;                    // 0: one per processor, up to a few
    qint64 leastPart = qint64(4) << 20; // bytes
    // How much of a mapped file each reader holds at a time, in bytes (more
    // for an entity that is larger). Small: every reader's window is fresh
    // memory, paid for a page at a time, and reading the file in smaller
    // pieces costs next to nothing.
    qsizetype windowBytes = qsizetype(64) << 10;
};

// Reads the whole file. A file that is not ASCII DXF or whose structure is
// damaged gives an error with the line where reading stopped. `mapping`, when
// not null, is the mapped file that `bytes` shows: it is read from the file
// through windows rather than from the mapping (see fileio::SlidingWindow).
IndexResult indexDrawing(const QByteArray& bytes, const fileio::FileMapping* mapping = nullptr,
                         const IndexOptions& options = {});

} // namespace kalvento::cad::dxf
