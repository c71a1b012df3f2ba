#include "platform/db/Connection.h"

#include "platform/db/SqliteSupport.h"
#include "platform/db/Table.h"

#include <QHash>

#include <vector>

namespace kalvento::db {

// Prepared statements kept for reuse by their text: the creation job runs the
// same look-up for every gathered text, and preparing it anew each time would
// cost more than the look-up itself.
struct Connection::StatementCache {
    QHash<QString, std::vector<sqlite3_stmt*>> idle;

    ~StatementCache()
    {
        for (auto& statements : idle)
            for (sqlite3_stmt* statement : statements)
                sqlite3_finalize(statement);
    }
};

namespace {

// By default SQLite counts every allocation of the process under one lock,
// which costs a store of the creation job about a tenth of its time; nothing
// in the program reads those counts. The setting only takes before SQLite
// starts up, so it is made while the program loads, before any part of it
// opens a database.
[[maybe_unused]] const int g_withoutMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

QString messageOf(sqlite3* db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

} // namespace

Connection::Connection(QString path)
    : m_path(std::move(path)), m_cache(std::make_unique<StatementCache>())
{
}

Connection::~Connection()
{
    m_cache.reset();
    // An open transaction is rolled back when the connection closes.
    sqlite3_close_v2(m_db);
}

std::shared_ptr<Connection> Connection::open(const QString& path, OpenMode mode)
{
    std::shared_ptr<Connection> connection(new Connection(path));
    // One thread uses a connection: SQLite's own locking would only cost time.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (mode == OpenMode::CreateFile)
        flags |= SQLITE_OPEN_CREATE;
    const QByteArray file = path.toUtf8();
    const int rc = sqlite3_open_v2(file.constData(), &connection->m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        throw DatabaseError(AutomationErrorNumber::CannotCreate,
                            QStringLiteral("Cannot open the database %1: %2")
                                .arg(path, messageOf(connection->m_db)));
    }
    sqlite3_extended_result_codes(connection->m_db, 1);
    // Another instance may be writing the same file for a moment.
    sqlite3_busy_timeout(connection->m_db, 5000);
    if (detail::registerCollation(connection->m_db) != SQLITE_OK)
        throw connection->error(QStringLiteral("Cannot register the collation"));
    // Reading the schema proves the file is a database at all.
    // A creation job stores all its rows in one transaction; a page cache of
    // 16 MiB keeps that in memory until the commit.
    connection->execute(QStringLiteral(
        "PRAGMA foreign_keys = OFF; PRAGMA cache_size = -16384; PRAGMA schema_version;"));
    return connection;
}

DatabaseError Connection::error(const QString& what) const
{
    return DatabaseError(AutomationErrorNumber::MethodFailed,
                         what + QStringLiteral(": ") + messageOf(m_db));
}

void Connection::execute(const QString& sql)
{
    char* error = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_exec(m_db, text.constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error) : messageOf(m_db);
        sqlite3_free(error);
        throw DatabaseError(AutomationErrorNumber::MethodFailed, message);
    }
}

sqlite3_stmt* Connection::acquireStatement(const QString& sql)
{
    auto found = m_cache->idle.find(sql);
    if (found != m_cache->idle.end() && !found->empty()) {
        sqlite3_stmt* statement = found->back();
        found->pop_back();
        return statement;
    }
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v3(m_db, text.constData(), static_cast<int>(text.size()),
                                      SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc != SQLITE_OK || !statement) {
        const DatabaseError failure = error(QStringLiteral("Cannot prepare \"%1\"").arg(sql));
        sqlite3_finalize(statement);
        throw failure;
    }
    return statement;
}

void Connection::releaseStatement(const QString& sql, sqlite3_stmt* statement)
{
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    m_cache->idle[sql].push_back(statement);
}

Cursor Connection::query(const QString& sql, const QVariantList& parameters)
{
    // The cursor owns the statement from here on: a failure below hands it
    // back to the cache.
    Cursor cursor(shared_from_this(), sql, acquireStatement(sql), parameters);
    const int expected = sqlite3_bind_parameter_count(cursor.m_statement);
    if (expected != parameters.size()) {
        throw DatabaseError(AutomationErrorNumber::InvalidCall,
                            QStringLiteral("\"%1\" takes %2 parameters, %3 were given")
                                .arg(sql)
                                .arg(expected)
                                .arg(parameters.size()));
    }
    if (detail::bindAll(cursor.m_statement, cursor.m_parameters) != SQLITE_OK)
        throw error(QStringLiteral("Cannot bind the parameters of \"%1\"").arg(sql));
    return cursor;
}

void Connection::run(const QString& sql, const QVariantList& parameters)
{
    Cursor statement = query(sql, parameters);
    statement.next();
}

Table Connection::openTable(const QString& table, const QStringList& columns)
{
    auto quoted = [](const QString& name) -> QString {
        QString escaped = name;
        escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + escaped + QLatin1Char('"');
    };
    QStringList names;
    QStringList marks;
    for (const QString& column : columns) {
        names << quoted(column);
        marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO ") + quoted(table) + QStringLiteral(" (") +
                        names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                        marks.join(QLatin1Char(',')) + QLatin1Char(')');
    return Table(shared_from_this(), sql, acquireStatement(sql));
}

qint64 Connection::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

bool Connection::inTransaction() const
{
    return sqlite3_get_autocommit(m_db) == 0;
}

bool Connection::isReadOnly() const
{
    return sqlite3_db_readonly(m_db, "main") != 0;
}

Savepoint::Savepoint(Connection& connection) : m_connection(connection)
{
    m_connection.run(QStringLiteral("SAVEPOINT step"));
}

Savepoint::~Savepoint()
{
    if (!m_open)
        return;
    try {
        m_connection.run(QStringLiteral("ROLLBACK TO step"));
        m_connection.run(QStringLiteral("RELEASE step"));
    } catch (const DatabaseError&) {
        // The connection is unusable; closing it rolls back whatever is left.
    }
}

void Savepoint::release()
{
    m_connection.run(QStringLiteral("RELEASE step"));
    m_open = false;
}

} // namespace kalvento::db
