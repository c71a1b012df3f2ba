#pragma once

// The lowest layer of the drawing host: an ASCII DXF file is a list of tags of
// two lines each, a group code and its value. The reader walks a byte range of
// the file and reports each tag as byte positions, so that the layers above can
// copy untouched bytes and substitute only the values they change.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstring>
#include <optional>

namespace kalvento::cad::dxf {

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
    explicit TagReader(const QByteArray& bytes);

    // The next tag. False at the end of the range and on an error; error()
    // tells the two apart.
    bool next(Tag& tag);
    const std::optional<ReadError>& error() const { return m_error; }
    bool atEnd() const { return m_pos >= m_end; }
    // The line number of the next line to be read.
    int line() const { return m_line; }

    QByteArrayView value(const Tag& tag) const
    {
        return QByteArrayView(m_data + tag.valueBegin, tag.valueEnd - tag.valueBegin);
    }

private:
    // One line: content [begin, contentEnd) and the start of the next line.
    bool readLine(qint64& begin, qint64& contentEnd, qint64& next);
    bool fail(int line, const QString& message);
    bool quickCodeLine(int& code, qint64& valueBegin);
    bool readCodeLineSlowly(int& code, qint64& valueBegin);

    const char* m_data;
    qint64 m_pos;
    qint64 m_end;
    int m_line;
    std::optional<ReadError> m_error;
};

// The reader runs once per line of every drawing: its hot paths are inline.

inline bool TagReader::readLine(qint64& begin, qint64& contentEnd, qint64& next)
{
    if (m_pos >= m_end)
        return false;
    begin = m_pos;
    const void* newline = std::memchr(m_data + m_pos, '\n', static_cast<size_t>(m_end - m_pos));
    if (newline) {
        contentEnd = static_cast<const char*>(newline) - m_data;
        next = contentEnd + 1;
    } else {
        contentEnd = m_end;
        next = m_end;
    }
    if (contentEnd > begin && m_data[contentEnd - 1] == '\r')
        --contentEnd;
    m_pos = next;
    ++m_line;
    return true;
}

// The usual group-code line ("  8", "-4", "1001") is parsed while it is
// scanned; anything else goes the general way.
inline bool TagReader::quickCodeLine(int& code, qint64& valueBegin)
{
    const char* p = m_data + m_pos;
    const char* const end = m_data + m_end;
    while (p < end && *p == ' ')
        ++p;
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    const char* const digits = p;
    int value = 0;
    while (p < end && *p >= '0' && *p <= '9' && p - digits < 6)
        value = value * 10 + (*p++ - '0');
    if (p == digits)
        return false;
    if (p < end && *p == '\r')
        ++p;
    if (p >= end || *p != '\n')
        return false;
    code = negative ? -value : value;
    valueBegin = p + 1 - m_data;
    return true;
}

inline bool TagReader::next(Tag& tag)
{
    if (m_error || m_pos >= m_end)
        return false;
    const int codeLine = m_line;
    const qint64 codeBegin = m_pos;
    int code = 0;
    qint64 valueBegin = 0;
    if (quickCodeLine(code, valueBegin)) {
        m_pos = valueBegin;
        ++m_line;
    } else {
        if (!readCodeLineSlowly(code, valueBegin))
            return false;
    }
    if (code < -32768 || code > 32767)
        return fail(codeLine, QStringLiteral("group code expected"));
    qint64 vBegin = 0, vEnd = 0, vNext = 0;
    if (!readLine(vBegin, vEnd, vNext))
        return fail(codeLine, QStringLiteral("group code %1 has no value line").arg(code));
    tag.code = code;
    tag.begin = codeBegin;
    tag.valueBegin = vBegin;
    tag.valueEnd = vEnd;
    tag.end = vNext;
    tag.line = codeLine;
    return true;
}

// The value with surrounding blanks removed (group-code lines, keywords).
QByteArrayView trimmed(QByteArrayView value);

// Parses a group code or an integer value: optional blanks and sign, digits.
std::optional<int> parseInteger(QByteArrayView text);

} // namespace kalvento::cad::dxf
