#include "platform/cad/dxf/DxfDrawing.h"

#include "platform/cad/dxf/DxfTextForm.h"
#include "platform/fileio/ContentWindow.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace kalvento::cad::dxf {

// The tags of an entity that the host reads or rewrites. The scan stops at an
// embedded object (101) and at extended data (1000 and up): what follows
// belongs to them, not to the entity.
struct Drawing::OwnTags {
    Tag type;
    std::optional<Tag> value;        // 1
    std::optional<Tag> name;         // 2
    std::optional<Tag> layer;        // 8
    std::optional<Tag> color;        // 62
    std::optional<Tag> entityMarker; // 100 AcDbEntity
    QVector<Tag> chunks;             // 3
    QVector<Tag> trueColor;          // 420, 430
};

// Where a long value stands: group 3 chunks, then the rest in group 1.
struct Drawing::TextTags {
    QVector<Tag> chunks;      // 3
    std::optional<Tag> value; // 1
};

// What setting an entity's colour works on: its colour number tag, the tag a
// new one goes after, and the tags that override the number.
struct Drawing::ColorTags {
    std::optional<Tag> color; // 62
    Tag anchor;               // the layer (8), else the entity's first tags
    QVector<Tag> overriding;  // 420, 430
};

// A replacement of the file's bytes [begin, end): `view` (into the file or
// the changed values), or bytes built for the edit in the writer's scratch
// buffer (from `built`, `builtSize` long).
struct Drawing::Edit {
    qint64 begin = 0;
    qint64 end = 0;
    QByteArrayView view;
    qsizetype built = -1;
    qsizetype builtSize = 0;

    QByteArrayView replacement(const QByteArray& scratch) const
    {
        return built < 0 ? view : QByteArrayView(scratch.constData() + built, builtSize);
    }
};

namespace {

constexpr int DefaultVersion = 1009; // a header without $ACADVER: R12

// Type keys: one for each kind before Other, then one per other type name.
constexpr int OtherTypeKeys = int(EntityKind::Other);

// The content of a tag's group-code line, without its line end.
QByteArrayView codeLine(const fileio::ContentView& bytes, const Tag& tag)
{
    QByteArrayView line = bytes.slice(tag.begin, tag.valueBegin);
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

// Appends a number written the way the file writes its neighbour:
// right-aligned to the same width when that one is padded.
void appendNumberLike(QByteArray& out, QByteArrayView sample, int number, int paddedWidth)
{
    char text[32];
    char* const digits = text + 16;
    const qsizetype length = std::to_chars(digits, text + sizeof text, number).ptr - digits;
    const qsizetype padding =
        sample.startsWith(' ') ? std::max<qsizetype>(paddedWidth - length, 0) : 0;
    if (padding <= digits - text) { // one append: they are many
        std::memset(digits - padding, ' ', size_t(padding));
        out.append(digits - padding, padding + length);
    } else {
        out.append(padding, ' ');
        out.append(digits, length);
    }
}

} // namespace

OpenResult Drawing::fromBytes(QByteArray bytes, std::shared_ptr<const fileio::FileMapping> mapping)
{
    OpenResult result;
    IndexResult indexed = indexDrawing(bytes, mapping.get());
    if (indexed.error) {
        result.error = indexed.error;
        return result;
    }
    std::unique_ptr<Drawing> drawing(new Drawing);
    drawing->m_acadVersion = acadVersionNumber(indexed.index.acadVer);
    if (drawing->m_acadVersion == 0)
        drawing->m_acadVersion = DefaultVersion;
    drawing->m_codec = TextCodec::forDrawing(drawing->m_acadVersion, indexed.index.dwgCodePage);
    if (!drawing->m_codec) {
        result.error = ReadError{1, QStringLiteral("the code page %1 is not supported")
                                        .arg(QString::fromLatin1(indexed.index.dwgCodePage))};
        return result;
    }
    drawing->m_behind = fileio::ReleaseBehind(mapping);
    drawing->m_mapping = std::move(mapping);
    drawing->m_bytes = std::move(bytes);
    drawing->m_index = std::move(indexed.index);
    drawing->m_names.resize(drawing->m_index.names.size());
    drawing->m_typeNames.reserve(drawing->m_index.typeNames.size());
    for (const QByteArray& name : std::as_const(drawing->m_index.typeNames))
        drawing->m_typeNames.append(QString::fromLatin1(name).toUpper());
    result.drawing = std::move(drawing);
    return result;
}

fileio::ContentView Drawing::whole() const
{
    return {m_bytes.constData(), 0};
}

Drawing::OwnTags Drawing::scan(const fileio::ContentView& bytes, int entity) const
{
    const EntityRecord& record = m_index.entities[entity];
    TagReader reader(bytes, record.begin, record.end());
    OwnTags tags;
    reader.next(tags.type);
    Tag tag;
    while (reader.next(tag)) {
        if (endsOwnTags(tag.code))
            break;
        switch (tag.code) {
        case 1:
            if (!tags.value)
                tags.value = tag;
            break;
        case 2:
            if (!tags.name)
                tags.name = tag;
            break;
        case 3:
            tags.chunks.append(tag);
            break;
        case 8:
            if (!tags.layer)
                tags.layer = tag;
            break;
        case 62:
            if (!tags.color)
                tags.color = tag;
            break;
        case 100:
            if (!tags.entityMarker && trimmed(reader.value(tag)) == "AcDbEntity")
                tags.entityMarker = tag;
            break;
        case 420:
        case 430:
            tags.trueColor.append(tag);
            break;
        default:
            break;
        }
    }
    return tags;
}

QString Drawing::typeName(int entity) const
{
    const EntityRecord& record = m_index.entities[entity];
    switch (record.kind) {
    case EntityKind::Insert:
        return QStringLiteral("INSERT");
    case EntityKind::Text:
        return QStringLiteral("TEXT");
    case EntityKind::MText:
        return QStringLiteral("MTEXT");
    case EntityKind::Attrib:
        return QStringLiteral("ATTRIB");
    case EntityKind::Other:
        break;
    }
    if (record.typeId < m_typeNames.size())
        return m_typeNames[record.typeId];
    return typeNameInFile(record);
}

int Drawing::typeKey(int entity) const
{
    const EntityRecord& record = m_index.entities[entity];
    if (record.kind != EntityKind::Other)
        return int(record.kind);
    return record.typeId < m_typeNames.size() ? OtherTypeKeys + record.typeId : -1;
}

int Drawing::typeKeyCount() const
{
    return OtherTypeKeys + int(m_typeNames.size());
}

QString Drawing::typeNameInFile(const EntityRecord& record) const
{
    TagReader reader(m_bytes, record.begin, record.end());
    Tag tag;
    reader.next(tag);
    return QString::fromLatin1(trimmed(reader.value(tag))).toUpper();
}

QString Drawing::layer(int entity) const
{
    m_behind.reached(m_index.entities[entity].begin);
    const OwnTags tags = scan(whole(), entity);
    if (!tags.layer)
        return QStringLiteral("0");
    return m_codec->decode(whole().slice(tags.layer->valueBegin, tags.layer->valueEnd));
}

int Drawing::line(int entity) const
{
    const QByteArrayView before = whole().slice(0, m_index.entities[entity].begin);
    return int(std::count(before.begin(), before.end(), '\n')) + 1;
}

Drawing::TextTags Drawing::textTags(const fileio::ContentView& bytes, int entity) const
{
    const EntityRecord& record = m_index.entities[entity];
    if (!record.multiline) {
        OwnTags own = scan(bytes, entity);
        return {std::move(own.chunks), own.value};
    }
    // The embedded object's tags, up to extended data.
    TagReader reader(bytes, record.begin, record.end());
    TextTags tags;
    bool embedded = false;
    Tag tag;
    while (reader.next(tag)) {
        if (endsOwnTags(tag.code)) {
            embedded = tag.code == 101;
            continue;
        }
        if (embedded && tag.code == 3)
            tags.chunks.append(tag);
        else if (embedded && tag.code == 1 && !tags.value)
            tags.value = tag;
    }
    return tags;
}

// Its group 3 chunks and group 1 joined.
QByteArray Drawing::joinedText(const TextTags& tags) const
{
    QByteArray bytes;
    for (const Tag& chunk : tags.chunks)
        bytes += whole().slice(chunk.valueBegin, chunk.valueEnd);
    if (tags.value)
        bytes += whole().slice(tags.value->valueBegin, tags.value->valueEnd);
    return bytes;
}

bool Drawing::isSingleValue(const EntityRecord& record)
{
    return record.valueOffset >= 0 && (record.kind == EntityKind::Text ||
                                       (record.kind == EntityKind::Attrib && !record.multiline) ||
                                       (record.kind == EntityKind::MText && !record.hasChunks));
}

// Whether a new MTEXT value can stand in group 1 alone.
bool Drawing::fitsOneChunk(QByteArrayView bytes) const
{
    constexpr int Limit = 250; // characters; never more than bytes
    return bytes.size() <= Limit || chunkMText(m_codec->bytesToFileForm(bytes), Limit).size() == 1;
}

QByteArrayView Drawing::newTextBytes(const Change& change) const
{
    return QByteArrayView(m_newValues.data() + change.textOffset, change.textSize);
}

QByteArrayView Drawing::storedText(const EntityRecord& record) const
{
    return QByteArrayView(m_index.texts.data() + record.textAt, record.textLength());
}

std::optional<QString> Drawing::text(int entity) const
{
    const EntityRecord& record = m_index.entities[entity];
    if (record.kind == EntityKind::Insert || record.kind == EntityKind::Other)
        return std::nullopt;
    if (!m_changeSlot.empty() && m_changeSlot[entity] >= 0) {
        const Change& change = m_changes[m_changeSlot[entity]];
        if (change.textOffset >= 0)
            return m_codec->decode(newTextBytes(change));
    }
    if (record.textAt != NoStoredText) {
        m_lastRead = {entity, m_codec->decode(storedText(record))};
        return m_lastRead.text;
    }
    m_behind.reached(record.begin);
    if (isSingleValue(record))
        return m_codec->decode(
            whole().slice(record.begin + record.valueOffset,
                          record.begin + record.valueOffset + record.valueLength));
    if (record.kind != EntityKind::MText && !record.multiline)
        return std::nullopt;
    const TextTags tags = textTags(whole(), entity);
    if (!tags.value && tags.chunks.isEmpty())
        return std::nullopt;
    return m_codec->decode(joinedText(tags));
}

std::optional<QString> Drawing::firstValue(int entity, int code) const
{
    if (code == 0)
        return typeName(entity);
    const EntityRecord& record = m_index.entities[entity];
    m_behind.reached(record.begin);
    if (code == 2) {
        if (record.nameId == NoName)
            return std::nullopt;
        std::optional<QString>& name = m_names[record.nameId];
        if (!name)
            name = m_codec->decode(m_index.names[record.nameId]);
        return name;
    }
    TagReader reader(m_bytes, record.begin, record.end());
    Tag tag;
    reader.next(tag);
    while (reader.next(tag)) {
        if (tag.code == 101 || (tag.code >= 1000 && code < 1000))
            break; // past the entity's own tags
        if (tag.code == code)
            return m_codec->decode(reader.value(tag));
    }
    return std::nullopt;
}

void Drawing::prefetchTexts(int entity) const
{
#if defined(__GNUC__)
    constexpr int MostAttributes = 16; // a hint: the first few are enough
    const EntityRecord& record = m_index.entities[entity];
    const int first = record.kind == EntityKind::Insert ? entity + 1 : entity;
    const int last = record.kind == EntityKind::Insert
                         ? entity + std::min(record.attribCount(), MostAttributes)
                         : entity;
    for (int e = first; e <= last; ++e) {
        const EntityRecord& texts = m_index.entities[e];
        if (texts.textAt != NoStoredText)
            __builtin_prefetch(m_index.texts.data() + texts.textAt);
        else if (texts.valueOffset >= 0)
            __builtin_prefetch(m_bytes.constData() + texts.begin + texts.valueOffset);
    }
#else
    Q_UNUSED(entity);
#endif
}

// Rewriting a drawing changes most of its texts: room for a change of every
// entity is made once, in large pages, and filled as they come.
Drawing::Change& Drawing::changeFor(int entity)
{
    if (m_changeSlot.empty()) {
        m_changeSlot.assign(m_index.entities.size(), -1);
        m_changes.reserve(m_index.entities.size());
    }
    qint32& slot = m_changeSlot[entity];
    if (slot < 0) {
        slot = qint32(m_changes.size());
        m_changes.emplace_back();
    }
    return m_changes[slot];
}

// The new values of a rewritten drawing add up to about the size of its
// texts: room for twice as much is made at the first change,
// in large pages, so that they are seldom moved. Room that is not written to
// costs address space only.
void Drawing::makeRoomForNewValue(qsizetype characters)
{
    constexpr qsizetype MostBytesPerUnit = 3; // as TextCodec::encodeInto writes them
    constexpr qsizetype LeastRoom = qsizetype(64) << 10;
    const auto needed = qsizetype(m_newValues.size()) + characters * MostBytesPerUnit;
    const auto room = qsizetype(m_newValues.capacity());
    if (needed <= room)
        return;
    const qsizetype expected = qsizetype(2 * m_index.textBytes);
    m_newValues.reserve(size_t(std::max({needed, 2 * room, expected, LeastRoom})));
}

bool Drawing::setText(int entity, const QString& text)
{
    const EntityRecord& record = m_index.entities[entity];
    if (record.kind == EntityKind::Insert || record.kind == EntityKind::Other)
        return false;
    if (record.valueOffset < 0 && !record.multiline)
        return false; // no group 1 to replace
    // The new value goes straight to the end of the changed values; it is
    // taken back when it equals what the file holds.
    makeRoomForNewValue(text.size());
    const size_t start = m_newValues.size();
    m_codec->encodeInto(m_newValues, record.multiline ? mtextLineBreaks(text) : text);
    const QByteArrayView bytes(m_newValues.data() + start, qsizetype(m_newValues.size() - start));
    QByteArray joined;
    QByteArrayView old;
    if (record.textAt != NoStoredText) {
        old = storedText(record);
    } else {
        m_behind.reached(record.begin);
        if (isSingleValue(record))
            old = whole().slice(record.begin + record.valueOffset,
                                record.begin + record.valueOffset + record.valueLength);
        else
            old = joined = joinedText(textTags(whole(), entity));
    }
    // The same text written another way (an escape in lower case, or where
    // the code page needs none; a caret form) is no change either: the file
    // keeps its bytes.
    const bool spelledOtherwise = old.contains('\\') || old.contains('^');
    const auto oldText = [&] {
        // A text is usually replaced right after it was read.
        const bool read = record.textAt != NoStoredText && m_lastRead.entity == entity;
        return read ? m_lastRead.text : m_codec->decode(old);
    };
    if (bytes == old || (spelledOtherwise && m_codec->decode(bytes) == oldText())) {
        m_newValues.resize(start);
        if (!m_changeSlot.empty() && m_changeSlot[entity] >= 0)
            m_changes[m_changeSlot[entity]].textOffset = -1;
        return true;
    }
    Change& change = changeFor(entity);
    change.textOffset = start;
    change.textSize = qint32(bytes.size());
    return true;
}

Tag Drawing::tagAt(const fileio::ContentView& bytes, const EntityRecord& record,
                   qint32 offset) const
{
    TagReader reader(bytes, record.begin + offset, record.end());
    Tag tag;
    reader.next(tag);
    return tag;
}

Drawing::ColorTags Drawing::colorTags(const fileio::ContentView& bytes, int entity) const
{
    const EntityRecord& record = m_index.entities[entity];
    ColorTags tags;
    const bool indexed = !record.overriddenColor && record.colorTag != FarOffset &&
                         record.layerTag != FarOffset &&
                         (record.colorTag != NoOffset || record.layerTag != NoOffset);
    if (indexed) { // the usual entity: no scan
        if (record.colorTag != NoOffset)
            tags.color = tagAt(bytes, record, record.colorTag);
        else
            tags.anchor = tagAt(bytes, record, record.layerTag);
        return tags;
    }
    const OwnTags own = scan(bytes, entity);
    tags.color = own.color;
    tags.anchor = own.layer ? *own.layer : own.entityMarker ? *own.entityMarker : own.type;
    tags.overriding = own.trueColor;
    return tags;
}

// Whether the entity's colour is anything but `color` alone: another colour
// number, none, or a true colour that overrides it.
bool Drawing::colorDiffers(const fileio::ContentView& bytes, const ColorTags& tags,
                           qint16 color) const
{
    return !tags.color || !tags.overriding.isEmpty() ||
           parseInteger(bytes.slice(tags.color->valueBegin, tags.color->valueEnd)) != color;
}

// Whether the colour differs is decided when it matters (saving, asking
// whether the drawing changed): the entity is scanned once, not at every
// call.
void Drawing::setColor(int entity, qint16 color)
{
    Change& change = changeFor(entity);
    change.color = color;
    change.hasColor = true;
}

bool Drawing::isModified() const
{
    for (int entity = 0; entity < std::ssize(m_changeSlot); ++entity) {
        if (m_changeSlot[entity] < 0)
            continue;
        const Change& change = m_changes[m_changeSlot[entity]];
        if (change.textOffset >= 0 ||
            (change.hasColor && colorDiffers(whole(), colorTags(whole(), entity), change.color)))
            return true;
    }
    return false;
}

QByteArrayView Drawing::lineEndAfter(const fileio::ContentView& bytes, qint64 contentEnd,
                                     qint64 lineEnd) const
{
    const QByteArrayView ending = bytes.slice(contentEnd, lineEnd);
    return ending.isEmpty() ? QByteArrayView(m_index.lineEnd) : ending;
}

// Re-chunks a long value: group 3 chunks, then the rest in group 1 where
// group 1 stood.
void Drawing::appendRechunked(const fileio::ContentView& bytes, const TextTags& tags,
                              const Change& change, QVector<Edit>& edits, QByteArray& scratch) const
{
    if (!tags.value)
        return;
    for (const Tag& chunk : tags.chunks)
        edits.append({chunk.begin, chunk.end, {}});
    const QByteArrayView valueCode = codeLine(bytes, *tags.value);
    const QByteArrayView codeEnd =
        lineEndAfter(bytes, tags.value->begin + valueCode.size(), tags.value->valueBegin);
    const QByteArrayView valueEnd = lineEndAfter(bytes, tags.value->valueEnd, tags.value->end);
    QByteArray chunkCode = valueCode.toByteArray();
    chunkCode[chunkCode.lastIndexOf('1')] = '3';
    const QStringList chunks = chunkMText(m_codec->bytesToFileForm(newTextBytes(change)));
    const qsizetype built = scratch.size();
    for (qsizetype i = 0; i < chunks.size(); ++i) {
        scratch += i + 1 < chunks.size() ? QByteArrayView(chunkCode) : valueCode;
        scratch += codeEnd;
        scratch += m_codec->toBytes(chunks[i]);
        scratch += valueEnd;
    }
    edits.append({tags.value->begin, tags.value->end, {}, built, scratch.size() - built});
}

void Drawing::appendEdits(const fileio::ContentView& bytes, int entity, const Change& change,
                          QVector<Edit>& edits, QByteArray& scratch) const
{
    const EntityRecord& record = m_index.entities[entity];
    const bool plainText = change.textOffset >= 0 && isSingleValue(record) &&
                           (record.kind != EntityKind::MText || fitsOneChunk(newTextBytes(change)));
    if (plainText) {
        const qint64 valueBegin = record.begin + record.valueOffset;
        edits.append({valueBegin, valueBegin + record.valueLength, newTextBytes(change)});
    }
    if (plainText && !change.hasColor)
        return; // the index knows where the value stands: no scan needed
    // Bytes built for an edit go to the end of the scratch buffer; the edit
    // notes where they start.
    const auto replaceWithBuilt = [&](qint64 begin, qint64 end, qsizetype built) {
        edits.append({begin, end, {}, built, scratch.size() - built});
    };
    const auto remove = [&](const Tag& tag) {
        edits.append({tag.begin, tag.end, {}});
    };
    if (change.textOffset >= 0 && record.multiline && record.valueOffset >= 0) {
        // The attribute's own value says the same as its embedded text.
        const qint64 valueBegin = record.begin + record.valueOffset;
        edits.append({valueBegin, valueBegin + record.valueLength, newTextBytes(change)});
    }
    if (change.textOffset >= 0 && !plainText &&
        (record.kind == EntityKind::MText || record.multiline))
        appendRechunked(bytes, textTags(bytes, entity), change, edits, scratch);
    if (!change.hasColor)
        return;
    const ColorTags tags = colorTags(bytes, entity);
    if (!colorDiffers(bytes, tags, change.color))
        return;
    const qsizetype built = scratch.size();
    if (tags.color) {
        const QByteArrayView old = bytes.slice(tags.color->valueBegin, tags.color->valueEnd);
        appendNumberLike(scratch, old, change.color, int(old.size()));
        replaceWithBuilt(tags.color->valueBegin, tags.color->valueEnd, built);
    } else {
        // A new 62 goes right after the layer (or the entity's first tags).
        const Tag& anchor = tags.anchor;
        const QByteArrayView anchorCode = codeLine(bytes, anchor);
        appendNumberLike(scratch, anchorCode, 62, int(anchorCode.size()));
        scratch += lineEndAfter(bytes, anchor.begin + anchorCode.size(), anchor.valueBegin);
        appendNumberLike(scratch, anchorCode, change.color, 6);
        scratch += lineEndAfter(bytes, anchor.valueEnd, anchor.end);
        replaceWithBuilt(anchor.end, anchor.end, built);
    }
    for (const Tag& overriding : tags.overriding)
        remove(overriding);
}

bool Drawing::write(const std::function<bool(QByteArrayView)>& sink) const
{
    // The untouched stretches, read from the file rather than the mapping.
    fileio::ContentWindow untouched(m_bytes, m_mapping.get());
    qint64 position = 0;
    QVector<Edit> edits;
    QByteArray scratch;
    for (int entity = 0; entity < std::ssize(m_changeSlot); ++entity) {
        if (m_changeSlot[entity] < 0)
            continue;
        const Change& change = m_changes[m_changeSlot[entity]];
        if (change.textOffset < 0 && !change.hasColor)
            continue;
        const EntityRecord& record = m_index.entities[entity];
        if (!change.hasColor && isSingleValue(record) &&
            (record.kind != EntityKind::MText || fitsOneChunk(newTextBytes(change)))) {
            // The common case, a new TEXT or ATTRIB value: no scan, no sorting.
            const qint64 valueBegin = record.begin + record.valueOffset;
            if (!untouched.pass(position, valueBegin, sink) || !sink(newTextBytes(change)))
                return false;
            position = valueBegin + record.valueLength;
            continue;
        }
        edits.clear();
        scratch.resize(0);
        // The entity's tags are read where its untouched bytes come from.
        appendEdits(untouched.cover(position, record.end()), entity, change, edits, scratch);
        std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
            return a.begin != b.begin ? a.begin < b.begin : a.end < b.end;
        });
        for (const Edit& edit : edits) {
            if (!untouched.pass(position, edit.begin, sink) || !sink(edit.replacement(scratch)))
                return false;
            position = edit.end;
        }
    }
    return untouched.pass(position, m_bytes.size(), sink);
}

QByteArray Drawing::serialize() const
{
    QByteArray out;
    out.reserve(m_bytes.size() + qsizetype(m_newValues.size()));
    write([&out](QByteArrayView piece) {
        out += piece;
        return true;
    });
    return out;
}

} // namespace kalvento::cad::dxf
