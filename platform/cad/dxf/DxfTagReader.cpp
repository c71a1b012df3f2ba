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

// Any other group-code line: blanks around, a sign, leading zeros.
bool TagReader::readCodeLineSlowly(int& code, qint64& valueBegin)
{
    const int codeLine = m_line;
    const qint64 codeBegin = m_pos;
    qint64 begin = 0, codeEnd = 0;
    readLine(begin, codeEnd, valueBegin);
    const auto parsed = parseInteger(QByteArrayView(m_data + codeBegin, codeEnd - codeBegin));
    if (!parsed)
        return fail(codeLine, QStringLiteral("group code expected"));
    code = *parsed;
    return true;
}

bool TagReader::fail(int line, const QString& message)
{
    m_error = ReadError{line, message};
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
