#include "engine/creation/WordListDb.h"

#include "engine/files/AppPaths.h"
#include "engine/state/IgnoreErrors.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "platform/fileio/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <optional>
#include <unistd.h>

namespace kalvento {

namespace {

const QString LookupSql = QStringLiteral("SELECT * FROM Texts WHERE Text = ?");
const QString RemoveTextSql = QStringLiteral("DELETE FROM Texts WHERE ID = ?");

// Files made from an older template carry an index on Pages. The export
// reads the pages in one pass and needs none, and keeping one up to date row
// by row would cost a job more than all its look-ups, so it goes when a job
// starts.
const QString DropPagesIndexSql = QStringLiteral("DROP INDEX IF EXISTS PagesByTextAndPage");

void copyTemplate(const QString& target)
{
    const QString source = joinPath(applicationFolder(), QStringLiteral("template.mdb"));
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        throw db::DatabaseError(AutomationErrorNumber::FileNotFound,
                                QStringLiteral("Cannot read %1").arg(source));
    QString error;
    if (!fileio::writeFileAtomically(target, file.readAll(), &error))
        throw db::DatabaseError(AutomationErrorNumber::PermissionDenied, error);
}

// Opens the file as the job's database and empties it. Raises DatabaseError
// when it is not a database of the user's own that can be written and
// emptied: another user's file (which SQLite would open read-only without a
// word, or which that user could read and change), a read-only file, an
// empty or damaged file, a file without the tables.
std::shared_ptr<db::Connection> openOwnDatabase(const QString& path)
{
    const QFileInfo file(path);
    if (file.isSymLink() || !file.isFile() || file.ownerId() != ::geteuid())
        throw db::DatabaseError(AutomationErrorNumber::PermissionDenied,
                                QStringLiteral("%1 is not a file of this user").arg(path));
    auto connection = db::Connection::open(path);
    if (connection->isReadOnly())
        throw db::DatabaseError(AutomationErrorNumber::PermissionDenied,
                                QStringLiteral("%1 cannot be written").arg(path));
    // The file is scratch space that every job empties and refills. A
    // write-ahead log keeps it whole through a crash at any point, and
    // without a sync per commit it costs little; a power loss can at worst
    // drop the last job's rows, which the next job rebuilds anyway.
    connection->execute(QStringLiteral("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL"));
    // Occurrences first, then the texts they name. A delete that fails would
    // leave an earlier job's texts to be exported as this job's.
    connection->execute(QStringLiteral("DELETE FROM pages"));
    connection->execute(QStringLiteral("DELETE FROM texts"));
    return connection;
}

// Removes the file and what SQLite keeps beside it (also when the file itself
// has gone), so that the template's copy starts without another file's
// journal.
void removeScratchFile(const QString& path)
{
    for (const QString& suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        const QByteArray name = QFile::encodeName(path + suffix);
        if (::unlink(name.constData()) != 0 && errno != ENOENT)
            throw WordListDbUnusable(path, QStringLiteral("%1 cannot be replaced: %2")
                                               .arg(path + suffix, qt_error_string(errno)));
    }
}

std::shared_ptr<db::Connection> openScratchDatabase(const QString& path)
{
    const QFileInfo file(path);
    if (file.exists() || file.isSymLink()) {
        try {
            return openOwnDatabase(path);
        } catch (const db::DatabaseError&) {
        }
    }
    removeScratchFile(path);
    copyTemplate(path);
    try {
        return openOwnDatabase(path);
    } catch (const db::DatabaseError& failure) {
        throw WordListDbUnusable(path, failure.description());
    }
}

} // namespace

QString wordListDbPath(QString* error)
{
    QString folder = qEnvironmentVariable("TEMP");
    if (folder.isEmpty())
        folder = privateTempFolder(error);
    if (folder.isEmpty())
        return {};
    return joinPath(folder, QStringLiteral("wlTemp.mdb"));
}

WordListDb::WordListDb() = default;
WordListDb::~WordListDb() = default;

db::Connection& WordListDb::openConnection() const
{
    if (!m_connection)
        throw db::DatabaseError(AutomationErrorNumber::ObjectMissing,
                                QStringLiteral("The word-list database is not open"));
    return *m_connection;
}

db::Table& WordListDb::openTable(std::optional<db::Table>& table)
{
    if (!table || !table->isOpen())
        throw db::DatabaseError(AutomationErrorNumber::ObjectMissing,
                                QStringLiteral("The word-list tables are not open"));
    return *table;
}

void WordListDb::OpenWordListDb()
{
    // The tables and connection of an earlier opening go first, so that a
    // failure below leaves no connection to the texts stored before.
    m_tables = {};
    m_connection.reset();

    QString why;
    const QString path = wordListDbPath(&why);
    if (path.isEmpty())
        throw WordListDbUnusable(path, why);
    m_connection = openScratchDatabase(path);

    db::Connection& db = *m_connection;
    db.execute(QStringLiteral("BEGIN"));
    // Failing to drop the index costs time, never a row.
    resumeNext([&] { db.execute(DropPagesIndexSql); });
    m_tables.texts = db.openTable(QStringLiteral("Texts"), {QStringLiteral("Text")});
    m_tables.pages =
        db.openTable(QStringLiteral("Pages"), {QStringLiteral("ID_Text"), QStringLiteral("Page")});
}

void WordListDb::StoreText(const QString& item, const QString& page)
{
    db::Connection& db = openConnection();
    OpenTables& open = m_tables;
    db::Table& texts = openTable(open.texts);
    db::Table& pages = openTable(open.pages);

    if (const auto known = open.storedIds.constFind(item); known != open.storedIds.cend()) {
        pages.addRow(*known, page);
        return;
    }

    // Most texts a job gathers are new to the table: the row goes in at once,
    // and only where the unique index on Text holds the text already (in
    // another case) is it looked up.
    qint64 id = 0;
    const std::optional<qint64> newId = texts.addRowUnlessHeld({item});
    const bool added = newId.has_value();
    if (added) {
        id = *newId;
    } else {
        db::Cursor lookup = db.query(LookupSql, {item});
        if (!lookup.next())
            throw db::DatabaseError(AutomationErrorNumber::InvalidCall,
                                    QStringLiteral("The text was refused but not found: %1")
                                        .arg(item));
        id = lookup.value(QStringLiteral("ID")).toLongLong();
    }
    // A Pages row only ever takes the id that the look-up or the insert just
    // gave. Each statement is atomic, so a failing insert adds no row; when it
    // is the Pages row of a text added just now, the text goes again, so that
    // a failed store leaves neither row.
    try {
        pages.addRow(id, page);
    } catch (const db::DatabaseError&) {
        if (added)
            resumeNext([&] { db.run(RemoveTextSql, {id}); });
        throw;
    }
    open.storedIds.insert(item, id);
}

void WordListDb::CloseWordListTables()
{
    OpenTables& open = m_tables;
    if (open.texts)
        open.texts->close();
    if (open.pages)
        open.pages->close();
    open = {};
    if (m_connection && m_connection->inTransaction())
        m_connection->execute(QStringLiteral("COMMIT"));
}

} // namespace kalvento
