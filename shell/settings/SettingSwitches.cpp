/*
 * Converts between the texts of the settings file and what check boxes and the colour field show.
 * Both readers go through storedNumber, so a missing value acts as 0: it ticks a TickedWhenZero
 * box and names no colour.
 */
#include "shell/settings/SettingSwitches.h"

using namespace Qt::StringLiterals;

namespace kalvento {

std::optional<qint16> storedNumber(const QString& text)
{
    bool ok = false;
    // The leading zero also keeps signs out: "-1" becomes "0-1", which does not parse.
    const qint16 number = QString(u"0"_s + text).toShort(&ok, 10);
    if (!ok)
        return std::nullopt;
    return number;
}

bool switchTicked(SwitchRule rule, const QString& stored)
{
    const std::optional<qint16> number = storedNumber(stored);
    if (!number)
        return false;
    switch (rule) {
    case SwitchRule::TickedWhenZero:
        return *number == 0;
    case SwitchRule::BoxState:
        return *number == 1;
    case SwitchRule::TickedWhenNotZero:
        return *number != 0;
    }
    return false;
}

QString switchValue(SwitchRule rule, bool ticked)
{
    const bool one = rule == SwitchRule::TickedWhenZero ? !ticked : ticked;
    return one ? u"1"_s : u"0"_s;
}

std::optional<qint16> newColorNumber(const QString& stored)
{
    const std::optional<qint16> number = storedNumber(stored);
    if (!number || *number < 1 || *number > 255)
        return std::nullopt;
    return number;
}

} // namespace kalvento
