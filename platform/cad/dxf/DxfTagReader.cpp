/*
 * Prepares a reader to walk a byte range of tags and does the rarer work behind its inline next():
 * moving the window on, recording an error and parsing integers. Construction fills the mask of
 * pending line feeds for the first block, which next() then consumes in order. With a window, the
 * view must be filled before that mask can be computed.
 */
#include "platform/cad/dxf/DxfTagReader.h"

#include <algorithm>

namespace kalvento::cad::dxf {

QString ReadError::toString() const
{
    return QStringLiteral("line %1: %2").arg(line).arg(message);
}

TagReader::TagReader(const QByteArray& bytes, qint64 begin, qint64 end, int firstLine)
    : TagReader(fileio::ContentView{bytes.constData(), 0}, begin, end, firstLine)
{
}

TagReader::TagReader(fileio::ContentView bytes, qint64 begin, qint64 end, int firstLine)
    : m_bytes(bytes), m_pos(begin), m_end(end), m_available(end), m_line(firstLine),
      m_blockBase(fileio::blockStart(begin)), m_blockMask(0)
{
    // An empty range has no bytes to scan. Otherwise the shift drops line feeds before begin: for
    // begin 70 the block starts at 64, so bits 0 to 5 are cleared.
    if (begin < end)
        m_blockMask = newlineMask(m_blockBase) & (~quint64(0) << (begin - m_blockBase));
}

TagReader::TagReader(const QByteArray& bytes) : TagReader(bytes, 0, bytes.size()) {}

TagReader::TagReader(fileio::SlidingWindow& window, qint64 begin, qint64 end, int firstLine)
    : m_pos(begin), m_end(end), m_available(begin), m_window(&window), m_line(firstLine),
      m_blockBase(fileio::blockStart(begin)), m_blockMask(0)
{
    // The view is empty until this call, and newlineMask reads through it.
    slide();
    if (begin < end)
        m_blockMask = newlineMask(m_blockBase) & (~quint64(0) << (begin - m_blockBase));
}

void TagReader::slide()
{
    // The tag being read starts at m_pos.
    const qint64 keep = m_hold == NoHold ? m_pos : std::min(m_hold, m_pos);
    // Asks for bytes from the earliest one still needed to one read block past the current block,
    // capped at the range's end. While m_available stays below m_end, nextNewline() knows to slide
    // again.
    m_bytes = m_window->hold(keep, std::min(m_end, m_blockBase + fileio::ReadBlock));
    m_available = std::min(m_window->end(), m_end);
}

bool TagReader::failCode(int line)
{
    return fail(line, QStringLiteral("group code expected"));
}

bool TagReader::failValue(int line, int code)
{
    return fail(line, QStringLiteral("group code %1 has no value line").arg(code));
}

bool TagReader::fail(int line, const QString& message)
{
    m_error = ReadError{line, message};
    // Moving to the end makes atEnd() true after an error as well, so only error() distinguishes
    // the two.
    m_pos = m_end;
    return false;
}

QByteArrayView trimmed(QByteArrayView value)
{
    qsizetype b = 0, e = value.size();
    while (b < e && (value[b] == ' ' || value[b] == '\t'))
        ++b;
    while (e > b && (value[e - 1] == ' ' || value[e - 1] == '\t'))
        --e;
    return value.sliced(b, e - b);
}

std::optional<int> parseInteger(QByteArrayView text)
{
    // Called for every group code of a file: kept to one pass over the bytes.
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    while (end > p && (end[-1] == ' ' || end[-1] == '\t'))
        --end;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    // Rejects blank text, a lone sign and more than nine digits, leading zeros included. Nine
    // digits reach at most 999999999, so the sum below cannot overflow an int.
    if (p == end || end - p > 9)
        return std::nullopt;
    int value = 0;
    for (; p < end; ++p) {
        if (*p < '0' || *p > '9')
            return std::nullopt;
        value = value * 10 + (*p - '0');
    }
    return negative ? -value : value;
}

} // namespace kalvento::cad::dxf
