#pragma once

#include "engine/settings/RegistryRoutines.h"

#include <QString>

class QWidget;

namespace kalvento {

// A registry value as the about box reads it.
struct KeyValue {
    bool read = false; // the value was there and fitted a buffer of 1024 bytes
    QString text;      // its text up to the first NUL; empty unless it is REG_SZ
};

KeyValue GetKeyValue(RegistryRoot root, const QString& keyPath, const QString& valueName);

// Starts the system-information tool that the local-machine store names,
// without waiting for it; when there is none, or it does not start, says so
// in a message box over `owner`.
void StartSysInfo(QWidget* owner);

} // namespace kalvento
