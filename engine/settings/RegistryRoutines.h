#pragma once

#include "platform/registry/Registry.h"

#include <QString>
#include <QtGlobal>

namespace kalvento {

// The plain registry routines. Sub-key paths are relative to the root and use
// backslashes; an empty value name means the key's default value. None of them
// reports a failure: a failed read gives the default (0 for RegReadDword) and
// a failed write leaves the store as it was.
using registry::RegistryRoot;
inline constexpr RegistryRoot HKEY_CURRENT_USER = RegistryRoot::CurrentUser;
inline constexpr RegistryRoot HKEY_LOCAL_MACHINE = RegistryRoot::LocalMachine;
inline constexpr RegistryRoot HKEY_CLASSES_ROOT = RegistryRoot::ClassesRoot;

// The text of a REG_SZ value up to its first NUL; `defaultValue` when the key
// or value is missing, the value is of any other type (REG_EXPAND_SZ and
// REG_DWORD included), or the text is empty.
QString RegReadString(RegistryRoot root, const QString& subKey, const QString& valueName,
                      const QString& defaultValue);

// Writes `data` as REG_SZ, creating the key and every missing key above it.
void RegWriteString(RegistryRoot root, const QString& subKey, const QString& valueName,
                    const QString& data);

// The number held by a REG_DWORD value of at most 4 bytes; 0 in every other case.
qint32 RegReadDword(RegistryRoot root, const QString& subKey, const QString& valueName);

// Removes one value; a sub-key of the same name stays.
void RegRemoveValue(RegistryRoot root, const QString& subKey, const QString& valueName);

} // namespace kalvento
