#pragma once

#include <QString>

namespace kalvento {

// The application settings store: HKEY_CURRENT_USER\Software\VORX\Kalvento,
// with optional sections (sub-keys) such as "Main" or "SelectLanguage".
void SaveAppSetting(const QString& name, const QString& value, const QString& section = QString());
// The default when the value is missing, not a string, or empty.
QString GetAppSetting(const QString& name, const QString& defaultValue,
                      const QString& section = QString());
void DeleteAppSetting(const QString& name, const QString& section = QString());

} // namespace kalvento
