#include "engine/settings/AppSettings.h"

#include "engine/settings/RegistryRoutines.h"

namespace kalvento {

namespace {

// From the version information that every deliverable carries; all three
// carry the same names, so they share one store.
const QString kCompanyName = QStringLiteral("VORX");
const QString kProductName = QStringLiteral("Kalvento");

QString sectionKey(const QString& section)
{
    QString key = QStringLiteral("Software\\") + kCompanyName + QLatin1Char('\\') + kProductName;
    if (!section.isEmpty())
        key += QLatin1Char('\\') + section;
    return key;
}

} // namespace

void SaveAppSetting(const QString& name, const QString& value, const QString& section)
{
    RegWriteString(HKEY_CURRENT_USER, sectionKey(section), name, value);
}

QString GetAppSetting(const QString& name, const QString& defaultValue, const QString& section)
{
    return RegReadString(HKEY_CURRENT_USER, sectionKey(section), name, defaultValue);
}

void DeleteAppSetting(const QString& name, const QString& section)
{
    RegRemoveValue(HKEY_CURRENT_USER, sectionKey(section), name);
}

} // namespace kalvento
