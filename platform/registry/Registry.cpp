/*
 * Gives each registry root its hive and decides which file backs it. registryHive prefers a
 * replacement set through setRegistryHiveForTesting; otherwise it works out the store path afresh,
 * so a changed environment variable takes effect on the next call. All of this shares one Hives
 * object, whose mutex guards the lookup, not the use of the returned hive.
 */
#include "platform/registry/Registry.h"

#include "platform/registry/MimeClassesHive.h"
#include "platform/registry/SqliteRegistryHive.h"

#include <QHash>
#include <QMutex>
#include <QStandardPaths>

#include <memory>

namespace kalvento::registry {

namespace {

struct Hives {
    QMutex mutex;
    // One hive per store file ever used. They are never dropped, so a
    // reference handed out stays valid when the environment changes.
    QHash<QString, std::shared_ptr<SqliteRegistryHive>> files;
    MimeClassesHive classes;
    // Indexed by the number of the RegistryRoot. The pointers are not owned: a hive set here must
    // outlive its use, and null restores the normal one.
    RegistryHive* overrides[3] = {nullptr, nullptr, nullptr};
};

Hives& hives()
{
    static Hives instance;
    return instance;
}

RegistryHive& fileHive(Hives& all, const QString& path, SqliteRegistryHive::Mode mode)
{
    // The caller must hold all.mutex. The mode is part of the key, so one path used in both modes
    // gets two hives.
    const QString key = QString::number(static_cast<int>(mode)) + QLatin1Char(':') + path;
    std::shared_ptr<SqliteRegistryHive>& hive = all.files[key];
    if (!hive)
        hive = std::make_shared<SqliteRegistryHive>(path, mode);
    return *hive;
}

} // namespace

QString currentUserStoreFile()
{
    // An empty variable counts as unset.
    const QString overridden = qEnvironmentVariable("KALVENTO_REGISTRY_FILE");
    if (!overridden.isEmpty())
        return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/kalvento/registry.sqlite");
}

QString localMachineStoreFile()
{
    const QString overridden = qEnvironmentVariable("KALVENTO_MACHINE_REGISTRY_FILE");
    if (!overridden.isEmpty())
        return overridden;
    return QStringLiteral("/etc/kalvento/registry.sqlite");
}

RegistryHive& registryHive(RegistryRoot root)
{
    Hives& all = hives();
    QMutexLocker lock(&all.mutex);
    if (RegistryHive* replaced = all.overrides[static_cast<int>(root)])
        return *replaced;
    switch (root) {
    case RegistryRoot::CurrentUser:
        return fileHive(all, currentUserStoreFile(), SqliteRegistryHive::Mode::ReadWrite);
    case RegistryRoot::LocalMachine:
        return fileHive(all, localMachineStoreFile(), SqliteRegistryHive::Mode::ReadOnly);
    case RegistryRoot::ClassesRoot:
        break;
    }
    return all.classes;
}

void setRegistryHiveForTesting(RegistryRoot root, RegistryHive* hive)
{
    Hives& all = hives();
    QMutexLocker lock(&all.mutex);
    all.overrides[static_cast<int>(root)] = hive;
}

} // namespace kalvento::registry
