#pragma once

#include "platform/registry/RegistryHive.h"

#include <QString>

namespace kalvento::registry {

// The predefined roots the program uses.
enum class RegistryRoot {
    CurrentUser,  // HKEY_CURRENT_USER: the per-user store, read and written
    LocalMachine, // HKEY_LOCAL_MACHINE: a read-only system store
    ClassesRoot,  // HKEY_CLASSES_ROOT: file types from the desktop's MIME database
};

// The hive behind a root. The store files are looked up on every call, so a
// change of the environment variables below takes effect at once.
RegistryHive& registryHive(RegistryRoot root);

// The per-user store: $KALVENTO_REGISTRY_FILE when set, else
// "kalvento/registry.sqlite" in $XDG_CONFIG_HOME (default ~/.config).
QString currentUserStoreFile();

// The system store: $KALVENTO_MACHINE_REGISTRY_FILE when set, else
// /etc/kalvento/registry.sqlite.
QString localMachineStoreFile();

// Replaces the hive of `root` (not owned); nullptr restores the real one.
void setRegistryHiveForTesting(RegistryRoot root, RegistryHive* hive);

} // namespace kalvento::registry
