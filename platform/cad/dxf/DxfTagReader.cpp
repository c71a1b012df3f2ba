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

bool TagReader::next(Tag& tag)
{
    if (m_error)
        return false;
    qint64 codeBegin = 0, codeEnd = 0, valueBegin = 0;
    const int codeLine = m_line;
    if (!readLine(codeBegin, codeEnd, valueBegin))
        return false;
    const auto code = parseInteger(QByteArrayView(m_data + codeBegin, codeEnd - codeBegin));
    if (!code || *code < -32768 || *code > 32767)
        return fail(codeLine, QStringLiteral("group code expected"));
    qint64 vBegin = 0, vEnd = 0, vNext = 0;
    if (!readLine(vBegin, vEnd, vNext))
        return fail(codeLine, QStringLiteral("group code %1 has no value line").arg(*code));
    tag.code = *code;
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
    text = trimmed(text);
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        ++i;
    }
    if (i == text.size() || text.size() - i > 9)
        return std::nullopt;
    int value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

} // namespace kalvento::cad::dxf
