/*
 * Holds a settings file as a list of lines, each with its raw bytes, its line end and what
 * classify made of it, so that toBytes gives untouched lines back byte for byte. fromBytes settles
 * the encoding before it classifies, since names are decoded with it. value and setValue go
 * through findSection and findKey, whose results are indexes into m_lines and hold until a line is
 * inserted. New text passes through encode, which may turn the whole document from Windows-1252
 * into UTF-8.
 */
#include "platform/profile/ProfileDocument.h"

#include "platform/profile/Windows1252.h"

#include <QStringDecoder>

#include <algorithm>

namespace kalvento::profile {

namespace {

constexpr QByteArrayView Utf8ByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

// Windows drops spaces and tabs around names and values; other white space
// (a no-break space, for instance) belongs to the text.
QStringView trimBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

bool isValidUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString ignored = decoder(bytes);
    return !decoder.hasError();
}

bool isUtf16(QByteArrayView bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

bool hasLineBreakOrNul(QStringView text)
{
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(0));
}

} // namespace

ProfileDocument ProfileDocument::fromBytes(const QByteArray& bytes)
{
    ProfileDocument document;
    QByteArrayView rest(bytes);
    // The mark is set aside and put back by toBytes; left in the first line, it would hide a "["
    // there from classify.
    if (rest.startsWith(Utf8ByteOrderMark)) {
        document.m_byteOrderMark = Utf8ByteOrderMark.toByteArray();
        rest = rest.sliced(Utf8ByteOrderMark.size());
    } else {
        document.m_utf16 = isUtf16(rest);
        // A lone byte E9 before a line break, for instance, is not valid UTF-8. Plain ASCII passes
        // the check, so an accented letter added to such a file is written as UTF-8.
        if (!isValidUtf8(rest))
            document.m_encoding = TextEncoding::Windows1252;
    }

    while (!rest.isEmpty()) {
        const auto* breakAt =
            std::find_if(rest.begin(), rest.end(), [](char c) { return c == '\n' || c == '\r'; });
        const qsizetype length = breakAt - rest.begin();
        qsizetype endingLength = 0;
        // "\r\n" is one line end, a lone "\r" or "\n" is one too, and a last line without a break
        // gets an empty ending.
        if (length < rest.size())
            endingLength = rest.sliced(length).startsWith("\r\n") ? 2 : 1;
        Line line;
        line.text = rest.first(length).toByteArray();
        line.ending = rest.sliced(length, endingLength).toByteArray();
        document.classify(line);
        document.m_lines.push_back(std::move(line));
        rest = rest.sliced(length + endingLength);
    }
    return document;
}

QByteArray ProfileDocument::toBytes() const
{
    QByteArray bytes = m_byteOrderMark;
    for (const Line& line : m_lines)
        bytes += line.text + line.ending;
    return bytes;
}

std::optional<QString> ProfileDocument::value(QStringView section, QStringView key) const
{
    const auto sectionLine = findSection(section);
    if (!sectionLine)
        return std::nullopt;
    const auto keyLine = findKey(*sectionLine, key);
    if (!keyLine)
        return std::nullopt;
    // valueAt counts bytes of the raw line, not characters, so the cut comes before the decoding.
    const Line& line = m_lines[*keyLine];
    return trimBlanks(decode(QByteArrayView(line.text).sliced(line.valueAt))).toString();
}

bool ProfileDocument::isWritable(QStringView section, QStringView key, QStringView value)
{
    const QStringView sectionName = trimBlanks(section);
    const QStringView keyName = trimBlanks(key);
    if (sectionName.isEmpty() || keyName.isEmpty())
        return false;
    if (hasLineBreakOrNul(section) || hasLineBreakOrNul(key) || hasLineBreakOrNul(value))
        return false;
    // Such a key would not be found again: "a=b" with the value "c" gives the line "a=b=c", which
    // classify reads as key "a". A value may hold "=" freely.
    return !keyName.contains(u'=') && !keyName.startsWith(u';') && !keyName.startsWith(u'[');
}

bool ProfileDocument::setValue(QStringView section, QStringView key, QStringView value)
{
    if (m_utf16 || !isWritable(section, key, value))
        return false;
    const QStringView sectionName = trimBlanks(section);
    const QStringView keyName = trimBlanks(key);

    const auto sectionLine = findSection(sectionName);
    if (!sectionLine) {
        // Stored before the key line is encoded: should that step convert the document to UTF-8,
        // this line is converted with the rest.
        appendLine(encode(QString(u'[' + sectionName + u']')));
        appendLine(encode(QString(keyName + u'=' + value)));
        return true;
    }
    if (const auto keyLine = findKey(*sectionLine, keyName)) {
        // Must come before the line is used: a conversion moves valueAt. For "é=1" it is 2 in
        // Windows-1252 and 3 in UTF-8.
        const QByteArray encoded = encode(value); // may re-encode every line first
        Line& line = m_lines[*keyLine];
        // Everything up to the "=" stays, but blanks after it go with the old value: "Size = 3"
        // set to 5 becomes "Size =5".
        line.text = line.text.left(line.valueAt) + encoded;
        return true;
    }
    // The new key follows the section's last key, or its heading when it has none, so blank lines
    // and comments that close the section stay behind it.
    std::size_t lastOfSection = *sectionLine;
    for (std::size_t i = *sectionLine + 1; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == LineKind::Section)
            break;
        if (m_lines[i].kind == LineKind::Key)
            lastOfSection = i;
    }
    insertLine(lastOfSection + 1, encode(QString(keyName + u'=' + value)));
    return true;
}

void ProfileDocument::classify(Line& line) const
{
    const QString decoded = decode(line.text);
    const QStringView text = trimBlanks(decoded);
    line.kind = LineKind::Other;
    line.name.clear();
    if (text.startsWith(u';'))
        return;
    if (text.startsWith(u'[')) {
        // The last "]" closes the name, so "[a]b] x" names the section "a]b". Without any "]" the
        // line goes on to the key test, and "[a=1" is a key.
        const qsizetype close = text.lastIndexOf(u']');
        if (close > 0) {
            line.kind = LineKind::Section;
            line.name = trimBlanks(text.sliced(1, close - 1)).toString();
            return;
        }
    }
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0)
        return;
    line.kind = LineKind::Key;
    line.name = trimBlanks(text.first(equals)).toString();
    // "=" is one byte in both encodings and never part of a longer UTF-8
    // sequence, so its first byte is the first "=" of the text.
    line.valueAt = line.text.indexOf('=') + 1;
}

QString ProfileDocument::decode(QByteArrayView bytes) const
{
    return m_encoding == TextEncoding::Utf8 ? QString::fromUtf8(bytes) : decodeWindows1252(bytes);
}

// Text that Windows-1252 cannot hold, such as a Greek letter, converts all lines first; byte
// offsets taken before the call may then be wrong.
QByteArray ProfileDocument::encode(QStringView text)
{
    if (m_encoding == TextEncoding::Windows1252) {
        if (auto bytes = encodeWindows1252(text))
            return *bytes;
        convertToUtf8();
    }
    return text.toUtf8();
}

void ProfileDocument::convertToUtf8()
{
    for (Line& line : m_lines)
        line.text = decodeWindows1252(line.text).toUtf8();
    // Switched between the two loops: classify decodes by m_encoding, so it must see UTF-8 once
    // the lines hold it, and it then renews each valueAt.
    m_encoding = TextEncoding::Utf8;
    for (Line& line : m_lines)
        classify(line);
}

// The first match wins: keys under a later section of the same name are not found.
std::optional<std::size_t> ProfileDocument::findSection(QStringView section) const
{
    const QStringView name = trimBlanks(section);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.kind == LineKind::Section && line.name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> ProfileDocument::findKey(std::size_t sectionLine, QStringView key) const
{
    const QStringView name = trimBlanks(key);
    for (std::size_t i = sectionLine + 1; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        // A key of the same name in the next section must not answer for this one.
        if (line.kind == LineKind::Section)
            break;
        if (line.kind == LineKind::Key && line.name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return std::nullopt;
}

// The new line takes the line end of the line before it, so a file without
// a final line break keeps that shape.
void ProfileDocument::insertLine(std::size_t position, QByteArray text)
{
    Line line;
    line.text = std::move(text);
    // Needs a position of at least 1. The reference is used up before the insert below, which may
    // move the lines in memory.
    Line& previous = m_lines[position - 1];
    if (previous.ending.isEmpty())
        previous.ending = defaultEnding();
    else
        line.ending = previous.ending;
    classify(line);
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(position), std::move(line));
}

void ProfileDocument::appendLine(QByteArray text)
{
    // With no line before it to take a line end from, the first line gets the default one.
    if (m_lines.empty()) {
        Line line;
        line.text = std::move(text);
        line.ending = defaultEnding();
        classify(line);
        m_lines.push_back(std::move(line));
        return;
    }
    insertLine(m_lines.size(), std::move(text));
}

// The file's own line end (the first one it uses); "\n" for a new file.
QByteArray ProfileDocument::defaultEnding() const
{
    for (const Line& line : m_lines) {
        if (!line.ending.isEmpty())
            return line.ending;
    }
    return QByteArrayLiteral("\n");
}

} // namespace kalvento::profile
