/*
 * Walks forward over the rows of a prepared statement borrowed from the connection's cache.
 * Connection::query builds the cursor and binds its parameters, next() moves to a row, and fields
 * can be read only while next() has last returned true. Closing or destroying the cursor hands the
 * statement back for reuse.
 */
#include "platform/db/Cursor.h"

#include "platform/db/Connection.h"
#include "platform/db/SqliteSupport.h"

#include <QStringDecoder>

namespace kalvento::db {

Cursor::Cursor(std::shared_ptr<Connection> connection, QString sql, sqlite3_stmt* statement,
               QVariantList parameters)
    : m_connection(std::move(connection)), m_sql(std::move(sql)), m_statement(statement),
      m_parameters(std::move(parameters))
{
}

// The source loses its statement, so that its destructor does not release it a second time. Its
// column count is then 0, which makes field reads on it fail.
Cursor::Cursor(Cursor&& other) noexcept
    : m_connection(std::move(other.m_connection)), m_sql(std::move(other.m_sql)),
      m_statement(std::exchange(other.m_statement, nullptr)),
      m_parameters(std::move(other.m_parameters)), m_onRow(other.m_onRow)
{
}

Cursor& Cursor::operator=(Cursor&& other) noexcept
{
    if (this != &other) {
        // The statement held so far must go back through its own connection before both are
        // overwritten. Without the self-check above, this would close the very cursor being kept.
        close();
        m_connection = std::move(other.m_connection);
        m_sql = std::move(other.m_sql);
        m_statement = std::exchange(other.m_statement, nullptr);
        m_parameters = std::move(other.m_parameters);
        m_onRow = other.m_onRow;
    }
    return *this;
}

Cursor::~Cursor()
{
    close();
}

bool Cursor::next()
{
    if (!m_statement)
        throw DatabaseError(AutomationErrorNumber::ObjectMissing,
                            QStringLiteral("The cursor is closed"));
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) {
        m_onRow = true;
        return true;
    }
    // Cleared at the end and on failure alike, so fields of the previous row can't be read
    // afterwards.
    m_onRow = false;
    if (rc == SQLITE_DONE)
        return false;
    throw m_connection->error(QStringLiteral("Cannot read \"%1\"").arg(m_sql));
}

int Cursor::columnCount() const
{
    return m_statement ? sqlite3_column_count(m_statement) : 0;
}

int Cursor::columnIndex(const QString& name) const
{
    for (int i = 0; i < columnCount(); ++i) {
        // Compared without decoding: the program's field names are ASCII.
        if (name.compare(QLatin1String(sqlite3_column_name(m_statement, i)), Qt::CaseInsensitive) ==
            0)
            return i;
    }
    // Also the answer for a closed cursor, which has no columns; where names repeat, the first
    // column wins.
    return -1;
}

void Cursor::checkField(int column) const
{
    if (!m_onRow || column < 0 || column >= columnCount())
        throw DatabaseError(AutomationErrorNumber::IndexOutOfRange,
                            QStringLiteral("No field %1 on the current row").arg(column));
}

QVariant Cursor::value(int column) const
{
    checkField(column);
    return detail::columnValue(m_statement, column);
}

void Cursor::appendText(int column, QString& target) const
{
    checkField(column);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    // Asked after the text, because the fetch may convert the value to UTF-8 and the length must
    // be that of the result. NULL and empty text both give 0 and leave `target` as it was.
    const int bytes = sqlite3_column_bytes(m_statement, column);
    if (bytes == 0)
        return;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const qsizetype start = target.size();
    // Grows to the decoder's upper bound, decodes in place, then trims. With 3 characters in
    // `target` and "é" (2 bytes) in the column, writing starts at 3 and the final length is 4.
    target.resize(start + decoder.requiredSpace(bytes));
    const QChar* end = decoder.appendToBuffer(target.data() + start, QByteArrayView(text, bytes));
    target.truncate(end - target.constData());
}

QVariant Cursor::value(const QString& name) const
{
    const int column = columnIndex(name);
    if (column < 0)
        throw DatabaseError(AutomationErrorNumber::IndexOutOfRange,
                            QStringLiteral("No field named %1").arg(name));
    return value(column);
}

void Cursor::close()
{
    // The statement goes back first, while the connection and the bound parameters still exist.
    // The reset below may drop the last reference and close the database. A second call finds no
    // statement and does nothing more.
    if (m_statement)
        m_connection->releaseStatement(m_sql, std::exchange(m_statement, nullptr));
    m_parameters.clear();
    m_connection.reset();
    m_onRow = false;
}

} // namespace kalvento::db
