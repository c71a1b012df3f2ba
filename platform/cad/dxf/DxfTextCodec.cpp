#include "platform/cad/dxf/DxfTextCodec.h"

#include "platform/cad/dxf/DxfTagReader.h"
#include "platform/cad/dxf/DxfTextForm.h"

#include <algorithm>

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
      m_decoder(converterName ? converterName : "UTF-8", QStringConverter::Flag::Stateless),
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
    if (m_utf8)
        return QString::fromUtf8(bytes);
    return m_decoder.decode(bytes);
}

QString TextCodec::decode(QByteArrayView bytes) const
{
    return escapeAbove0xFF(caretDecode(bytesToFileForm(bytes)));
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

void appendUtf8(QByteArray& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

} // namespace

// The same result as toBytes(toFileForm(boundary)) for a UTF-8 drawing:
// escapes above 0xFF become their characters (surrogates only in pairs),
// control characters and carets take the caret form, a lone surrogate
// becomes "?" as QString::toUtf8 writes it.
void TextCodec::encodeInto(QByteArray& out, QStringView boundary) const
{
    if (!m_utf8) {
        out += encode(boundary.toString());
        return;
    }
    const qsizetype needed = out.size() + boundary.size() * 3;
    if (out.capacity() < needed)
        out.reserve(std::max(needed, 2 * out.capacity())); // grow geometrically
    const qsizetype n = boundary.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = boundary[i].unicode();
        if (c == u'\\') {
            const int unit = escapeValueAt(boundary, i);
            if (unit > 0xFF && !QChar::isSurrogate(char32_t(unit))) {
                appendUtf8(out, char32_t(unit));
                i += 6;
                continue;
            }
            if (QChar::isHighSurrogate(char32_t(unit))) {
                const int low = escapeValueAt(boundary, i + 7);
                if (low >= 0 && QChar::isLowSurrogate(char32_t(low))) {
                    appendUtf8(out, QChar::surrogateToUcs4(char16_t(unit), char16_t(low)));
                    i += 13;
                    continue;
                }
            }
            out += '\\';
        } else if (c < 0x20) {
            out += '^';
            out += char(c + 64);
        } else if (c == u'^') {
            out += "^ ";
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && boundary[i + 1].isLowSurrogate()) {
            appendUtf8(out, QChar::surrogateToUcs4(c, boundary[i + 1].unicode()));
            ++i;
        } else if (QChar::isSurrogate(c)) {
            out += '?';
        } else {
            appendUtf8(out, c);
        }
    }
}

QByteArray TextCodec::toBytes(QStringView fileForm) const
{
    if (m_utf8)
        return fileForm.toUtf8();
    return m_encoder.encode(fileForm);
}

} // namespace kalvento::cad::dxf
