#include "engine/WordListDb.h"

#include "engine/AppPaths.h"
#include "engine/SharedState.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "platform/fileio/AtomicFile.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace kalvento {

namespace {

const QString LookupSql = QStringLiteral("SELECT * FROM Texts WHERE Text = ?");

// The two tables a creation job adds rows to, open from OpenWordListDb to
// CloseWordListTables.
struct OpenTables {
    std::optional<db::Table> texts;
    std::optional<db::Table> pages;
};

OpenTables& tables()
{
    static OpenTables open;
    return open;
}

db::Connection& connection()
{
    if (!shared().WordListDb)
        throw db::DatabaseError(AutomationErrorNumber::ObjectMissing,
                                QStringLiteral("The word-list database is not open"));
    return *shared().WordListDb;
}

db::Table& openTable(std::optional<db::Table>& table)
{
    if (!table || !table->isOpen())
        throw db::DatabaseError(AutomationErrorNumber::ObjectMissing,
                                QStringLiteral("The word-list tables are not open"));
    return *table;
}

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

void OpenWordListDb()
{
    // The tables and connection of an earlier job go first, so that a failure
    // below leaves no connection to a previous job's texts.
    tables() = {};
    shared().WordListDb.reset();

    const QString path = wordListDbPath();
    if (!QFile::exists(path))
        copyTemplate(path);
    shared().WordListDb = db::Connection::open(path);

    db::Connection& db = *shared().WordListDb;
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
    tables().texts = db.openTable(QStringLiteral("Texts"), {QStringLiteral("Text")});
    tables().pages =
        db.openTable(QStringLiteral("Pages"), {QStringLiteral("ID_Text"), QStringLiteral("Page")});
}

void StoreText(const QString& item, const QString& page)
{
    db::Connection& db = connection();
    db::Table& texts = openTable(tables().texts);
    db::Table& pages = openTable(tables().pages);

    db::Savepoint step(db);
    qint64 id = 0;
    {
        db::Cursor lookup = db.query(LookupSql, {item});
        if (lookup.next())
            id = lookup.value(QStringLiteral("ID")).toLongLong();
        else
            id = texts.addRow({item});
    }
    pages.addRow({id, page});
    step.release();
}

void CloseWordListTables()
{
    OpenTables& open = tables();
    if (open.texts)
        open.texts->close();
    if (open.pages)
        open.pages->close();
    open = {};
    if (shared().WordListDb && shared().WordListDb->inTransaction())
        shared().WordListDb->execute(QStringLiteral("COMMIT"));
}

} // namespace kalvento
