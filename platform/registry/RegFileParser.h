#pragma once

#include "platform/registry/RegistryHive.h"

#include <QList>
#include <QString>

namespace kalvento::registry {

struct RegParseResult {
    bool ok = false;
    int line = 0; // 1-based line of the error
    QString message;
    QList<RegistryEdit> edits; // in file order, key paths relative to HKEY_CURRENT_USER
};

// Reads the text of a .reg file (already decoded) into the changes it
// describes. String data given as hex(1), hex(2) or hex(7) are UTF-16LE in
// version 5 files and ANSI bytes in REGEDIT4 files; they come out in the
// store's ANSI form.
RegParseResult parseRegText(const QString& text);

} // namespace kalvento::registry
