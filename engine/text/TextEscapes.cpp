#include "engine/text/TextEscapes.h"

namespace kalvento {

namespace {

constexpr char16_t HexDigits[] = u"0123456789ABCDEF";

// The value of an upper-case hex digit, or -1.
int hexDigit(char16_t unit)
{
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0';
    if (unit >= u'A' && unit <= u'F')
        return unit - u'A' + 10;
    return -1;
}

// Position of the first "\U+" or "\u+" from `from`, or -1.
qsizetype findEscape(const QString& text, qsizetype from)
{
    for (qsizetype p = from; p + 2 < text.size(); ++p) {
        if (text[p] == u'\\' && (text[p + 1] == u'U' || text[p + 1] == u'u') && text[p + 2] == u'+')
            return p;
    }
    return -1;
}

} // namespace

QString EncodeUnicode(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit <= 0xFF) {
            result += c;
            continue;
        }
        const QChar escape[] = {u'\\',
                                u'U',
                                u'+',
                                HexDigits[(unit >> 12) & 0xF],
                                HexDigits[(unit >> 8) & 0xF],
                                HexDigits[(unit >> 4) & 0xF],
                                HexDigits[unit & 0xF]};
        result.append(escape, 7);
    }
    return result;
}

QString DecodeUnicode(const QString& text)
{
    constexpr qsizetype EscapeLength = 7;
    QString result = text;
    for (qsizetype p = findEscape(result, 0); p >= 0;) {
        // Seven code units, even when fewer of them are hex digits; every
        // exact occurrence of them stands for the same character.
        const QString escape = result.mid(p, EscapeLength);
        const auto unit = char16_t(HexToLong(escape.mid(3)));
        result.replace(escape, QString(QChar(unit)), Qt::CaseSensitive);
        // The new character may complete an escape that begins up to two
        // units before it; nothing earlier can have changed.
        p = findEscape(result, std::max<qsizetype>(0, p - 2));
    }
    return result;
}

qint32 HexToLong(const QString& text)
{
    // Unsigned arithmetic: more than eight digits wrap instead of overflowing.
    quint32 value = 0;
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    for (qsizetype i = begin; i < end; ++i) {
        const int digit = hexDigit(text[i].toUpper().unicode());
        if (digit < 0)
            break;
        value = value * 16 + quint32(digit);
    }
    return qint32(value);
}

} // namespace kalvento
