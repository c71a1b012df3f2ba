#pragma once

#include "platform/db/Cursor.h"
#include "platform/db/DatabaseError.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariantList>

#include <memory>

struct sqlite3;

namespace kalvento::db {

class Table;

// Name of the collation registered on every connection: text compares and
// sorts without regard to the case of any letter (Å = å, É = é, not only
// ASCII). Schemas name it on their text columns so that equality, DISTINCT,
// ORDER BY and unique indexes all follow it.
inline constexpr char CaseInsensitiveCollation[] = "UNICASE";

// True when the collation holds `a` and `b` equal: Qt's case-insensitive
// compare finds them equal, which is the equality the collation implements.
inline bool sameText(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// One connection to a database file, with what the program needs of a
// desktop database: statements, forward cursors over queries with bound
// parameters, tables that rows are added to, and transactions. Every failure
// raises DatabaseError. Cursors and tables keep their connection alive.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    enum class OpenMode {
        ExistingFile, // the file must exist: a missing file is an error
        CreateFile,   // a missing file is created empty
    };

    static std::shared_ptr<Connection> open(const QString& path,
                                            OpenMode mode = OpenMode::ExistingFile);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QString path() const { return m_path; }

    // Runs one or more statements that return no rows.
    void execute(const QString& sql);

    // Runs one statement that returns no rows, with bound parameters, through
    // the statement cache (for statements run again and again).
    void run(const QString& sql, const QVariantList& parameters = {});

    // Opens a forward cursor over `sql`; `parameters` bind to its "?" marks in
    // order (QString as text, integers, doubles, QByteArray as a blob, a null
    // QVariant as NULL). Values are never spliced into the statement.
    Cursor query(const QString& sql, const QVariantList& parameters = {});

    // A table to add rows to: `columns` are the fields each added row sets.
    Table openTable(const QString& table, const QStringList& columns);

    // The counter (row id) the database assigned to the last added row.
    qint64 lastInsertId() const;

    bool inTransaction() const;

    // Whether the database can only be read (the system opened the file
    // read-only: no write permission on it).
    bool isReadOnly() const;

private:
    friend class Cursor;
    friend class Table;
    struct StatementCache;

    explicit Connection(QString path);
    struct sqlite3_stmt* acquireStatement(const QString& sql);
    void releaseStatement(const QString& sql, struct sqlite3_stmt* statement);
    DatabaseError error(const QString& what) const;

    QString m_path;
    sqlite3* m_db = nullptr;
    std::unique_ptr<StatementCache> m_cache;
};

// A savepoint that rolls back unless it is released: a step of several
// statements either leaves all its rows or none.
class Savepoint {
public:
    explicit Savepoint(Connection& connection);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void release();

private:
    Connection& m_connection;
    bool m_open = true;
};

} // namespace kalvento::db
