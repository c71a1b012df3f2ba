#pragma once

// The one pass over a drawing's tags that checks the file's structure and
// fills its index (DxfIndex.h). A large ENTITIES section is read in parts by
// several threads at once (DxfParallelEntities.cpp).

#include "platform/cad/dxf/DxfIndex.h"
#include "platform/cad/dxf/DxfKeyword.h"

#include <QHash>

namespace kalvento::cad::dxf {

// Makes room in `index` for what `bytes` bytes of a file may hold, at once and
// in large pages.
void makeRoomFor(DrawingIndex& index, qint64 bytes);

class Parser {
public:
    // Reads from `start`, whose line is `firstLine`.
    // `mapping`, when not null, is the mapped file that `bytes` shows: it is
    // read through a window of its own instead.
    Parser(const QByteArray& bytes, qint64 start, DrawingIndex& index,
           const fileio::FileMapping* mapping, const IndexOptions& options, int firstLine = 1);

    bool run();
    const std::optional<ReadError>& error() const { return m_error; }
    int partsTaken() const { return m_partsTaken; }

private:
    // A part of an ENTITIES section that another thread reads, and what it
    // found there.
    struct Part;

    // Moves to the next tag; running out of tags is an error here.
    bool need();
    // Goes on reading at the tag that starts at `position`, on `line`.
    bool continueAt(qint64 position, int line);
    TagReader readerAt(qint64 position, int line);
    bool fail(int line, const QString& message);
    bool atZero(Keyword keyword) const { return m_keyword == keyword; }
    bool atStructureKeyword() const;
    // Moves past the non-zero tags of the current item to the next "0" tag.
    bool skipToNextZero();
    bool parseHeader();
    bool parseBlocks();
    bool skipSection();
    // The entity list of an ENTITIES section, in parts where it is large.
    bool parseEntities();
    // Where the parts after the first start: entities found near evenly
    // spaced places of the rest of the file. Empty: one part only.
    QVector<qint64> partStarts() const;
    void readPart(Part& part) const;
    // Takes over what a part found, as if this pass had read it. False, and
    // nothing taken, when it cannot be.
    bool adopt(DrawingIndex& part);
    // Ends early, with the current tag where it ended, at the first entity of
    // the list that starts at or past m_stopAt (when that is set).
    bool parseEntityList(Keyword terminator, bool indexed, bool inLayoutBlock);
    bool parseFollowers(int ownerLine, bool isInsert, int ownerRecord);
    // Reads the entity's tags after its "0" tag up to the next "0" tag,
    // noting the attributes-follow flag and the text value.
    bool readEntityTags(EntityRecord& record, bool& followers, bool indexed);
    void storeText(EntityRecord& record, size_t storedFrom, std::optional<QByteArrayView> value);
    // The entry of names for the group 2 value at hand.
    quint32 nameIdOf(QByteArrayView value);

    // The entry of typeNames for the type of the "0" tag at hand.
    quint16 typeIdOf(QByteArrayView value);

    const QByteArray& m_bytes;
    const fileio::FileMapping* m_mapping;
    IndexOptions m_options;
    std::optional<fileio::SlidingWindow> m_window;
    TagReader m_reader;
    Tag m_tag;
    QHash<QByteArray, quint16> m_typeIds;
    quint16 m_lastTypeId = NoTypeId;
    QHash<QByteArray, quint32> m_nameIds;
    Keyword m_keyword = Keyword::None; // of m_tag when it is a "0" tag
    DrawingIndex& m_index;
    qint64 m_stopAt = -1;
    bool m_stopped = false; // the entity list ended at m_stopAt
    int m_partsTaken = 0;
    std::optional<ReadError> m_error;
};

} // namespace kalvento::cad::dxf
