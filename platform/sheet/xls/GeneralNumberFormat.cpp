#include "platform/sheet/xls/GeneralNumberFormat.h"

#include <cmath>
#include <cstdio>

namespace kalvento::sheet {

namespace {

constexpr int Width = 11;

QString trimFraction(QString text)
{
    if (!text.contains(QLatin1Char('.')))
        return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString printed(const char* format, int precision, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, precision, value);
    return QString::fromLatin1(buffer);
}

// Plain notation with as many decimals as fit, or nothing when the integer
// part alone does not fit.
QString plain(double magnitude)
{
    const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    const int integerDigits = exponent >= 0 ? exponent + 1 : 1;
    if (integerDigits > Width)
        return {};
    const int decimals = std::max(0, Width - integerDigits - 1);
    QString text = trimFraction(printed("%.*f", decimals, magnitude));
    // Rounding may carry into one more integer digit (99999999999.7).
    if (text.indexOf(QLatin1Char('.')) > Width ||
        (!text.contains(QLatin1Char('.')) && text.size() > Width))
        return {};
    return text;
}

QString scientific(double magnitude)
{
    const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    const int exponentDigits = std::abs(exponent) >= 100 ? 3 : 2;
    // "d." + decimals + "E+" + exponent digits fill the width.
    const int decimals = Width - 2 - 2 - exponentDigits;
    QString text = printed("%.*E", decimals, magnitude);
    const auto e = text.indexOf(QLatin1Char('E'));
    QString mantissa = trimFraction(text.left(e));
    const int shownExponent = text.mid(e + 1).toInt();
    const QString exponentText =
        QString::number(std::abs(shownExponent)).rightJustified(2, QLatin1Char('0'));
    return mantissa + (shownExponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) +
           exponentText;
}

} // namespace

QString formatGeneral(double value)
{
    if (std::isnan(value))
        return QStringLiteral("#NUM!");
    if (std::isinf(value))
        return QStringLiteral("#NUM!");
    const double magnitude = std::fabs(value);
    QString text;
    if (magnitude == 0.0) {
        text = QStringLiteral("0");
    } else {
        // Below 1E-9 the plain form shows no significant digit any more.
        if (magnitude >= 1e-9)
            text = plain(magnitude);
        if (text.isEmpty() || text == QLatin1String("0"))
            text = scientific(magnitude);
    }
    if (value < 0 && text != QLatin1String("0"))
        return QLatin1Char('-') + text;
    return text;
}

} // namespace kalvento::sheet
