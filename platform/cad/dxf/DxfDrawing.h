#pragma once

// A drawing as the host keeps it: the file's bytes once, the index of its
// entities, and the values the program has changed, held apart until the
// drawing is written. Writing copies every untouched byte and substitutes the
// changed values, so an unchanged drawing writes back byte for byte.

#include "platform/cad/dxf/DxfIndex.h"
#include "platform/cad/dxf/DxfTextCodec.h"
#include "platform/fileio/ReleaseBehind.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

namespace kalvento::cad::dxf {

class Drawing;

struct OpenResult {
    std::unique_ptr<Drawing> drawing;
    std::optional<ReadError> error;
};

class Drawing {
public:
    // Indexes the bytes of a file. Fails for a file that is not ASCII DXF,
    // is damaged, or names a code page that is not known here. `mapping`,
    // where the bytes are a mapped file's, keeps them valid for as long as the
    // drawing lives; they are only ever read, and the pages that a pass over
    // the drawing has left behind are given back as it goes.
    static OpenResult fromBytes(QByteArray bytes,
                                std::shared_ptr<const fileio::FileMapping> mapping = {});

    const EntityList& entities() const { return m_index.entities; }
    const TextCodec& codec() const { return *m_codec; }
    int acadVersion() const { return m_acadVersion; }

    // Texts are in the boundary form (see DxfTextForm.h).
    QString typeName(int entity) const; // "INSERT", "TEXT", ... in upper case
    // A number below typeKeyCount() shared by the entities of one type, or -1
    // when the type has none.
    int typeKey(int entity) const;
    int typeKeyCount() const;
    QString layer(int entity) const; // "0" when the entity names none
    // The line of the entity's "0" tag, counted when asked for: error
    // messages need it, and the index has no room for it.
    int line(int entity) const;
    // TEXT, ATTRIB: group 1; MTEXT: the group 3 chunks and group 1; a
    // multi-line ATTRIB: those of its embedded multi-line text. Nullopt when
    // the entity has no such value.
    std::optional<QString> text(int entity) const;
    // The first value of a string group code among the entity's own tags.
    std::optional<QString> firstValue(int entity, int code) const;

    // Asks the processor to start loading the values that reading the
    // entity's texts and names will touch (an INSERT's: its attributes'), so
    // that a walk over a selection of a large drawing does not wait for
    // memory at every entity. Changes nothing.
    void prefetchTexts(int entity) const;

    // False when the entity has no text value to replace. A text that reads
    // the same as the value it replaces leaves the value's bytes as they are.
    // A multi-line
    // ATTRIB takes the text in its own group 1 and in its embedded text
    // alike, line breaks written as "\P".
    bool setText(int entity, const QString& text);
    // Writes 62 (after the layer when missing) and drops a true colour (420)
    // and colour name (430), which would override the colour number.
    void setColor(int entity, qint16 color);

    bool isModified() const;
    // Writes the drawing's bytes with every change applied, piece by piece;
    // false as soon as the sink refuses a piece.
    bool write(const std::function<bool(QByteArrayView)>& sink) const;
    // The same, gathered in memory.
    QByteArray serialize() const;

private:
    struct Change {
        qint64 textOffset = -1; // into m_newValues; -1: text unchanged
        qint32 textSize = 0;
        qint16 color = 0;
        bool hasColor = false;
    };
    struct OwnTags;
    struct TextTags;
    struct Edit;

    Drawing() = default;
    // The whole file, for reading its tags.
    fileio::ContentView whole() const;
    // The reading functions below read the file's bytes from `bytes`: the
    // whole file, or a window that holds the entity at hand.
    OwnTags scan(const fileio::ContentView& bytes, int entity) const;
    struct ColorTags;
    Tag tagAt(const fileio::ContentView& bytes, const EntityRecord& record, qint32 offset) const;
    ColorTags colorTags(const fileio::ContentView& bytes, int entity) const;
    bool colorDiffers(const fileio::ContentView& bytes, const ColorTags& tags, qint16 color) const;
    QString typeNameInFile(const EntityRecord& record) const;
    // The tags that hold the value of an MTEXT or a multi-line ATTRIB.
    TextTags textTags(const fileio::ContentView& bytes, int entity) const;
    QByteArray joinedText(const TextTags& tags) const;
    // Whether the text value is the one group 1 the index points at.
    static bool isSingleValue(const EntityRecord& record);
    bool fitsOneChunk(QByteArrayView bytes) const;
    QByteArrayView newTextBytes(const Change& change) const;
    // The copy of the entity's text made while indexing (textAt is set).
    QByteArrayView storedText(const EntityRecord& record) const;
    Change& changeFor(int entity);
    void makeRoomForNewValue(qsizetype characters);
    void appendEdits(const fileio::ContentView& bytes, int entity, const Change& change,
                     QVector<Edit>& edits, QByteArray& scratch) const;
    void appendRechunked(const fileio::ContentView& bytes, const TextTags& tags,
                         const Change& change, QVector<Edit>& edits, QByteArray& scratch) const;
    QByteArrayView lineEndAfter(const fileio::ContentView& bytes, qint64 contentEnd,
                                qint64 lineEnd) const;

    QByteArray m_bytes;
    // Holds the mapping, if any, and gives back its pages behind the passes
    // that go through it front to back: reading and rewriting texts over a
    // selection. (Indexing and writing read the file itself.)
    mutable fileio::ReleaseBehind m_behind;
    // The mapping again, when there is one: writing reads the untouched bytes
    // from its file instead.
    std::shared_ptr<const fileio::FileMapping> m_mapping;
    DrawingIndex m_index;
    QVector<QString> m_typeNames; // DrawingIndex::typeNames in upper case
    // DrawingIndex::names in the boundary form, each decoded when first asked for.
    mutable QVector<std::optional<QString>> m_names;
    // The stored text read last, as read: the file's value, whatever the
    // entity has been changed to since.
    struct LastRead {
        int entity = -1;
        QString text;
    };
    mutable LastRead m_lastRead;
    std::unique_ptr<TextCodec> m_codec;
    int m_acadVersion = 0;
    // Per entity, the slot of its change, or -1. Apart from the index so that
    // an unchanged drawing costs nothing.
    std::vector<qint32, memory::BulkAllocator<qint32>> m_changeSlot;
    std::vector<Change, memory::BulkAllocator<Change>> m_changes;
    memory::BulkBytes m_newValues; // the file bytes of changed text values
};

} // namespace kalvento::cad::dxf
