#include "platform/cad/dxf/DxfTextForm.h"

namespace kalvento::cad::dxf {

namespace {

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The code unit of a "\U+XXXX" escape at `pos`, or -1.
int escapeAt(QStringView text, qsizetype pos)
{
    if (pos + 7 > text.size() || text[pos] != u'\\' ||
        (text[pos + 1] != u'U' && text[pos + 1] != u'u') || text[pos + 2] != u'+')
        return -1;
    int value = 0;
    for (qsizetype i = pos + 3; i < pos + 7; ++i) {
        const int digit = hexValue(text[i]);
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

bool isMbcsEscapeAt(QStringView text, qsizetype pos)
{
    if (pos + 8 > text.size() || text[pos] != u'\\' ||
        (text[pos + 1] != u'M' && text[pos + 1] != u'm') || text[pos + 2] != u'+' ||
        text[pos + 3] < u'1' || text[pos + 3] > u'5')
        return false;
    for (qsizetype i = pos + 4; i < pos + 8; ++i)
        if (hexValue(text[i]) < 0)
            return false;
    return true;
}

// Length of the unit that starts at `pos` and must not be split.
qsizetype unitLength(QStringView text, qsizetype pos)
{
    if (escapeAt(text, pos) >= 0)
        return 7;
    if (isMbcsEscapeAt(text, pos))
        return 8;
    if (text[pos] == u'^' && pos + 1 < text.size())
        return 2;
    if (text[pos].isHighSurrogate() && pos + 1 < text.size() && text[pos + 1].isLowSurrogate())
        return 2;
    return 1;
}

} // namespace

void appendEscape(QString& out, char16_t unit)
{
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    out += u"\\U+";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += QChar(digits[(unit >> shift) & 0xF]);
}

QString escapeAbove0xFF(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() > 0xFF)
            appendEscape(out, c.unicode());
        else
            out += c;
    }
    return out;
}

QString unescapeAbove0xFF(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const int unit = escapeAt(text, i);
        if (unit > 0xFF) {
            const QChar c(static_cast<char16_t>(unit));
            if (!c.isSurrogate()) {
                out += c;
                i += 7;
                continue;
            }
            const int low = c.isHighSurrogate() ? escapeAt(text, i + 7) : -1;
            if (low >= 0 && QChar(static_cast<char16_t>(low)).isLowSurrogate()) {
                out += c;
                out += QChar(static_cast<char16_t>(low));
                i += 14;
                continue;
            }
        }
        out += text[i];
        ++i;
    }
    return out;
}

QString caretDecode(QStringView text)
{
    if (!text.contains(u'^'))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'^' && i + 1 < text.size()) {
            const char16_t next = text[i + 1].unicode();
            if (next == u' ') {
                out += u'^';
                ++i;
                continue;
            }
            if (next >= u'@' && next <= u'_') {
                out += QChar(static_cast<char16_t>(next - 64));
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

QString caretEncode(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() < 0x20) {
            out += u'^';
            out += QChar(static_cast<char16_t>(c.unicode() + 64));
        } else if (c == u'^') {
            out += QStringLiteral("^ ");
        } else {
            out += c;
        }
    }
    return out;
}

QStringList chunkMText(const QString& fileForm, int limit)
{
    Q_ASSERT(limit >= 8); // the longest unit that is never split
    QStringList chunks;
    QStringView rest(fileForm);
    while (true) {
        qsizetype pos = 0;
        int characters = 0;
        while (pos < rest.size()) {
            const qsizetype length = unitLength(rest, pos);
            const int counted = rest[pos].isHighSurrogate() ? 1 : int(length);
            if (characters + counted > limit)
                break;
            characters += counted;
            pos += length;
        }
        chunks << rest.first(pos).toString();
        if (pos >= rest.size())
            break;
        rest = rest.sliced(pos);
    }
    return chunks;
}

} // namespace kalvento::cad::dxf
