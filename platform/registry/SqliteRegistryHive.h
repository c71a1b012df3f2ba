#pragma once

#include "platform/registry/RegistryHive.h"

#include <QString>

#include <functional>

#include <memory>

struct sqlite3;

namespace kalvento::registry {

// A hive kept in one SQLite file. Every apply() is one IMMEDIATE transaction
// in WAL mode with a busy timeout, so several running programs that share the
// file wait for each other instead of losing values. A writable hive creates
// its file (and folder) on first use; while it cannot be written (a read-only
// file or folder, a full disk) it still answers reads, and its writes fail. A
// read-only hive whose file is missing or unreadable is empty.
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
    using ConnectionHandle = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

    sqlite3* connection();
    sqlite3* writableConnection();
    ConnectionHandle standingConnection() const;
    // Runs a read (`attempt` returns the SQLite result of its step) on the
    // store's connection, and where that cannot read on one that reads the
    // file as it stands. False when neither could.
    bool readStore(const std::function<int(sqlite3*)>& attempt);
    bool applyEdit(const RegistryEdit& edit);
    bool createKeyPath(const QString& keyPath);

    QString m_filePath;
    Mode m_mode;
    sqlite3* m_db = nullptr;
    bool m_prepared = false; // the connection can write and the schema is in place
};

} // namespace kalvento::registry
