#pragma once

#include <QLatin1String>
#include <QString>

namespace kalvento {

// Reads one value of a settings file through a buffer of 2047 characters: a
// missing file, section or key reads as the empty text; a value of 2047
// characters or more comes back cut to its first 2046.
QString GetIniString(const QString& section, const QString& key, const QString& file);

// Writes one value, creating the file, the section and the key as needed;
// every other line of the file stays as it was. Returns false when the file
// could not be written (it then keeps its old contents).
bool WriteIniString(const QString& section, const QString& key, const QString& value,
                    const QString& file);

// The section every job reads and the settings dialog writes, and its twelve
// keys in the order in which a new file receives them.
inline constexpr QLatin1String SettingsSection{"Settings"};
namespace SettingsKey {
inline constexpr QLatin1String BlockNameFilter{"BlockNameFilter"};
inline constexpr QLatin1String StringPrefix{"StringPrefix"};
inline constexpr QLatin1String TagFilter{"TagFilter"};
inline constexpr QLatin1String PageBlock{"PageBlock"};
inline constexpr QLatin1String PageTag{"PageTag"};
inline constexpr QLatin1String MinLengthExport{"MinLengthExport"};
inline constexpr QLatin1String NewColor{"NewColor"};
inline constexpr QLatin1String SingleTranslation{"SingleTranslation"};
inline constexpr QLatin1String Texts{"Texts"};
inline constexpr QLatin1String Exact{"Exact"};
inline constexpr QLatin1String IgnoreNumeric{"IgnoreNumeric"};
inline constexpr QLatin1String BracketExport{"BracketExport"};
} // namespace SettingsKey

inline constexpr QLatin1String AllSettingsKeys[] = {
    SettingsKey::BlockNameFilter, SettingsKey::StringPrefix,      SettingsKey::TagFilter,
    SettingsKey::PageBlock,       SettingsKey::PageTag,           SettingsKey::MinLengthExport,
    SettingsKey::NewColor,        SettingsKey::SingleTranslation, SettingsKey::Texts,
    SettingsKey::Exact,           SettingsKey::IgnoreNumeric,     SettingsKey::BracketExport,
};

} // namespace kalvento
