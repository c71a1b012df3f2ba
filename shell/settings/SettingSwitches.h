#pragma once

#include <QLatin1String>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace kalvento {

// A stored number as the settings dialog reads it: the stored text with "0"
// put in front, as a 16-bit whole number, so the empty text counts as 0.
// Nothing when that is not a whole number or does not fit.
std::optional<qint16> storedNumber(const QString& text);

// How one switch of the settings file shows in its check box.
enum class SwitchRule {
    TickedWhenZero,    // the box says the opposite of the key ("0" when ticked)
    BoxState,          // 0 clear, 1 ticked
    TickedWhenNotZero, // any number but 0 ticks the box
};

struct SettingSwitch {
    QLatin1String key;
    const char16_t* control;
    const char16_t* caption;
    SwitchRule rule;
};

// The five switches in the order in which the dialog sets their boxes.
inline constexpr SettingSwitch SettingSwitches[] = {
    {QLatin1String("SingleTranslation"), u"chkSingleTranslation",
     u"Testa alltid alla ord i ordlistan:", SwitchRule::TickedWhenZero},
    {QLatin1String("Texts"), u"chkTexts", u"Översätt även texter (inte bara attribut):",
     SwitchRule::BoxState},
    {QLatin1String("Exact"), u"chkExact", u"Översätt endast hela textsträngar (ej delar)",
     SwitchRule::BoxState},
    {QLatin1String("IgnoreNumeric"), u"chkIgnoreNumeric", u"Uteslut rent numeriska texter:",
     SwitchRule::TickedWhenNotZero},
    {QLatin1String("BracketExport"), u"chkBracketExport",
     u"Exportera endast texter inom [ ] till ordlista:", SwitchRule::TickedWhenNotZero},
};

// Whether the box is ticked for a stored value. A value the box cannot show
// (not a stored number, or another state than 0 and 1 where the number is
// the box state) leaves it clear, so saving writes the clear box's value.
bool switchTicked(SwitchRule rule, const QString& stored);

// The value written for the box.
QString switchValue(SwitchRule rule, bool ticked);

// A stored NewColor that names a colour of the palette (1 to 255).
std::optional<qint16> newColorNumber(const QString& stored);

} // namespace kalvento
