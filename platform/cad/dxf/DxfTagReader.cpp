#include "platform/cad/dxf/DxfTagReader.h"

#include <cstring>

namespace kalvento::cad::dxf {

QString ReadError::toString() const
{
    return QStringLiteral("line %1: %2").arg(line).arg(message);
}

TagReader::TagReader(const QByteArray& bytes, qint64 begin, qint64 end, int firstLine)
    : m_data(bytes.constData()), m_pos(begin), m_end(end), m_line(firstLine)
{
}

TagReader::TagReader(const QByteArray& bytes) : TagReader(bytes, 0, bytes.size()) {}

bool TagReader::readLine(qint64& begin, qint64& contentEnd, qint64& next)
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

bool TagReader::fail(int line, const QString& message)
{
    m_error = ReadError{line, message};
    m_pos = m_end;
    return false;
}

// The usual group-code line ("  8", "-4", "1001") is parsed while it is
// scanned; anything else goes the general way.
bool TagReader::quickCodeLine(int& code, qint64& valueBegin)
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

bool TagReader::next(Tag& tag)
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
        qint64 codeEnd = 0;
        readLine(tag.begin, codeEnd, valueBegin);
        const auto parsed = parseInteger(QByteArrayView(m_data + codeBegin, codeEnd - codeBegin));
        if (!parsed)
            return fail(codeLine, QStringLiteral("group code expected"));
        code = *parsed;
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
