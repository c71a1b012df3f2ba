#pragma once

#include "platform/registry/RegistryHive.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace kalvento::registry {

// The text of a "Windows Registry Editor Version 5.00" file that makes the
// given changes below HKEY_CURRENT_USER, as the registry editor exports it:
// CRLF line ends, long hex lists continued over several lines. Strings are
// written as quoted text, numbers as dword, other types as hex(n) lists.
QString regFileText(const QList<RegistryEdit>& edits);

// The bytes of such a file: UTF-16LE with a byte-order mark.
QByteArray encodeRegFile(const QString& text);

} // namespace kalvento::registry
