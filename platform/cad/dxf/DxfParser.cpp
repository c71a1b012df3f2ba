/*
 * Walks a drawing's tags in order, checks that sections, blocks and entities are properly opened
 * and closed, and fills the index on the way. run() goes from section to section and hands each to
 * a method for its kind; they share the current tag through m_tag and m_keyword. The section
 * methods are entered with the tag after the section's name already read and return at ENDSEC,
 * which run() then steps over. A failure is noted in m_error and passed up as false.
 */
#include "platform/cad/dxf/DxfParser.h"

#include <limits>

namespace kalvento::cad::dxf {

namespace {

bool keywordIs(QByteArrayView value, QByteArrayView keyword)
{
    return trimmed(value).compare(keyword, Qt::CaseInsensitive) == 0;
}

bool startsWithNoCase(QByteArrayView text, QByteArrayView prefix)
{
    return text.size() >= prefix.size() &&
           text.first(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
}

// Layout blocks hold the entities of model space and the paper-space layouts;
// R12 names them $MODEL_SPACE and $PAPER_SPACE.
bool isLayoutBlockName(QByteArrayView name)
{
    // The starred names match by prefix, which takes in numbered layouts such as *Paper_Space0;
    // the R12 names must match whole.
    return startsWithNoCase(name, "*Paper_Space") || startsWithNoCase(name, "*Model_Space") ||
           keywordIs(name, "$PAPER_SPACE") || keywordIs(name, "$MODEL_SPACE");
}

// ATTRIB falls under Other here: one that stands directly in an entity list has no owner.
// parseFollowers() sets EntityKind::Attrib itself for those that follow an owner.
EntityKind kindOf(Keyword keyword)
{
    switch (keyword) {
    case Keyword::Insert:
        return EntityKind::Insert;
    case Keyword::Text:
        return EntityKind::Text;
    case Keyword::MText:
        return EntityKind::MText;
    default:
        return EntityKind::Other;
    }
}

} // namespace

// Room for the entities of a drawing of small entities at once: the list never
// has to move while it grows, and what stays unused is address space rather
// than memory. The same for the copy of the texts, which are a part of the
// file.
void makeRoomFor(DrawingIndex& index, qint64 bytes)
{
    // 96,000,000 bytes make room for 1,000,000 records and 24,000,000 bytes of text. These are
    // estimates, not limits: a denser file still makes the lists grow.
    index.entities.reserve(size_t(bytes / 96));
    index.texts.reserve(size_t(bytes / 4));
}

// readerAt() runs while the members are still being initialised and uses m_bytes, m_mapping,
// m_options and m_window. These must therefore stay declared before m_reader in the class.
Parser::Parser(const QByteArray& bytes, qint64 start, DrawingIndex& index,
               const fileio::FileMapping* mapping, const IndexOptions& options, int firstLine)
    : m_bytes(bytes), m_mapping(mapping), m_options(options), m_reader(readerAt(start, firstLine)),
      m_index(index)
{
}

TagReader Parser::readerAt(qint64 position, int line)
{
    if (!m_mapping)
        return TagReader(m_bytes, position, m_bytes.size(), line);
    // Made once and kept: continueAt() comes back here for a new reader, which then goes on with
    // the same window.
    if (!m_window)
        m_window.emplace(*m_mapping, m_options.windowBytes);
    return TagReader(*m_window, position, m_bytes.size(), line);
}

bool Parser::need()
{
    if (m_reader.next(m_tag)) {
        // None for every other group code keeps atZero() and atStructureKeyword() right without a
        // look at the code: a text whose value is "ENDSEC" is not taken for the end of a section.
        m_keyword = m_tag.code == 0 ? classify(m_reader.value(m_tag)) : Keyword::None;
        return true;
    }
    if (m_reader.error())
        m_error = m_reader.error();
    else
        m_error = ReadError{m_reader.line(), QStringLiteral("the file ends before 0/EOF")};
    return false;
}

bool Parser::continueAt(qint64 position, int line)
{
    // The new reader has no current tag yet, so need() reads the one at `position` and brings
    // m_tag and m_keyword in line with it.
    m_reader = readerAt(position, line);
    return need();
}

quint16 Parser::typeIdOf(QByteArrayView value)
{
    const QByteArrayView name = trimmed(value);
    QVector<QByteArray>& names = m_index.typeNames;
    if (m_lastTypeId != NoTypeId && names[m_lastTypeId] == name)
        return m_lastTypeId; // most entities have the type of the one before
    // The raw-data key avoids a copy for the lookup. What is inserted below is the list's own copy
    // instead, since the viewed bytes need not outlast the current tag.
    const auto known = m_typeIds.constFind(QByteArray::fromRawData(name.data(), name.size()));
    if (known != m_typeIds.cend())
        return m_lastTypeId = known.value();
    // With the numbers below NoTypeId used up, a new type goes without one, while types already
    // known keep theirs.
    if (names.size() >= NoTypeId)
        return NoTypeId;
    m_lastTypeId = quint16(names.size());
    names.append(name.toByteArray());
    m_typeIds.insert(names.last(), m_lastTypeId);
    return m_lastTypeId;
}

quint32 Parser::nameIdOf(QByteArrayView value)
{
    QVector<QByteArray>& names = m_index.names;
    const auto known = m_nameIds.constFind(QByteArray::fromRawData(value.data(), value.size()));
    if (known != m_nameIds.cend())
        return known.value();
    const auto id = quint32(names.size());
    names.append(value.toByteArray());
    m_nameIds.insert(names.last(), id);
    return id;
}

bool Parser::fail(int line, const QString& message)
{
    // The result is false in every case, so that callers can note an error and leave in one
    // statement.
    m_error = ReadError{line, message};
    return false;
}

bool Parser::atStructureKeyword() const
{
    // ENDSEC and ENDBLK are included although each also ends a list properly, so a caller must
    // test for its own terminator before asking this.
    return m_keyword == Keyword::EndSec || m_keyword == Keyword::Eof ||
           m_keyword == Keyword::Section || m_keyword == Keyword::Block ||
           m_keyword == Keyword::EndBlk;
}

bool Parser::skipToNextZero()
{
    // Reads before it tests, so a current "0" tag is left behind rather than found again.
    do {
        if (!need())
            return false;
    } while (m_tag.code != 0);
    return true;
}

bool Parser::run()
{
    if (!need())
        return false;
    while (m_tag.code == 999)
        if (!need())
            return false;
    if (!atZero(Keyword::Section))
        return fail(m_tag.line, QStringLiteral("not a DXF file: 0/SECTION expected"));
    while (true) {
        if (m_tag.code == 999) {
            if (!need())
                return false;
            continue;
        }
        if (atZero(Keyword::Eof))
            return true;
        if (!atZero(Keyword::Section))
            return fail(m_tag.line, QStringLiteral("0/SECTION or 0/EOF expected"));
        if (!need())
            return false;
        if (m_tag.code != 2)
            return fail(m_tag.line, QStringLiteral("section name (group 2) expected"));
        // A view of the reader's bytes, so it is compared before need() moves the reader on.
        const QByteArrayView name = trimmed(m_reader.value(m_tag));
        const bool header = name == "HEADER";
        const bool blocks = name == "BLOCKS";
        const bool entities = name == "ENTITIES";
        if (!need())
            return false;
        const bool ok = header     ? parseHeader()
                        : blocks   ? parseBlocks()
                        : entities ? parseEntities()
                                   : skipSection();
        // On success the section ended at its ENDSEC; this need() moves to what follows it, which
        // the loop expects to be a comment, SECTION or EOF.
        if (!ok || !need())
            return false;
    }
}

bool Parser::parseHeader()
{
    QByteArray variable;
    while (!atZero(Keyword::EndSec)) {
        if (m_tag.code == 0)
            return fail(m_tag.line, QStringLiteral("0/ENDSEC of the HEADER section missing"));
        // A group 9 names the variable that the next tags belong to, so it is remembered until the
        // next one: 9/$ACADVER followed by 1/AC1015 sets acadVer to "AC1015".
        if (m_tag.code == 9)
            variable = trimmed(m_reader.value(m_tag)).toByteArray();
        else if (m_tag.code == 1 && variable == "$ACADVER")
            m_index.acadVer = trimmed(m_reader.value(m_tag)).toByteArray();
        else if (m_tag.code == 3 && variable == "$DWGCODEPAGE")
            m_index.dwgCodePage = trimmed(m_reader.value(m_tag)).toByteArray();
        if (!need())
            return false;
    }
    return true;
}

bool Parser::skipSection()
{
    while (!atZero(Keyword::EndSec)) {
        // Other "0" tags are passed over, as the entries of a skipped section are of no interest.
        // These two show that its end is missing; without the test the next section would be
        // swallowed.
        if (atZero(Keyword::Eof) || atZero(Keyword::Section))
            return fail(m_tag.line, QStringLiteral("0/ENDSEC missing"));
        if (!need())
            return false;
    }
    return true;
}

bool Parser::parseBlocks()
{
    while (!atZero(Keyword::EndSec)) {
        if (m_tag.code == 999) {
            if (!need())
                return false;
            continue;
        }
        if (!atZero(Keyword::Block))
            return fail(m_tag.line, QStringLiteral("0/BLOCK or 0/ENDSEC expected"));
        QByteArray name;
        if (!need())
            return false;
        while (m_tag.code != 0) {
            // The first group 2 that is not empty gives the name, and it must come before the
            // block's first entity. Without one the name stays empty and the block counts as no
            // layout.
            if (m_tag.code == 2 && name.isEmpty())
                name = trimmed(m_reader.value(m_tag)).toByteArray();
            if (!need())
                return false;
        }
        const bool layout = isLayoutBlockName(name);
        // Entities of an ordinary block are read for their structure but get no records. The list
        // ends on ENDBLK itself, whose own tags are then skipped to reach the next BLOCK or
        // ENDSEC.
        if (!parseEntityList(Keyword::EndBlk, layout, layout) || !skipToNextZero())
            return false;
    }
    return true;
}

bool Parser::parseEntityList(Keyword terminator, bool indexed, bool inLayoutBlock)
{
    while (true) {
        // Tested between entities only, after any followers up to SEQEND, so an owner is never cut
        // off from them. The tag may lie past m_stopAt when that place was inside an entity;
        // parseEntities() compares the positions before it takes over a part.
        if (m_stopAt >= 0 && m_tag.begin >= m_stopAt) {
            m_stopped = true;
            return true;
        }
        if (m_tag.code == 999) {
            if (!need())
                return false;
            continue;
        }
        if (m_tag.code != 0)
            return fail(m_tag.line, QStringLiteral("an entity (group 0) expected"));
        if (atZero(terminator))
            return true;
        // Comes after the terminator test, as the terminator is a structure keyword too. Any other
        // one here means that the list was never closed.
        if (atStructureKeyword())
            return fail(m_tag.line, terminator == Keyword::EndBlk
                                        ? QStringLiteral("0/ENDBLK missing")
                                        : QStringLiteral("0/ENDSEC missing"));
        EntityRecord record;
        record.begin = m_tag.begin;
        const int line = m_tag.line;
        record.kind = kindOf(m_keyword);
        // The other kinds already tell the type, so they need no number from typeNames.
        if (record.kind == EntityKind::Other && indexed)
            record.typeId = typeIdOf(m_reader.value(m_tag));
        record.inLayoutBlock = inLayoutBlock;
        bool followers = false;
        if (!readEntityTags(record, followers, indexed))
            return false;
        // Taken before the record is added, so it is the index the record will get.
        // parseFollowers() receives this number, or -1 when nothing is indexed.
        const int recordNumber = int(m_index.entities.size());
        if (indexed)
            m_index.entities.push_back(record);
        if (followers &&
            !parseFollowers(line, record.kind == EntityKind::Insert, indexed ? recordNumber : -1))
            return false;
    }
}

// The entities that follow an owner with 66 = 1 (an INSERT's ATTRIBs, a
// POLYLINE's VERTEXes) up to and including SEQEND.
bool Parser::parseFollowers(int ownerLine, bool isInsert, int ownerRecord)
{
    while (true) {
        if (atZero(Keyword::SeqEnd))
            return skipToNextZero();
        const bool attrib = atZero(Keyword::Attrib);
        // An INSERT accepts nothing but ATTRIBs, so a missing SEQEND shows at the next other
        // entity. Other owners accept any entity, and there it shows only at a structure keyword.
        if (m_tag.code != 0 || atStructureKeyword() || (isInsert && !attrib))
            return fail(
                m_tag.line,
                QStringLiteral("SEQEND missing after the entity at line %1").arg(ownerLine));
        EntityRecord record;
        record.begin = m_tag.begin;
        record.kind = EntityKind::Attrib;
        bool nested = false;
        if (!readEntityTags(record, nested, isInsert && ownerRecord >= 0))
            return false;
        // ATTRIBs are recorded directly after their INSERT, which counts them: an INSERT at record
        // 7 with two ATTRIBs has them at 8 and 9 and a lengthOrCount of 2. The owner is looked up
        // by number each time because push_back may move the records.
        if (isInsert && ownerRecord >= 0) {
            record.inLayoutBlock = m_index.entities[size_t(ownerRecord)].inLayoutBlock;
            m_index.entities.push_back(record);
            ++m_index.entities[size_t(ownerRecord)].lengthOrCount;
        }
    }
}

namespace {

// Where a tag of the entity lies from its "0" tag, as the record notes it.
qint16 offsetInRecord(const EntityRecord& record, qint64 position)
{
    // An offset of 32767 still fits; from 32768 on the record says just that the tag is far away.
    return position - record.begin <= std::numeric_limits<qint16>::max()
               ? qint16(position - record.begin)
               : FarOffset;
}

} // namespace

// Entered at the entity's "0" tag and left at the next one, which both ends this entity and is the
// caller's next tag. Values are noted as offsets from record.begin.
bool Parser::readEntityTags(EntityRecord& record, bool& followers, bool indexed)
{
    const bool hasValue = record.kind == EntityKind::Text || record.kind == EntityKind::Attrib ||
                          record.kind == EntityKind::MText;
    bool ownTags = true;
    bool embedded = false; // within an embedded object, before extended data
    bool namedYet = false;
    // The text goes to the index's copy as the tags come: the chunks at
    // once, the value (wherever it stands among them) after them.
    const bool stored = indexed && hasValue;
    // Marks where this entity's text begins in the shared copy, so that storeText() can measure it
    // or take it back.
    const size_t storedFrom = m_index.texts.size();
    // The first group 1, taken at the end: the reader holds the entity's
    // bytes until then.
    std::optional<Tag> value;
    m_reader.holdFrom(record.begin);
    while (true) {
        if (!need())
            return false;
        const int code = m_tag.code;
        if (code == 0)
            break;
        if (code == 66) {
            followers = parseInteger(m_reader.value(m_tag)).value_or(0) != 0;
            continue;
        }
        // Once the own tags have ended they do not resume within the entity. Group 101 opens an
        // embedded object, and a later ending code other than 101 closes it; in between, a group 1
        // marks an ATTRIB as multi-line.
        if (endsOwnTags(code)) {
            ownTags = false;
            embedded = code == 101;
        }
        if (!ownTags) {
            if (embedded && code == 1 && record.kind == EntityKind::Attrib)
                record.multiline = true;
            continue;
        }
        switch (code) {
        case 1:
            if (!value)
                value = m_tag;
            // For an entity at 1000 with its value at 1040 to 1045, the offset is 40 and the
            // length 5. If the first group 1 ends out of reach, so does each later one, so a valid
            // offset is that of the first and a negative one tells storeText() that it was not
            // reachable.
            if (hasValue && record.valueOffset < 0 &&
                m_tag.valueEnd - record.begin <= std::numeric_limits<qint32>::max()) {
                record.valueOffset = qint32(m_tag.valueBegin - record.begin);
                record.valueLength = qint32(m_tag.valueEnd - m_tag.valueBegin);
                m_index.textBytes += record.valueLength;
            }
            break;
        case 2:
            if (indexed && !namedYet) {
                record.nameId = nameIdOf(m_reader.value(m_tag));
                namedYet = true;
            }
            break;
        case 3:
            if (record.kind == EntityKind::MText) {
                record.hasChunks = true;
                m_index.textBytes += m_tag.valueEnd - m_tag.valueBegin;
                if (stored)
                    memory::appendTo(m_index.texts, m_reader.value(m_tag));
            }
            break;
        case 8:
            // NoOffset means not seen yet, so the first group 8 counts and later ones are ignored;
            // the colour below works the same way.
            if (record.layerTag == NoOffset)
                record.layerTag = offsetInRecord(record, m_tag.begin);
            break;
        case 62:
            if (record.colorTag == NoOffset)
                record.colorTag = offsetInRecord(record, m_tag.begin);
            break;
        case 420:
        case 430:
            record.overriddenColor = true;
            break;
        default:
            break;
        }
    }
    if (!record.setEnd(m_tag.begin))
        return fail(m_tag.line,
                    QStringLiteral("the entity that ends at line %1 is larger than 64 GB")
                        .arg(m_tag.line));
    // Must come before the hold is released, as the value's bytes are read only now.
    if (stored)
        storeText(record, storedFrom, value ? std::optional(m_reader.value(*value)) : std::nullopt);
    m_reader.holdFrom(TagReader::NoHold);
    return true;
}

// Ends the entity's copy of its text with its value. The texts that the
// drawing reads from the file instead leave no copy: a multi-line
// attribute's (its embedded text), an entity's whose value lies out of the
// record's reach, and what would take the copy past 4 GB.
void Parser::storeText(EntityRecord& record, size_t storedFrom,
                       std::optional<QByteArrayView> value)
{
    memory::BulkBytes& texts = m_index.texts;
    const bool unreachable = value && record.valueOffset < 0;
    const bool none = !value && !record.hasChunks;
    if (record.multiline || unreachable || none) {
        // Removes chunks that were already appended, so the next entity's text starts where this
        // one's did.
        texts.resize(storedFrom);
        return;
    }
    if (value)
        memory::appendTo(texts, *value);
    // Checked after the append, when the final size is known, and before the casts below: textAt
    // has 32 bits and the length 31.
    if (texts.size() > size_t(std::numeric_limits<quint32>::max() - 1) ||
        texts.size() - storedFrom > size_t(std::numeric_limits<qint32>::max())) {
        texts.resize(storedFrom);
        return;
    }
    // For a text, lengthOrCount is the number of bytes stored: chunks "AB" and "C" with the value
    // "D" leave "ABCD" and 4.
    record.textAt = quint32(storedFrom);
    record.lengthOrCount = qint32(texts.size() - storedFrom);
}

} // namespace kalvento::cad::dxf
