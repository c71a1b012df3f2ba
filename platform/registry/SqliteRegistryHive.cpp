#include "platform/registry/SqliteRegistryHive.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <functional>

namespace kalvento::registry {

namespace {

// Several programs may write at once; a writer waits this long for another
// one's transaction to end before its own write fails.
constexpr int kBusyTimeoutMs = 10000;

// Keys are rows of their full path (case-folded for comparison, as first
// written for display); values belong to a key by its folded path. Keeping
// whole paths makes "the key and everything below it" one range.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS registry_keys(
    fold TEXT PRIMARY KEY,
    path TEXT NOT NULL
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS registry_values(
    key_fold TEXT NOT NULL,
    name_fold TEXT NOT NULL,
    name TEXT NOT NULL,
    type INTEGER NOT NULL,
    data BLOB NOT NULL,
    PRIMARY KEY(key_fold, name_fold)
) WITHOUT ROWID;
PRAGMA user_version = 1;
)sql";

// One prepared statement with its parameters bound by position.
class Statement {
public:
    Statement(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool valid() const { return m_stmt != nullptr; }

    Statement& bind(int index, const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(m_stmt, index, utf8.constData(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int index, qint64 number)
    {
        sqlite3_bind_int64(m_stmt, index, number);
        return *this;
    }
    Statement& bindBlob(int index, const QByteArray& bytes)
    {
        // An empty blob must stay a blob, not NULL.
        if (bytes.isEmpty())
            sqlite3_bind_zeroblob(m_stmt, index, 0);
        else
            sqlite3_bind_blob(m_stmt, index, bytes.constData(), static_cast<int>(bytes.size()),
                              SQLITE_TRANSIENT);
        return *this;
    }

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return m_stmt ? sqlite3_step(m_stmt) : SQLITE_ERROR; }
    bool run() { return step() == SQLITE_DONE; }

    qint64 integer(int column) const { return sqlite3_column_int64(m_stmt, column); }
    QByteArray blob(int column) const
    {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
        return QByteArray(data, sqlite3_column_bytes(m_stmt, column));
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

bool execute(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool isBusy(sqlite3* db)
{
    const int code = sqlite3_errcode(db) & 0xFF;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// The busy timeout covers most waits, but SQLite gives up at once where
// waiting could deadlock (switching the journal mode, or two programs creating
// the file together). Such attempts are repeated until the timeout.
bool retryWhileBusy(sqlite3* db, const std::function<bool()>& attempt)
{
    const QDeadlineTimer deadline(kBusyTimeoutMs);
    while (true) {
        if (attempt())
            return true;
        const bool busy = isBusy(db);
        if (sqlite3_get_autocommit(db) == 0)
            execute(db, "ROLLBACK");
        if (!busy || deadline.hasExpired())
            return false;
        sqlite3_sleep(5);
    }
}

bool isWal(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        wal = mode && qstricmp(mode, "wal") == 0;
    }
    sqlite3_finalize(stmt);
    return wal;
}

// WAL lets readers go on while one program writes; the file keeps the mode,
// so only the program that creates the store switches it.
bool prepareStore(sqlite3* db)
{
    if (!isWal(db) && !execute(db, "PRAGMA journal_mode=WAL"))
        return false;
    return execute(db, "BEGIN IMMEDIATE") && execute(db, kSchema) && execute(db, "COMMIT");
}

// The upper bound of the folded paths strictly below `fold`: every such path
// starts with fold + "\", and "]" is the character after "\".
QString subtreeEnd(const QString& fold)
{
    return fold + QLatin1Char(']');
}

QString subtreeStart(const QString& fold)
{
    return fold + QLatin1Char('\\');
}

} // namespace

SqliteRegistryHive::SqliteRegistryHive(const QString& filePath, Mode mode)
    : m_filePath(filePath), m_mode(mode)
{
}

SqliteRegistryHive::~SqliteRegistryHive()
{
    sqlite3_close(m_db);
}

sqlite3* SqliteRegistryHive::connection()
{
    if (m_db)
        return m_db;
    if (m_filePath.isEmpty())
        return nullptr;

    int flags = SQLITE_OPEN_FULLMUTEX;
    if (m_mode == Mode::ReadOnly) {
        if (!QFileInfo::exists(m_filePath))
            return nullptr;
        flags |= SQLITE_OPEN_READONLY;
    } else {
        QDir().mkpath(QFileInfo(m_filePath).absolutePath());
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    }

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(m_filePath).constData(), &db, flags, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    m_db = db;
    // A store that cannot be written now (a read-only file or folder, a full
    // disk) still answers reads through this connection; writes try again.
    if (m_mode == Mode::ReadWrite)
        m_prepared = retryWhileBusy(db, [db] { return prepareStore(db); });
    return m_db;
}

// A writable connection with the schema in place, or none. A connection
// that could not prepare the store is opened anew, so that a store that has
// become writable again (space freed, permissions given back) is written.
sqlite3* SqliteRegistryHive::writableConnection()
{
    if (m_mode == Mode::ReadOnly)
        return nullptr;
    if (m_db && !m_prepared) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
    sqlite3* db = connection();
    return db && m_prepared ? db : nullptr;
}

// Reading a store in WAL mode needs its shared-memory file beside it, which
// SQLite cannot make in a read-only folder or on a full disk. The file is then
// read as it stands, on a connection of its own for each read: the last
// program that closed the store left every value in it.
SqliteRegistryHive::ConnectionHandle SqliteRegistryHive::standingConnection() const
{
    if (m_filePath.isEmpty() || !QFileInfo::exists(m_filePath))
        return {nullptr, sqlite3_close};
    const QByteArray uri =
        QUrl::fromLocalFile(QFileInfo(m_filePath).absoluteFilePath()).toEncoded() + "?immutable=1";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        db = nullptr;
    }
    return {db, sqlite3_close};
}

bool SqliteRegistryHive::readStore(const std::function<int(sqlite3*)>& attempt)
{
    const auto done = [](int result) {
        return result == SQLITE_ROW || result == SQLITE_DONE;
    };
    if (sqlite3* db = connection(); db && done(attempt(db)))
        return true;
    const ConnectionHandle standing = standingConnection();
    return standing && done(attempt(standing.get()));
}

bool SqliteRegistryHive::keyExists(const QString& keyPath)
{
    const QString fold = foldedName(normalizedKeyPath(keyPath));
    if (fold.isEmpty())
        return true; // the hive's root always exists
    bool found = false;
    readStore([&](sqlite3* db) {
        Statement query(db, "SELECT 1 FROM registry_keys WHERE fold = ?1");
        const int result = query.bind(1, fold).step();
        found = result == SQLITE_ROW;
        return result;
    });
    return found;
}

std::optional<RegistryValue> SqliteRegistryHive::value(const QString& keyPath, const QString& name)
{
    std::optional<RegistryValue> found;
    readStore([&](sqlite3* db) {
        Statement query(db, "SELECT type, data FROM registry_values "
                            "WHERE key_fold = ?1 AND name_fold = ?2");
        query.bind(1, foldedName(normalizedKeyPath(keyPath))).bind(2, foldedName(name));
        const int result = query.step();
        if (result == SQLITE_ROW)
            found = RegistryValue{static_cast<RegistryType>(query.integer(0)), query.blob(1)};
        return result;
    });
    return found;
}

bool SqliteRegistryHive::apply(const QList<RegistryEdit>& edits)
{
    sqlite3* db = writableConnection();
    if (!db || !retryWhileBusy(db, [db] { return execute(db, "BEGIN IMMEDIATE"); }))
        return false;
    for (const RegistryEdit& edit : edits) {
        if (!applyEdit(edit)) {
            execute(db, "ROLLBACK");
            return false;
        }
    }
    if (!execute(db, "COMMIT")) {
        execute(db, "ROLLBACK");
        return false;
    }
    return true;
}

bool SqliteRegistryHive::createKeyPath(const QString& keyPath)
{
    QString path;
    for (const QString& component : keyPathComponents(keyPath)) {
        if (!path.isEmpty())
            path += QLatin1Char('\\');
        path += component;
        Statement step(m_db, "INSERT OR IGNORE INTO registry_keys(fold, path) VALUES(?1, ?2)");
        if (!step.bind(1, foldedName(path)).bind(2, path).run())
            return false;
    }
    return true;
}

bool SqliteRegistryHive::applyEdit(const RegistryEdit& edit)
{
    const QString path = normalizedKeyPath(edit.keyPath);
    const QString fold = foldedName(path);
    switch (edit.kind) {
    case RegistryEdit::Kind::CreateKey:
        return createKeyPath(path);
    case RegistryEdit::Kind::SetValue: {
        if (!createKeyPath(path))
            return false;
        // A value keeps the spelling of its name from when it was first written.
        Statement upsert(m_db, "INSERT INTO registry_values(key_fold, name_fold, name, type, data) "
                               "VALUES(?1, ?2, ?3, ?4, ?5) "
                               "ON CONFLICT(key_fold, name_fold) "
                               "DO UPDATE SET type = excluded.type, data = excluded.data");
        upsert.bind(1, fold).bind(2, foldedName(edit.valueName)).bind(3, edit.valueName);
        upsert.bind(4, static_cast<qint64>(edit.value.type)).bindBlob(5, edit.value.data);
        return upsert.run();
    }
    case RegistryEdit::Kind::DeleteValue: {
        Statement remove(m_db,
                         "DELETE FROM registry_values WHERE key_fold = ?1 AND name_fold = ?2");
        return remove.bind(1, fold).bind(2, foldedName(edit.valueName)).run();
    }
    case RegistryEdit::Kind::DeleteKeyTree: {
        if (fold.isEmpty())
            return false; // the root itself cannot be deleted
        Statement values(m_db, "DELETE FROM registry_values WHERE key_fold = ?1 "
                               "OR (key_fold >= ?2 AND key_fold < ?3)");
        Statement keys(m_db, "DELETE FROM registry_keys WHERE fold = ?1 "
                             "OR (fold >= ?2 AND fold < ?3)");
        return values.bind(1, fold).bind(2, subtreeStart(fold)).bind(3, subtreeEnd(fold)).run() &&
               keys.bind(1, fold).bind(2, subtreeStart(fold)).bind(3, subtreeEnd(fold)).run();
    }
    }
    return false;
}

} // namespace kalvento::registry
