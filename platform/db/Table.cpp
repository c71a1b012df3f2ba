/*
 * Adds rows through one prepared statement that is bound, stepped and reset again for each row. An
 * add first checks that the table is open and the field count fits, then binds, then passes the
 * bind result to store(), which steps, captures an error and clears the statement. The statement
 * belongs to the connection: close() hands it back under its SQL text, and the destructor and move
 * assignment go through close() too.
 */
#include "platform/db/Table.h"

#include "platform/db/Connection.h"
#include "platform/db/SqliteSupport.h"

#include <optional>

namespace kalvento::db {

Table::Table(std::shared_ptr<Connection> connection, QString sql, sqlite3_stmt* statement)
    : m_connection(std::move(connection)), m_sql(std::move(sql)), m_statement(statement)
{
}

// The source keeps a null statement, so its destructor has nothing to hand back and a later add on
// it raises the closed error.
Table::Table(Table&& other) noexcept
    : m_connection(std::move(other.m_connection)), m_sql(std::move(other.m_sql)),
      m_statement(std::exchange(other.m_statement, nullptr))
{
}

Table& Table::operator=(Table&& other) noexcept
{
    if (this != &other) {
        // The statement held so far must go back first, since overwriting the pointer would lose
        // it.
        close();
        m_connection = std::move(other.m_connection);
        m_sql = std::move(other.m_sql);
        m_statement = std::exchange(other.m_statement, nullptr);
    }
    return *this;
}

Table::~Table()
{
    close();
}

qint64 Table::addRow(const QVariantList& values)
{
    requireFields(values.size());
    // With `unlessHeld` false, store() either throws or returns a number, so the result
    // dereferenced here is never empty.
    return *store(detail::bindAll(m_statement, values), false);
}

std::optional<qint64> Table::addRowUnlessHeld(const QVariantList& values)
{
    requireFields(values.size());
    return store(detail::bindAll(m_statement, values), true);
}

qint64 Table::addRow(qint64 number, QStringView text)
{
    requireFields(2);
    int bound = sqlite3_bind_int64(m_statement, 1, number);
    if (bound == SQLITE_OK) {
        // As a QString is bound from a row of QVariants: a null text is the
        // empty text, not NULL.
        const char16_t* units = text.isNull() ? u"" : text.utf16();
        bound = sqlite3_bind_text64(m_statement, 2, reinterpret_cast<const char*>(units),
                                    static_cast<sqlite3_uint64>(text.size()) * sizeof(char16_t),
                                    SQLITE_STATIC, SQLITE_UTF16);
    }
    return *store(bound, false);
}

void Table::requireFields(qsizetype count) const
{
    if (!m_statement)
        throw DatabaseError(AutomationErrorNumber::ObjectMissing,
                            QStringLiteral("The table is closed"));
    // SQLite treats unbound parameters as NULL, so without this check a short row would be stored
    // with silent gaps.
    if (sqlite3_bind_parameter_count(m_statement) != count)
        throw DatabaseError(AutomationErrorNumber::InvalidCall,
                            QStringLiteral("A row of %1 fields was given for \"%2\"")
                                .arg(count)
                                .arg(m_sql));
}

std::optional<qint64> Table::store(int bound, bool unlessHeld)
{
    // A failed bind skips the step, and its code takes the same error path as a failed step.
    const int rc = bound == SQLITE_OK ? sqlite3_step(m_statement) : bound;
    // A refused row undoes only its own statement: the transaction goes on.
    const bool held = unlessHeld && rc != SQLITE_DONE &&
                      sqlite3_extended_errcode(sqlite3_db_handle(m_statement)) ==
                          SQLITE_CONSTRAINT_UNIQUE;
    // The texts were bound where they lie: let go of them.
    std::optional<DatabaseError> error;
    // The error is built before the reset but thrown after it, so the statement is ready for
    // another row even when this one failed.
    if (rc != SQLITE_DONE && !held)
        error = m_connection->error(QStringLiteral("Cannot add a row with \"%1\"").arg(m_sql));
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    if (error)
        throw *error;
    if (held)
        return std::nullopt;
    return m_connection->lastInsertId();
}

void Table::close()
{
    // The member is emptied as the statement is handed over, so a second close() does nothing. The
    // connection is let go last because it takes the statement back.
    if (m_statement)
        m_connection->releaseStatement(m_sql, std::exchange(m_statement, nullptr));
    m_connection.reset();
}

} // namespace kalvento::db
