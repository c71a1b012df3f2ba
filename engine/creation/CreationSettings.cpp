/*
 * Turns the strings of the settings file into typed values and decides what counts as a number.
 * isNumericText and toSingleOrZero share parseNumber, so changing its rules alters both which
 * texts are gathered and how the Texts setting reads. readCreationSettings returns a copy that the
 * job keeps for its whole run.
 */
#include "engine/creation/CreationSettings.h"

#include "engine/settings/IniFile.h"
#include "engine/settings/SettingConversions.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <optional>

namespace kalvento {

namespace {

std::optional<double> parseNumber(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const QLocale locale;
    // The user's locale goes first: where "." groups thousands, as in German, "1.500" is 1500 and
    // the C locale is not asked.
    double value = locale.toDouble(text, &ok);
    // Locales such as Swedish take the exponent mark in upper case only.
    if (!ok)
        value = locale.toDouble(text.toUpper(), &ok);
    if (!ok) {
        // The decimal point counts as well; the C locale's "," grouping does not.
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        value = c.toDouble(text, &ok);
    }
    // QLocale also accepts "inf" and "nan", so ok alone is not enough.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

bool isNumericText(const QString& text)
{
    return parseNumber(text).has_value();
}

float toSingleOrZero(const QString& text)
{
    const std::optional<double> value = parseNumber(text.trimmed());
    // Tested before the cast, which is undefined for a double beyond the float range: "1E39" is
    // finite but gives 0.
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max())
        return 0;
    return static_cast<float>(*value);
}

CreationSettings readCreationSettings(const QString& iniFile)
{
    auto read = [&](QLatin1String key) {
        return GetIniString(SettingsSection, key, iniFile);
    };
    CreationSettings settings;
    settings.blockNameFilter = read(SettingsKey::BlockNameFilter);
    settings.stringPrefix = read(SettingsKey::StringPrefix);
    settings.tagFilter = read(SettingsKey::TagFilter);
    settings.pageBlock = read(SettingsKey::PageBlock);
    settings.pageTag = read(SettingsKey::PageTag);
    settings.minLengthExport = toInt16OrZero(read(SettingsKey::MinLengthExport));
    settings.texts = toSingleOrZero(read(SettingsKey::Texts));
    // With the "0" in front an empty value reads as 0, while "1" becomes "01", still 1.
    settings.ignoreNumeric = zeroPrefixedInt16(read(SettingsKey::IgnoreNumeric));
    settings.bracketExport = zeroPrefixedInt16(read(SettingsKey::BracketExport));
    return settings;
}

} // namespace kalvento
