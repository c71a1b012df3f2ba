#include "platform/sheet/xls/DateNumberFormat.h"

#include "platform/sheet/xls/GeneralNumberFormat.h"

#include <QDate>

#include <cmath>

namespace kalvento::sheet {

namespace {

constexpr int SecondsPerDay = 24 * 60 * 60;
// The largest date a workbook shows: 9999-12-31.
constexpr double LastSerial1900 = 2958465.0;
constexpr double LastSerial1904 = LastSerial1900 - 1462;

NumberShape builtinShape(uint16_t index)
{
    if (index >= 14 && index <= 17)
        return NumberShape::Date;
    if ((index >= 18 && index <= 21) || (index >= 45 && index <= 47))
        return NumberShape::Time;
    if (index == 22)
        return NumberShape::DateTime;
    return NumberShape::Plain;
}

QDate dateOf(qint64 days, bool dates1904)
{
    if (dates1904)
        return QDate(1904, 1, 1).addDays(days);
    // The 1900 system counts a 29 February 1900 that never was (day 60), so
    // from 1 March 1900 on the days run one ahead of the calendar.
    return QDate(1899, 12, days < 60 ? 31 : 30).addDays(days);
}

} // namespace

NumberShape numberShape(uint16_t index, const QString& code)
{
    if (code.isEmpty())
        return builtinShape(index);
    bool year = false, month = false, day = false, hour = false, second = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i].toLower();
        if (c == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            i = close < 0 ? code.size() : close;
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i + 1);
            const QStringView inside =
                QStringView(code).sliced(i + 1, (close < 0 ? code.size() : close) - i - 1);
            // Elapsed hours, minutes or seconds are times; colours, locales
            // and conditions are not.
            hour = hour || inside.compare(u"h", Qt::CaseInsensitive) == 0 ||
                   inside.compare(u"hh", Qt::CaseInsensitive) == 0;
            second = second || inside.compare(u"s", Qt::CaseInsensitive) == 0 ||
                     inside.compare(u"ss", Qt::CaseInsensitive) == 0;
            i = close < 0 ? code.size() : close;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i; // the next character is shown or padded, not a field
        } else if (c == u'y') {
            year = true;
        } else if (c == u'm') {
            month = true;
        } else if (c == u'd') {
            day = true;
        } else if (c == u'h') {
            hour = true;
        } else if (c == u's') {
            second = true;
        }
    }
    const bool time = hour || second;
    const bool date = year || day || (month && !time);
    if (date && time)
        return NumberShape::DateTime;
    if (date)
        return NumberShape::Date;
    return time ? NumberShape::Time : NumberShape::Plain;
}

QString numberText(double value, NumberShape shape, bool dates1904)
{
    if (shape == NumberShape::Plain || !(value >= 0) ||
        value >= (dates1904 ? LastSerial1904 : LastSerial1900) + 1)
        return formatGeneral(value);
    auto seconds = static_cast<qint64>(std::llround(value * SecondsPerDay));
    const qint64 days = seconds / SecondsPerDay;
    seconds %= SecondsPerDay;
    const QString time = QStringLiteral("%1:%2:%3")
                             .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                             .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (shape == NumberShape::Time)
        return time;
    const QString date = !dates1904 && days == 60 ? QStringLiteral("1900-02-29")
                                                  : dateOf(days, dates1904).toString(Qt::ISODate);
    return shape == NumberShape::Date ? date : date + QLatin1Char(' ') + time;
}

} // namespace kalvento::sheet
