#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

struct sqlite3_stmt;

namespace kalvento::db {

class Connection;

// A forward, read-only cursor over the rows of a query. It starts before the
// first row: each next() moves to the following row and returns false past
// the last. Fields are read by position or by name. Closing (or destroying)
// the cursor hands its statement back to the connection.
class Cursor {
public:
    Cursor(Cursor&& other) noexcept;
    Cursor& operator=(Cursor&& other) noexcept;
    ~Cursor();

    bool next();
    int columnCount() const;
    int columnIndex(const QString& name) const; // -1 when there is no such field

    // The field of the current row: a null QVariant for NULL, qint64 for
    // integers, double, QString for text, QByteArray for a blob.
    QVariant value(int column) const;
    QVariant value(const QString& name) const;

    // Appends the field of the current row as text to `target` (nothing for
    // NULL), without a string of its own for each row.
    void appendText(int column, QString& target) const;

    void close();

private:
    friend class Connection;
    Cursor(std::shared_ptr<Connection> connection, QString sql, sqlite3_stmt* statement,
           QVariantList parameters);
    void checkField(int column) const;

    std::shared_ptr<Connection> m_connection;
    QString m_sql;
    sqlite3_stmt* m_statement = nullptr;
    // Bound without a copy, so kept for as long as the statement runs.
    QVariantList m_parameters;
    bool m_onRow = false;
};

} // namespace kalvento::db
