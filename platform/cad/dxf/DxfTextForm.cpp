/*
 * Rewrites text values between the form stored in a drawing and the boundary form, and splits long
 * ones into chunks. Reading undoes carets before boundaryForm() settles the escapes; writing
 * resolves escapes above 0xFF before adding carets. Conversions return their input unchanged when
 * it holds nothing to convert, and otherwise fill a buffer sized for the worst case.
 */
#include "platform/cad/dxf/DxfTextForm.h"

#include <algorithm>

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
    // The length test comes first, so a position at or past the end yields -1 without reading the
    // text; unescapeAbove0xFF() relies on this when it looks for a second escape.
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
    // Eight units in all: backslash, M, plus, a digit from 1 to 5 and four hex digits.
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
    const QChar c = text[pos];
    if (c != u'\\' && c != u'^' && !c.isHighSurrogate())
        return 1;
    if (escapeAt(text, pos) >= 0)
        return 7;
    if (isMbcsEscapeAt(text, pos))
        return 8;
    // A caret keeps the unit after it even when caretDecode() would leave the two as they are.
    if (text[pos] == u'^' && pos + 1 < text.size())
        return 2;
    if (text[pos].isHighSurrogate() && pos + 1 < text.size() && text[pos + 1].isLowSurrogate())
        return 2;
    return 1;
}

} // namespace

int escapeValueAt(QStringView text, qsizetype pos)
{
    return escapeAt(text, pos);
}

// Writes exactly seven units and returns the position after them; the caller must have made the
// room. For 0x4E2D the shifts 12, 8, 4 and 0 pick 4, E, 2 and D.
QChar* writeEscape(QChar* o, char16_t unit)
{
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    *o++ = u'\\';
    *o++ = u'U';
    *o++ = u'+';
    for (int shift = 12; shift >= 0; shift -= 4)
        *o++ = QChar(digits[(unit >> shift) & 0xF]);
    return o;
}

void appendEscape(QString& out, char16_t unit)
{
    const qsizetype size = out.size();
    out.resize(size + 7);
    writeEscape(out.data() + size, unit);
}

// The slow paths write into a buffer sized in advance: these run for every
// text of a drawing.

QString boundaryForm(QString text)
{
    // Each unit above 0xFF grows from one unit to seven, hence six extra units of room for each.
    const qsizetype wide =
        std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0xFF; });
    if (wide == 0 && !text.contains(u'\\'))
        return text;
    // An escape of the file becomes at most as long as it was.
    QString out(text.size() + 6 * wide, Qt::Uninitialized);
    QChar* const start = out.data();
    QChar* o = start;
    const QStringView in(text);
    for (qsizetype i = 0; i < in.size(); ++i) {
        char16_t u = in[i].unicode();
        if (u == u'\\') {
            const int unit = escapeAt(in, i);
            if (unit >= 0) {
                u = char16_t(unit);
                // The loop's own increment takes the seventh unit.
                i += 6;
            }
        }
        if (u <= 0xFF) {
            *o++ = QChar(u);
            continue;
        }
        o = writeEscape(o, u);
    }
    out.truncate(o - start);
    return out;
}

QString unescapeAbove0xFF(QString text)
{
    if (!text.contains(u'\\'))
        return text;
    const QStringView in(text);
    QString out(text.size(), Qt::Uninitialized);
    QChar* const start = out.data();
    QChar* o = start;
    for (qsizetype i = 0; i < in.size();) {
        const int unit = in[i] == u'\\' ? escapeAt(in, i) : -1;
        // Escapes up to 0xFF are left as literal text.
        if (unit > 0xFF) {
            const QChar c(static_cast<char16_t>(unit));
            if (!c.isSurrogate()) {
                *o++ = c;
                i += 7;
                continue;
            }
            // A surrogate is replaced only as half of a pair: \U+D83D\U+DE00 becomes the two units
            // of U+1F600. A lone one stays an escape, so no unpaired surrogate is produced from
            // it.
            const int low = c.isHighSurrogate() ? escapeAt(in, i + 7) : -1;
            if (low >= 0 && QChar(static_cast<char16_t>(low)).isLowSurrogate()) {
                *o++ = c;
                *o++ = QChar(static_cast<char16_t>(low));
                i += 14;
                continue;
            }
        }
        *o++ = in[i++];
    }
    out.truncate(o - start);
    return out;
}

// A caret and a character from @ to _ become the control character 64 below, so ^J gives 10, a
// line feed; a caret and a space become a caret. Any other caret, including one at the end, is
// kept.
QString caretDecode(QString text)
{
    if (!text.contains(u'^'))
        return text;
    const QStringView in(text);
    QString out(text.size(), Qt::Uninitialized);
    QChar* const start = out.data();
    QChar* o = start;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == u'^' && i + 1 < in.size()) {
            const char16_t next = in[i + 1].unicode();
            if (next == u' ') {
                *o++ = u'^';
                ++i;
                continue;
            }
            if (next >= u'@' && next <= u'_') {
                *o++ = QChar(static_cast<char16_t>(next - 64));
                ++i;
                continue;
            }
        }
        *o++ = in[i];
    }
    out.truncate(o - start);
    return out;
}

QString caretEncode(QString text)
{
    const qsizetype special = std::count_if(
        text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20 || c == u'^'; });
    if (special == 0)
        return text;
    // Each special character adds exactly one unit, so the buffer is filled completely and needs
    // no truncation. A tab, 9, becomes ^ and 73, which is I.
    QString out(text.size() + special, Qt::Uninitialized);
    QChar* o = out.data();
    for (QChar c : std::as_const(text)) {
        if (c.unicode() < 0x20) {
            *o++ = u'^';
            *o++ = QChar(static_cast<char16_t>(c.unicode() + 64));
        } else if (c == u'^') {
            *o++ = u'^';
            *o++ = u' ';
        } else {
            *o++ = c;
        }
    }
    return out;
}

QString mtextLineBreaks(QString text)
{
    if (!text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    // The pair must go first, or a single CR LF break would turn into two \P codes.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\\P"));
    text.replace(u'\n', QStringLiteral("\\P"));
    text.replace(u'\r', QStringLiteral("\\P"));
    return text;
}

QStringList chunkMText(const QString& fileForm, int limit)
{
    // With a smaller limit, an eight-unit escape would never fit, pos would stay 0 and the loop
    // would add empty chunks without end.
    Q_ASSERT(limit >= 8); // the longest unit that is never split
    if (fileForm.size() <= limit)
        return {fileForm};
    QStringList chunks;
    QStringView rest(fileForm);
    while (true) {
        qsizetype pos = 0;
        int characters = 0;
        while (pos < rest.size()) {
            const qsizetype length = unitLength(rest, pos);
            // A surrogate pair counts as one character, so a chunk can hold more code units than
            // limit.
            const int counted = rest[pos].isHighSurrogate() ? 1 : int(length);
            // A unit that does not fit moves whole to the next chunk: with a limit of 250 and 249
            // characters taken, a seven-unit escape starts the next one.
            if (characters + counted > limit)
                break;
            characters += counted;
            pos += length;
        }
        chunks << rest.first(pos).toString();
        // Leaving here, after the chunk is added, avoids an empty chunk at the end.
        if (pos >= rest.size())
            break;
        rest = rest.sliced(pos);
    }
    return chunks;
}

} // namespace kalvento::cad::dxf
