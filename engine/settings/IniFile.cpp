#include "engine/settings/IniFile.h"

#include "platform/profile/PrivateProfile.h"

namespace kalvento {

namespace {
// The buffer of 2048 characters is passed with the size 2047, so the longest
// value that comes back whole has 2046 characters.
constexpr qsizetype IniBufferSize = 2047;
} // namespace

QString GetIniString(const QString& section, const QString& key, const QString& file)
{
    const auto result = profile::readString(file, section, key, QString(), IniBufferSize);
    if (result.count <= 0)
        return QString();
    return result.text.left(result.count);
}

bool WriteIniString(const QString& section, const QString& key, const QString& value,
                    const QString& file)
{
    return profile::writeString(file, section, key, value);
}

} // namespace kalvento
