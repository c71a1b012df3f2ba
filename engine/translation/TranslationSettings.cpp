/*
 * Reads the translation job's settings from one section of the settings file. Most values stay
 * text; Texts and Exact become numbers here, and the colour does so only when newColorIndex() is
 * called.
 */
#include "engine/translation/TranslationSettings.h"

#include "engine/settings/IniFile.h"
#include "engine/settings/SettingConversions.h"

namespace kalvento {

std::optional<qint16> TranslationSettings::newColorIndex() const
{
    // A blank value means that colours are left alone.
    if (trimSpaces(newColor).isEmpty())
        return std::nullopt;
    return toInt16(newColor);
}

TranslationSettings readTranslationSettings(const QString& iniFile)
{
    const auto read = [&](QLatin1String key) {
        return GetIniString(SettingsSection, key, iniFile);
    };
    TranslationSettings settings;
    settings.blockNameFilter = read(SettingsKey::BlockNameFilter);
    settings.stringPrefix = read(SettingsKey::StringPrefix);
    settings.tagFilter = read(SettingsKey::TagFilter);
    settings.singleTranslation = read(SettingsKey::SingleTranslation);
    settings.newColor = read(SettingsKey::NewColor);
    // A result of 0 switches the text pass off, since processesTexts() needs at least 1.
    settings.texts = toInt16OrZero(read(SettingsKey::Texts));
    settings.exact = zeroPrefixedInt16(read(SettingsKey::Exact));
    return settings;
}

} // namespace kalvento
