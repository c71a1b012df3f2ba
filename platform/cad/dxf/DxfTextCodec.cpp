#include "platform/cad/dxf/DxfTextCodec.h"

#include "platform/cad/dxf/DxfTagReader.h"
#include "platform/cad/dxf/DxfTextForm.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kalvento::cad::dxf {

namespace {

constexpr int FirstUtf8Version = 1021; // R2007

bool isUtf8CodePage(const QByteArray& upper)
{
    return upper == "UTF8" || upper == "UTF-8" || upper == "ANSI_65001";
}

// Converter names to try for a $DWGCODEPAGE value such as "ANSI_1252" or
// "DOS850": the Windows name first, then the generic code-page names.
QList<QByteArray> converterNames(const QByteArray& upper)
{
    qsizetype digits = upper.size();
    while (digits > 0 && upper[digits - 1] >= '0' && upper[digits - 1] <= '9')
        --digits;
    const QByteArray number = upper.mid(digits);
    if (number.isEmpty())
        return {upper};
    if (upper.startsWith("DOS") || upper.startsWith("IBM"))
        return {"IBM" + number, "cp" + number};
    if (number == "932")
        return {"windows-31j", "cp932"};
    return {"windows-" + number, "cp" + number};
}

} // namespace

int acadVersionNumber(QByteArrayView acadVer)
{
    const QByteArrayView text = trimmed(acadVer);
    if (text.size() != 6 || !text.startsWith("AC"))
        return 0;
    return parseInteger(text.sliced(2)).value_or(0);
}

TextCodec::TextCodec(const char* converterName)
    : m_utf8(converterName == nullptr),
      // A value may begin with U+FEFF: it is text, not a byte-order mark.
      m_decoder(converterName ? converterName : "UTF-8",
                QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom),
      m_encoder(converterName ? converterName : "UTF-8", QStringConverter::Flag::Stateless)
{
}

std::unique_ptr<TextCodec> TextCodec::utf8()
{
    return std::unique_ptr<TextCodec>(new TextCodec(nullptr));
}

std::unique_ptr<TextCodec> TextCodec::forDrawing(int acadVersion, QByteArrayView dwgCodePage)
{
    const QByteArray upper = trimmed(dwgCodePage).toByteArray().toUpper();
    if (acadVersion >= FirstUtf8Version || isUtf8CodePage(upper))
        return utf8();
    const QList<QByteArray> names =
        upper.isEmpty() ? QList<QByteArray>{"windows-1252"} : converterNames(upper);
    for (const QByteArray& name : names) {
        // The converters are built in place: a moved ICU converter no longer
        // reports characters it cannot encode.
        std::unique_ptr<TextCodec> codec(new TextCodec(name.constData()));
        if (codec->m_decoder.isValid() && codec->m_encoder.isValid())
            return codec;
    }
    return nullptr;
}

QString TextCodec::name() const
{
    return m_utf8 ? QStringLiteral("UTF-8") : QString::fromLatin1(m_encoder.name());
}

QString TextCodec::bytesToFileForm(QByteArrayView bytes) const
{
    return m_decoder.decode(bytes);
}

namespace {

// What decoding a value needs to know first: the code units its longest
// outcome can take (a lead byte of 0xC4 or more becomes one escape of 7
// units, one of 0xF0 or more two of them), and whether every byte stands
// for itself (ASCII other than the caret and the backslash).
struct Survey {
    qsizetype room = 0;
    bool plain = true;
};

#if defined(__SSE2__)
// The bytes among 16 that do not stand for themselves, one bit each.
unsigned specialBytes(__m128i bytes)
{
    const __m128i caret = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('^'));
    const __m128i backslash = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'));
    // The top bit of a byte above 0x7F marks it by itself.
    return unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(caret, backslash), bytes)));
}

// The code units among the 8 that a UTF-8 value does not hold as they are
// (below 0x20 or above 0x7F, a caret, a backslash): two bits each.
unsigned specialUnits(__m128i units)
{
    const __m128i above = _mm_subs_epu16(units, _mm_set1_epi16(0x7F));
    const __m128i below = _mm_subs_epu16(_mm_set1_epi16(0x20), units);
    const __m128i inRange = _mm_cmpeq_epi16(_mm_or_si128(above, below), _mm_setzero_si128());
    const __m128i caret = _mm_cmpeq_epi16(units, _mm_set1_epi16('^'));
    const __m128i backslash = _mm_cmpeq_epi16(units, _mm_set1_epi16('\\'));
    const __m128i plain = _mm_andnot_si128(_mm_or_si128(caret, backslash), inRange);
    return ~unsigned(_mm_movemask_epi8(plain)) & 0xFFFFu;
}

// How many of the 16 bytes are `least` or more. Counted with SSE2 alone: a
// population count instruction is not in every x86-64 processor, and the
// library's stand-in for it is slow.
qsizetype countFrom(__m128i bytes, unsigned char least)
{
    const __m128i floor = _mm_set1_epi8(char(least));
    const __m128i ones =
        _mm_and_si128(_mm_cmpeq_epi8(_mm_max_epu8(bytes, floor), bytes), _mm_set1_epi8(1));
    const __m128i sums = _mm_sad_epu8(ones, _mm_setzero_si128());
    return _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
}
#endif

Survey survey(const unsigned char* p, const unsigned char* const end)
{
    const qsizetype size = end - p;
    qsizetype wide = 0;  // from 0xC4
    qsizetype wider = 0; // from 0xF0
    unsigned special = 0;
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        special |= specialBytes(bytes);
        wide += countFrom(bytes, 0xC4);
        wider += countFrom(bytes, 0xF0);
    }
#endif
    for (; p < end; ++p) {
        special |= unsigned(*p >= 0x80 || *p == '^' || *p == '\\');
        wide += *p >= 0xC4;
        wider += *p >= 0xF0;
    }
    return {size + 6 * wide + 4 * wider, special == 0};
}

int hexDigit(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c |= 0x20;
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The code unit of a "\U+XXXX" escape (either case) at `p`, or -1.
int escapeAt(const unsigned char* p, const unsigned char* end)
{
    if (end - p < 7 || p[0] != '\\' || (p[1] | 0x20) != 'u' || p[2] != '+')
        return -1;
    int value = 0;
    for (int i = 3; i < 7; ++i) {
        const int digit = hexDigit(p[i]);
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

// The code point of the well-formed UTF-8 sequence of 2 to 4 bytes at `p`
// (before `end`) and its length, or 0 for anything the UTF-8 decoder would
// replace.
char32_t decodeSequence(const unsigned char* p, const unsigned char* end, int& length)
{
    const unsigned char lead = p[0];
    char32_t c = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (end - p < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (p[i] & 0x3F);
    }
    if (c < least || c > 0x10FFFF || QChar::isSurrogate(c))
        return 0;
    return c;
}

} // namespace

// decode() for a UTF-8 drawing in one pass: texts are read by the hundred
// thousand. Declines (false) any byte sequence that is not well-formed, so
// that the general path decides what becomes of it.
bool TextCodec::decodeUtf8Directly(QByteArrayView bytes, QString& text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    const Survey found = survey(p, end);
    if (found.plain) {
        text = QString::fromLatin1(bytes);
        return true;
    }
    text = QString(found.room, Qt::Uninitialized);
    QChar* const start = text.data();
    QChar* o = start;
    while (p < end) {
#if defined(__SSE2__)
        // Bytes that stand for themselves, 16 at a time. All 16 are widened
        // whatever follows the run: no byte takes less room than one unit,
        // so while 16 bytes are left there is room for 16 units.
        if (end - p >= 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const unsigned special = specialBytes(block);
            const int run = special == 0 ? 16 : std::countr_zero(special);
            if (run > 0) {
                const __m128i zero = _mm_setzero_si128();
                _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_unpacklo_epi8(block, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 8), _mm_unpackhi_epi8(block, zero));
                o += run;
                p += run;
                continue;
            }
        }
#endif
        const unsigned char b = *p;
        if (b < 0x80) {
            if (b == '^' && end - p > 1) {
                const unsigned char next = p[1];
                if (next == ' ' || (next >= '@' && next <= '_')) {
                    *o++ = QChar(next == ' ' ? u'^' : char16_t(next - 64));
                    p += 2;
                    continue;
                }
            }
            if (b == '\\') {
                const int unit = escapeAt(p, end);
                if (unit >= 0) {
                    if (unit <= 0xFF)
                        *o++ = QChar(char16_t(unit));
                    else
                        o = writeEscape(o, char16_t(unit));
                    p += 7;
                    continue;
                }
            }
            *o++ = QChar(char16_t(b));
            ++p;
            continue;
        }
        int length = 0;
        const char32_t c = decodeSequence(p, end, length);
        if (c == 0)
            return false;
        p += length;
        if (c <= 0xFF) {
            *o++ = QChar(char16_t(c));
        } else if (c < 0x10000) {
            o = writeEscape(o, char16_t(c));
        } else {
            o = writeEscape(o, QChar::highSurrogate(c));
            o = writeEscape(o, QChar::lowSurrogate(c));
        }
    }
    text.truncate(o - start);
    return true;
}

QString TextCodec::decode(QByteArrayView bytes) const
{
    if (m_utf8) {
        QString text;
        if (decodeUtf8Directly(bytes, text))
            return text;
    }
    return boundaryForm(caretDecode(bytesToFileForm(bytes)));
}

// Whether the code page holds every character of `text`. The converter's
// error flag is not relied on: it stays set after the first failure, and a
// "best fit" (A for A-macron) is no failure to it.
bool TextCodec::encodesExactly(QStringView text) const
{
    const QByteArray bytes = m_encoder.encode(text);
    const QString decoded = m_decoder.decode(bytes);
    return QStringView(decoded) == text;
}

QString TextCodec::toFileForm(const QString& boundary) const
{
    const QString careted = caretEncode(unescapeAbove0xFF(boundary));
    if (m_utf8 || encodesExactly(careted))
        return careted;
    // Some character is missing from the code page: escape those one by one.
    QString out;
    out.reserve(careted.size());
    for (qsizetype i = 0; i < careted.size(); ++i) {
        const bool pair = careted[i].isHighSurrogate() && i + 1 < careted.size() &&
                          careted[i + 1].isLowSurrogate();
        const QStringView character = QStringView(careted).sliced(i, pair ? 2 : 1);
        if (!character.first().isSurrogate() && encodesExactly(character)) {
            out += character;
        } else {
            for (QChar unit : character)
                appendEscape(out, unit.unicode());
        }
        i += character.size() - 1;
    }
    return out;
}

namespace {

char* writeUtf8(char* o, char32_t c)
{
    if (c < 0x80) {
        *o++ = char(c);
    } else if (c < 0x800) {
        *o++ = char(0xC0 | (c >> 6));
        *o++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *o++ = char(0xE0 | (c >> 12));
        *o++ = char(0x80 | ((c >> 6) & 0x3F));
        *o++ = char(0x80 | (c & 0x3F));
    } else {
        *o++ = char(0xF0 | (c >> 18));
        *o++ = char(0x80 | ((c >> 12) & 0x3F));
        *o++ = char(0x80 | ((c >> 6) & 0x3F));
        *o++ = char(0x80 | (c & 0x3F));
    }
    return o;
}

} // namespace

// The same result as toBytes(toFileForm(boundary)) for a UTF-8 drawing:
// escapes above 0xFF become their characters (surrogates only in pairs),
// control characters and carets take the caret form, a lone surrogate
// becomes "?" as QString::toUtf8 writes it.
void TextCodec::encodeInto(memory::BulkBytes& out, QStringView boundary) const
{
    if (!m_utf8) {
        memory::appendTo(out, encode(boundary.toString()));
        return;
    }
    // No code unit takes more than 3 bytes (a pair takes 4, an escape of 7
    // units at most 4), so the bytes are written straight into room made
    // beforehand.
    const size_t start = out.size();
    const size_t needed = start + size_t(boundary.size()) * 3;
    if (out.capacity() < needed)
        out.reserve(std::max(needed, 2 * out.capacity())); // grow geometrically
    out.resize(needed); // left uninitialized: written below
    char* const begin = out.data();
    char* o = begin + start;
    const qsizetype n = boundary.size();
    for (qsizetype i = 0; i < n; ++i) {
#if defined(__SSE2__)
        // Units that stand for themselves, 8 at a time. All 8 are written
        // whatever follows the run: there is room for 3 bytes a unit.
        if (n - i >= 8) {
            const __m128i units =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(boundary.utf16() + i));
            const unsigned special = specialUnits(units);
            const int run = special == 0 ? 8 : std::countr_zero(special) / 2;
            if (run > 0) {
                _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_packus_epi16(units, units));
                o += run;
                i += run - 1;
                continue;
            }
        }
#endif
        const char16_t c = boundary[i].unicode();
        if (c >= 0x20 && c < 0x80 && c != u'\\' && c != u'^') {
            *o++ = char(c);
        } else if (c == u'\\') {
            const int unit = escapeValueAt(boundary, i);
            if (unit > 0xFF && !QChar::isSurrogate(char32_t(unit))) {
                o = writeUtf8(o, char32_t(unit));
                i += 6;
                continue;
            }
            if (QChar::isHighSurrogate(char32_t(unit))) {
                const int low = escapeValueAt(boundary, i + 7);
                if (low >= 0 && QChar::isLowSurrogate(char32_t(low))) {
                    o = writeUtf8(o, QChar::surrogateToUcs4(char16_t(unit), char16_t(low)));
                    i += 13;
                    continue;
                }
            }
            *o++ = '\\';
        } else if (c < 0x20) {
            *o++ = '^';
            *o++ = char(c + 64);
        } else if (c == u'^') {
            *o++ = '^';
            *o++ = ' ';
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && boundary[i + 1].isLowSurrogate()) {
            o = writeUtf8(o, QChar::surrogateToUcs4(c, boundary[i + 1].unicode()));
            ++i;
        } else if (QChar::isSurrogate(c)) {
            *o++ = '?';
        } else {
            o = writeUtf8(o, c);
        }
    }
    out.resize(size_t(o - begin));
}

QByteArray TextCodec::toBytes(QStringView fileForm) const
{
    if (m_utf8)
        return fileForm.toUtf8();
    return m_encoder.encode(fileForm);
}

} // namespace kalvento::cad::dxf
