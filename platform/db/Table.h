#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariantList>

#include <memory>
#include <optional>

struct sqlite3_stmt;

namespace kalvento::db {

class Connection;

// A table open for adding rows: each addRow() stores one row whose fields are
// the columns named when the table was opened, and returns the counter the
// database assigned to it (the row id, which an INTEGER PRIMARY KEY column
// such as a counter field holds).
class Table {
public:
    Table(Table&& other) noexcept;
    Table& operator=(Table&& other) noexcept;
    ~Table();

    qint64 addRow(const QVariantList& values);
    // The same, except where a unique index of the table already holds a
    // row equal to this one (by the index's collation): then nothing is
    // added, and the result is empty.
    std::optional<qint64> addRowUnlessHeld(const QVariantList& values);
    // addRow for a row of an integer and a text, bound as they are rather
    // than through QVariants: a creation job adds one for every text it finds.
    qint64 addRow(qint64 number, QStringView text);
    bool isOpen() const { return m_statement != nullptr; }
    void close();

private:
    friend class Connection;
    Table(std::shared_ptr<Connection> connection, QString sql, sqlite3_stmt* statement);
    // Raises DatabaseError unless the table is open and a row has `count` fields.
    void requireFields(qsizetype count) const;
    // Adds the row bound (`bound`: the result of binding it) and makes the
    // statement ready for the next one.
    std::optional<qint64> store(int bound, bool unlessHeld);

    std::shared_ptr<Connection> m_connection;
    QString m_sql;
    sqlite3_stmt* m_statement = nullptr;
};

} // namespace kalvento::db
