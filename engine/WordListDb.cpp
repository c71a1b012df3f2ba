#include "engine/WordListDb.h"

#include "engine/AppPaths.h"
#include "engine/SharedState.h"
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

// A text this job has stored, under its case-folded form.
struct StoredText {
    QString text;
    qint64 id = 0;
};

// The two tables a creation job adds rows to, open from OpenWordListDb to
// CloseWordListTables, and the ids of the texts this job has stored so far.
// Most gathered texts repeat (a symbol name on every sheet); remembering their
// ids saves the database look-up, which is what a store costs most. Only ids
// of stores that completed are remembered, a hit is confirmed with the same
// comparison the database's collation makes, and anything else goes to the
// database, which stays the one place that decides what a new text is.
struct OpenTables {
    std::optional<db::Table> texts;
    std::optional<db::Table> pages;
    QHash<QString, StoredText> storedIds;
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
    auto& storedIds = tables().storedIds;

    // A text stored before: one row, which either is added or is not.
    const QString key = item.toCaseFolded();
    if (const auto known = storedIds.constFind(key);
        known != storedIds.cend() && known->text.compare(item, Qt::CaseInsensitive) == 0) {
        pages.addRow({known->id, page});
        return;
    }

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
    storedIds.insert(key, {item, id});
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
