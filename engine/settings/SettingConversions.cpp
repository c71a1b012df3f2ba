/*
 * Turns setting texts into trimmed text or small numbers. The parsing and range check sit in
 * toInt16; the other two number functions only adapt its input or replace its empty result.
 */
#include "engine/settings/SettingConversions.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace kalvento {

QString trimSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

std::optional<qint16> toInt16(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    double value = QLocale::c().toDouble(trimmed, &ok);
    // The default locale sees only what the C locale rejects, so "1.5" is 1.5 under any locale.
    if (!ok)
        value = QLocale().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const double rounded = std::nearbyint(value); // half to even, the default rounding mode
    // Checked after rounding: 32767.4 becomes 32767 and fits, 32767.5 becomes 32768 and gives
    // nothing.
    if (rounded < std::numeric_limits<qint16>::min() ||
        rounded > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(rounded);
}

qint16 toInt16OrZero(const QString& text)
{
    return toInt16(text).value_or(0);
}

qint16 zeroPrefixedInt16(const QString& text)
{
    // A sign or space in front ends up inside the number: "-1" becomes "0-1", which does not
    // convert and gives 0.
    return toInt16OrZero(QLatin1Char('0') + text);
}

} // namespace kalvento
