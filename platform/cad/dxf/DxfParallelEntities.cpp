// The entity list of a large ENTITIES section, read in parts by several
// threads at once. Each part starts at an entity that its thread finds by
// itself near an evenly spaced place of the file, and ends at the next part's
// start. The pass itself reads the first part; a later part's findings are
// taken over only when the reading before it ended exactly at its start, on
// the list's own level: from there, reading the list is the same wherever it
// is done. Anywhere else (an entity start that was a value after all, a part
// that begins in another section, an error) the pass reads on by itself, and
// the index and any error are those of a single pass.
#include "platform/cad/dxf/DxfParser.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace kalvento::cad::dxf {

struct Parser::Part {
    qint64 start = 0;
    qint64 stopAt = -1; // the next part's start; -1: the last part
    DrawingIndex index;
    bool read = false;    // up to stopAt or the list's end, without an error
    bool stopped = false; // at stopAt
    Tag last;             // the tag it ended at, its line counted from `start`
};

namespace {

// More threads than this gain nothing: they wait for one another's page
// faults and for memory (6 against 4 and 8: a quarter faster at 200 MB, the
// same at 50 MB, where 8 were slower).
constexpr int MostThreads = 6;
// The texts of a larger file could outgrow what EntityRecord::textAt reaches,
// and a single pass handles that.
constexpr qint64 MostBytesInParts = qint64(std::numeric_limits<quint32>::max()) - 1;

QByteArrayView lineAt(const QByteArray& bytes, qint64 begin, qint64 newline)
{
    QByteArrayView line(bytes.constData() + begin, newline - begin);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

// Whether an entity of this type can begin a part: not a keyword that ends
// or opens a section or block, nor an entity that only follows an owner.
bool canBeginPart(QByteArrayView type)
{
    if (trimmed(type).isEmpty() || parseInteger(type))
        return false;
    switch (classify(type)) {
    case Keyword::Section:
    case Keyword::EndSec:
    case Keyword::Eof:
    case Keyword::Block:
    case Keyword::EndBlk:
    case Keyword::SeqEnd:
    case Keyword::Attrib:
        return false;
    default:
        return trimmed(type).compare(QByteArrayView("VERTEX"), Qt::CaseInsensitive) != 0;
    }
}

// The first line at or after `from` and before `limit` that is a "0" group
// code followed by an entity type that can begin a part; -1 when there is
// none. A "0" line followed by a line that is no number can only be a group
// code: a value line is always followed by a group code, which is a number.
qint64 entityStartAfter(const QByteArray& bytes, qint64 from, qint64 limit)
{
    const char* const data = bytes.constData();
    const qint64 size = bytes.size();
    const auto newlineFrom = [&](qint64 position) -> qint64 {
        const void* found = std::memchr(data + position, '\n', size_t(size - position));
        return found ? static_cast<const char*>(found) - data : -1;
    };
    qint64 line = from;
    if (line > 0 && data[line - 1] != '\n') {
        const qint64 newline = newlineFrom(line);
        if (newline < 0)
            return -1;
        line = newline + 1;
    }
    while (line < limit) {
        const qint64 newline = newlineFrom(line);
        if (newline < 0)
            return -1;
        if (parseInteger(lineAt(bytes, line, newline)) == 0) {
            const qint64 typeEnd = newlineFrom(newline + 1);
            if (typeEnd < 0)
                return -1;
            if (canBeginPart(lineAt(bytes, newline + 1, typeEnd)))
                return line;
        }
        line = newline + 1;
    }
    return -1;
}

} // namespace

QVector<qint64> Parser::partStarts() const
{
    const qint64 from = m_tag.begin;
    const qint64 size = m_bytes.size();
    if (size > MostBytesInParts)
        return {};
    qint64 threads = m_options.threads;
    if (threads <= 0)
        threads = std::clamp(int(std::thread::hardware_concurrency()), 1, MostThreads);
    threads = std::min(threads, (size - from) / std::max<qint64>(m_options.leastPart, 1));
    QVector<qint64> starts;
    for (qint64 i = 1; i < threads; ++i) {
        const qint64 near = from + (size - from) * i / threads;
        const qint64 limit = from + (size - from) * (i + 1) / threads;
        const qint64 after = starts.isEmpty() ? from + 1 : starts.last() + 1;
        const qint64 start = entityStartAfter(m_bytes, std::max(near, after), limit);
        if (start >= 0)
            starts.append(start);
    }
    return starts;
}

void Parser::readPart(Part& part) const
{
    try {
        const qint64 end = part.stopAt >= 0 ? part.stopAt : m_bytes.size();
        makeRoomFor(part.index, end - part.start);
        IndexOptions options = m_options;
        options.threads = 1;
        Parser parser(m_bytes, part.start, part.index, m_mapping, options);
        parser.m_stopAt = part.stopAt;
        part.read = parser.need() && parser.parseEntityList(Keyword::EndSec, true, false);
        part.stopped = parser.m_stopped;
        part.last = parser.m_tag;
    } catch (const std::bad_alloc&) {
        part.read = false; // the pass reads the part itself
    }
}

bool Parser::adopt(DrawingIndex& part)
{
    if (part.typeNames.size() >= NoTypeId)
        return false; // its own numbering of types ran out where a single pass's may not
    std::vector<quint16> typeIds;
    typeIds.reserve(size_t(part.typeNames.size()));
    for (const QByteArray& name : std::as_const(part.typeNames))
        typeIds.push_back(typeIdOf(name));
    std::vector<quint32> nameIds;
    nameIds.reserve(size_t(part.names.size()));
    for (const QByteArray& name : std::as_const(part.names))
        nameIds.push_back(nameIdOf(name));
    const auto textShift = quint32(m_index.texts.size());
    m_index.texts.insert(m_index.texts.end(), part.texts.begin(), part.texts.end());
    m_index.textBytes += part.textBytes;
    for (EntityRecord record : std::as_const(part.entities)) {
        if (record.typeId != NoTypeId)
            record.typeId = typeIds[record.typeId];
        if (record.nameId != NoName)
            record.nameId = nameIds[record.nameId];
        if (record.textAt != NoStoredText)
            record.textAt += textShift;
        m_index.entities.push_back(record);
    }
    part = DrawingIndex(); // its memory goes back at once
    return true;
}

bool Parser::parseEntities()
{
    const QVector<qint64> starts = partStarts();
    if (starts.isEmpty())
        return parseEntityList(Keyword::EndSec, true, false);
    std::vector<Part> parts(size_t(starts.size()));
    // Declared after the parts, so that every thread is joined before they go.
    std::vector<std::jthread> threads;
    threads.reserve(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        Part& part = parts[i];
        part.start = starts[qsizetype(i)];
        part.stopAt = i + 1 < parts.size() ? starts[qsizetype(i + 1)] : -1;
        try {
            threads.emplace_back([this, &part] { readPart(part); });
        } catch (const std::system_error&) {
            parts.resize(i); // no thread for it: the pass reads on from the part before
            break;
        }
    }
    m_stopAt = starts.first();
    m_stopped = false;
    bool read = parseEntityList(Keyword::EndSec, true, false);
    m_stopAt = -1;
    for (size_t i = 0; read && m_stopped && i < parts.size(); ++i) {
        threads[i].join();
        Part& part = parts[i];
        if (m_tag.begin != part.start || !part.read || !adopt(part.index))
            break;
        ++m_partsTaken;
        read = continueAt(part.last.begin, m_tag.line + part.last.line - 1);
        m_stopped = part.stopped;
    }
    if (!read || !m_stopped)
        return read;
    // Stopped where no part can be taken over: the rest in this pass.
    m_stopped = false;
    return parseEntityList(Keyword::EndSec, true, false);
}

} // namespace kalvento::cad::dxf
