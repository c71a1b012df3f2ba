#pragma once

// Inside the database layer only: binding and reading values of SQLite
// statements. Nothing outside platform/db includes sqlite3.h.

#include <QVariant>
#include <QVariantList>

#include <sqlite3.h>

namespace kalvento::db::detail {

// Binds `values` to the statement's parameters 1..n; returns the SQLite result.
// Texts are bound where they lie, without a copy: `values` must stay alive
// and unchanged until the statement is reset and its bindings cleared.
int bindAll(sqlite3_stmt* statement, const QVariantList& values);

QVariant columnValue(sqlite3_stmt* statement, int column);

// Registers the case-insensitive collation on a connection.
int registerCollation(sqlite3* db);

// The collation's comparison, for the tests of its order.
int compareIgnoringCase(const char* a, int aLength, const char* b, int bLength);

} // namespace kalvento::db::detail
