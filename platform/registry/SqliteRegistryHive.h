#pragma once

#include "platform/registry/RegistryHive.h"

#include <QString>

#include <memory>

struct sqlite3;

namespace kalvento::registry {

// A hive kept in one SQLite file. Every apply() is one IMMEDIATE transaction
// in WAL mode with a busy timeout, so several running programs that share the
// file wait for each other instead of losing values. A writable hive creates
// its file (and folder) on first use; a read-only hive whose file is missing
// or unreadable is empty.
class SqliteRegistryHive final : public RegistryHive {
public:
    enum class Mode { ReadWrite, ReadOnly };

    SqliteRegistryHive(const QString& filePath, Mode mode);
    ~SqliteRegistryHive() override;
    SqliteRegistryHive(const SqliteRegistryHive&) = delete;
    SqliteRegistryHive& operator=(const SqliteRegistryHive&) = delete;

    QString filePath() const { return m_filePath; }

    bool keyExists(const QString& keyPath) override;
    std::optional<RegistryValue> value(const QString& keyPath, const QString& name) override;
    bool apply(const QList<RegistryEdit>& edits) override;

private:
    sqlite3* connection();
    bool applyEdit(const RegistryEdit& edit);
    bool createKeyPath(const QString& keyPath);

    QString m_filePath;
    Mode m_mode;
    sqlite3* m_db = nullptr;
};

} // namespace kalvento::registry
