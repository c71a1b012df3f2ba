#include "platform/sheet/xls/GeneralNumberFormat.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <string_view>

namespace kalvento::sheet {

namespace {

constexpr int MostDigits = 15;
// Beyond this exponent numbers take an exponent (10^15 and up, below 10^-4).
constexpr int LargestPlainExponent = MostDigits - 1;
constexpr int SmallestPlainExponent = -4;

// The significant digits (no trailing zeros) and the decimal exponent of a
// finite positive number: the shortest that read back as the same number,
// rounded to 15 digits when that takes more.
struct Digits {
    std::string digits;
    int exponent = 0;
};

Digits digitsOf(double magnitude)
{
    char buffer[64];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    std::string_view text(buffer, size_t(result.ptr - buffer));
    auto e = text.find('e');
    if (e > MostDigits + 1) { // "d." and more than 14 further digits
        result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                               std::chars_format::scientific, MostDigits - 1);
        text = std::string_view(buffer, size_t(result.ptr - buffer));
        e = text.find('e');
    }
    Digits d;
    for (const char c : text.substr(0, e))
        if (c != '.')
            d.digits += c;
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    const std::string_view exponent = text.substr(e + 1);
    std::from_chars(exponent.data() + (exponent.front() == '+' ? 1 : 0),
                    exponent.data() + exponent.size(), d.exponent);
    return d;
}

QString plainText(const Digits& d, const QString& separator)
{
    const QString digits = QString::fromLatin1(d.digits.data(), qsizetype(d.digits.size()));
    if (d.exponent < 0)
        return QLatin1Char('0') + separator + QString(-d.exponent - 1, QLatin1Char('0')) + digits;
    const qsizetype whole = d.exponent + 1;
    if (digits.size() <= whole)
        return digits + QString(whole - digits.size(), QLatin1Char('0'));
    return digits.left(whole) + separator + digits.mid(whole);
}

QString exponentText(const Digits& d, const QString& separator)
{
    QString text = QChar(QLatin1Char(d.digits[0]));
    if (d.digits.size() > 1)
        text +=
            separator + QString::fromLatin1(d.digits.data() + 1, qsizetype(d.digits.size() - 1));
    text += d.exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
    return text + QString::number(std::abs(d.exponent)).rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString formatGeneral(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    if (value == 0.0)
        return QStringLiteral("0");
    const Digits d = digitsOf(std::fabs(value));
    const QString separator = QLocale().decimalPoint();
    const QString text = d.exponent > LargestPlainExponent || d.exponent < SmallestPlainExponent
                             ? exponentText(d, separator)
                             : plainText(d, separator);
    return value < 0 ? QLatin1Char('-') + text : text;
}

} // namespace kalvento::sheet
