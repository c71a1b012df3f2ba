#include "engine/creation/WordListDb.h"

#include "engine/files/AppPaths.h"
#include "engine/state/IgnoreErrors.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "platform/fileio/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <optional>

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

} // namespace

QString wordListDbPath()
{
    QString folder = qEnvironmentVariable("TEMP");
    if (folder.isEmpty())
        folder = QDir::tempPath();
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

    const QString path = wordListDbPath();
    if (!QFile::exists(path))
        copyTemplate(path);
    m_connection = db::Connection::open(path);

    db::Connection& db = *m_connection;
    // The file is scratch space that every job empties and refills, but it
    // is never replaced: a file damaged by a crash would quietly empty every
    // later word list. A write-ahead log keeps it whole through a crash at any
    // point, and without a sync per commit it costs little; a power loss can
    // at worst drop the last job's rows, which the next job rebuilds anyway.
    db.execute(QStringLiteral("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL"));
    // Occurrences first, then the texts they name. A delete that fails leaves
    // its rows and the job goes on.
    for (const QString& statement :
         {QStringLiteral("DELETE FROM pages"), QStringLiteral("DELETE FROM texts")}) {
        try {
            db.execute(statement);
        } catch (const db::DatabaseError&) {
        }
    }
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
        pages.addRow({*known, page});
        return;
    }

    qint64 id = 0;
    bool added = false;
    {
        db::Cursor lookup = db.query(LookupSql, {item});
        if (lookup.next()) {
            id = lookup.value(QStringLiteral("ID")).toLongLong();
        } else {
            id = texts.addRow({item});
            added = true;
        }
    }
    // A Pages row only ever takes the id that the look-up or the insert just
    // gave. Each statement is atomic, so a failing insert adds no row; when it
    // is the Pages row of a text added just now, the text goes again, so that
    // a failed store leaves neither row.
    try {
        pages.addRow({id, page});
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
