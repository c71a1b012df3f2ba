#pragma once

#include "platform/registry/RegistryHive.h"

#include <QString>

namespace kalvento::registry {

struct RegImportResult {
    bool ok = false;
    int line = 0;    // 1-based line of the first error; 0 when none or not tied to a line
    QString message; // what went wrong (English, for the record)
};

// The registry editor's silent import of a .reg file ("Windows Registry Editor
// Version 5.00" or "REGEDIT4"; UTF-16LE with BOM, UTF-8, or the ANSI code
// page). Only keys under HKEY_CURRENT_USER (or HKCU) are accepted; a key under
// any other root is refused as an error.
//
// The file is read completely before anything is written, and all its changes
// are applied in one transaction: a file with an error changes nothing.
RegImportResult importRegFile(const QString& path, RegistryHive& currentUser);

// The same, into the per-user store.
RegImportResult importRegFile(const QString& path);

} // namespace kalvento::registry
