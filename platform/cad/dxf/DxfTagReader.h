#pragma once

// The lowest layer of the drawing host: an ASCII DXF file is a list of tags of
// two lines each, a group code and its value. The reader walks a byte range of
// the file and reports each tag as byte positions, so that the layers above can
// copy untouched bytes and substitute only the values they change.

#include "platform/fileio/ContentView.h"
#include "platform/fileio/SlidingWindow.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <bit>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kalvento::cad::dxf {

// The value with surrounding blanks removed (group-code lines, keywords).
QByteArrayView trimmed(QByteArrayView value);

// Parses a group code or an integer value: optional blanks and sign, digits.
std::optional<int> parseInteger(QByteArrayView text);

struct Tag {
    int code = 0;
    qint64 begin = 0;      // first byte of the group-code line
    qint64 valueBegin = 0; // first byte of the value line
    qint64 valueEnd = 0;   // end of the value, its line end excluded
    qint64 end = 0;        // first byte after the value line's line end
    int line = 0;          // 1-based line number of the group-code line
};

// A reading error and the line it was found on.
struct ReadError {
    int line = 0;
    QString message;

    QString toString() const;
};

class TagReader {
public:
    // Reads bytes[begin, end); `firstLine` is the line number at `begin`.
    TagReader(const QByteArray& bytes, qint64 begin, qint64 end, int firstLine = 1);
    // The same from a view, which must also hold the bytes from the 64-byte
    // boundary before `begin` on.
    TagReader(fileio::ContentView bytes, qint64 begin, qint64 end, int firstLine = 1);
    explicit TagReader(const QByteArray& bytes);
    // The same from a mapped file, read through `window` as the reader goes.
    // Only the current tag's bytes, and those from holdFrom() on, can be
    // read: a view of any other may go stale at the next tag.
    TagReader(fileio::SlidingWindow& window, qint64 begin, qint64 end, int firstLine = 1);

    // Keeps the bytes from `position` on readable while the tags after it
    // are read (an entity's, whose value is taken at its end), until told
    // otherwise; NoHold keeps only the current tag's.
    static constexpr qint64 NoHold = -1;
    void holdFrom(qint64 position) { m_hold = position; }

    // The next tag. False at the end of the range and on an error; error()
    // tells the two apart.
    bool next(Tag& tag);
    const std::optional<ReadError>& error() const { return m_error; }
    bool atEnd() const { return m_pos >= m_end; }
    // The line number of the next line to be read.
    int line() const { return m_line; }

    QByteArrayView value(const Tag& tag) const
    {
        return m_bytes.slice(tag.valueBegin, tag.valueEnd);
    }

private:
    // The position of the next line feed of the range, or m_end when none is
    // left. Line feeds are taken in order, each once.
    qint64 nextNewline();
    // The line feeds among the 64 bytes from `base` (bit i: base + i) that
    // lie within the range.
    quint64 newlineMask(qint64 base) const;
    bool parseCodeLine(qint64 begin, qint64 contentEnd, int& code) const;
    // Reads on through the window up to the block at m_blockBase.
    void slide();
    bool fail(int line, const QString& message);
    bool failCode(int line);
    bool failValue(int line, int code);

    static constexpr qint64 PrefetchAhead = 1024;

    fileio::ContentView m_bytes;
    qint64 m_pos;
    qint64 m_end;
    // The bytes m_bytes holds end here; less than m_end only through a window.
    qint64 m_available;
    fileio::SlidingWindow* m_window = nullptr;
    qint64 m_hold = NoHold;
    int m_line;
    // The 64-byte block being read and its line feeds not yet taken.
    qint64 m_blockBase;
    quint64 m_blockMask;
    std::optional<ReadError> m_error;
};

// The reader runs once per line of every drawing: its hot paths are inline
// (next() always: it is what every scan of the drawing spends its time in).
// Line feeds are found 64 bytes at a time and kept as a bit mask, so that a
// short line costs a few instructions rather than a search of its own.

inline quint64 TagReader::newlineMask(qint64 base) const
{
    const char* const block = m_bytes.at(base);
    if (m_end - base < 64) {
        quint64 mask = 0;
        for (qint64 i = 0; i < m_end - base; ++i)
            mask |= quint64(block[i] == '\n') << i;
        return mask;
    }
    quint64 mask = 0;
#if defined(__SSE2__)
    const __m128i newline = _mm_set1_epi8('\n');
    for (int i = 0; i < 4; ++i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i));
        const auto bits = static_cast<quint32>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, newline)));
        mask |= quint64(bits) << (16 * i);
    }
#else
    for (int i = 0; i < 64; ++i)
        mask |= quint64(block[i] == '\n') << i;
#endif
    return mask;
}

inline qint64 TagReader::nextNewline()
{
    while (m_blockMask == 0) {
        if (m_end - m_blockBase <= 64)
            return m_end;
        m_blockBase += 64;
        if (m_available - m_blockBase < 64 && m_available < m_end) [[unlikely]]
            slide();
#if defined(__GNUC__)
        // The bytes of a large file come from memory, not the cache, and the
        // processor's own look-ahead stops at the end of every page: asked
        // for a little ahead, they are there when the reader gets to them.
        __builtin_prefetch(m_bytes.at(m_blockBase) + PrefetchAhead);
#endif
        m_blockMask = newlineMask(m_blockBase);
    }
    const qint64 at = m_blockBase + std::countr_zero(m_blockMask);
    m_blockMask &= m_blockMask - 1;
    return at;
}

// The usual group-code line ("  0", " 10", "100") is read without a loop;
// anything else (a sign, other widths, blanks after the number) goes through
// parseInteger.
inline bool TagReader::parseCodeLine(qint64 begin, qint64 contentEnd, int& code) const
{
    const char* const p = m_bytes.at(begin);
    if (contentEnd - begin == 3) {
        const unsigned d0 = unsigned(p[0]) - '0';
        const unsigned d1 = unsigned(p[1]) - '0';
        const unsigned d2 = unsigned(p[2]) - '0';
        const bool blank0 = p[0] == ' ';
        const bool blank1 = p[1] == ' ';
        const bool usual = (d2 <= 9) & (blank0 | (d0 <= 9)) & (blank1 ? blank0 : d1 <= 9);
        if (usual) {
            code = int((blank0 ? 0 : d0 * 100) + (blank1 ? 0 : d1 * 10) + d2);
            return true;
        }
    }
    const auto parsed = parseInteger(QByteArrayView(p, contentEnd - begin));
    if (!parsed)
        return false;
    code = *parsed;
    return true;
}

Q_ALWAYS_INLINE bool TagReader::next(Tag& tag)
{
    if (m_pos >= m_end || m_error)
        return false;
    const int codeLine = m_line;
    const qint64 codeBegin = m_pos;
    const qint64 codeNewline = nextNewline();
    qint64 codeEnd = codeNewline;
    if (codeEnd > codeBegin && *m_bytes.at(codeEnd - 1) == '\r')
        --codeEnd;
    int code = 0;
    if (!parseCodeLine(codeBegin, codeEnd, code) || code < -32768 || code > 32767)
        return failCode(codeLine);
    const qint64 valueBegin = codeNewline + 1;
    if (valueBegin >= m_end)
        return failValue(codeLine, code);
    const qint64 valueNewline = nextNewline();
    qint64 valueEnd = valueNewline;
    if (valueEnd > valueBegin && *m_bytes.at(valueEnd - 1) == '\r')
        --valueEnd;
    m_pos = valueNewline < m_end ? valueNewline + 1 : m_end;
    m_line += 2;
    tag.code = code;
    tag.begin = codeBegin;
    tag.valueBegin = valueBegin;
    tag.valueEnd = valueEnd;
    tag.end = m_pos;
    tag.line = codeLine;
    return true;
}

} // namespace kalvento::cad::dxf
