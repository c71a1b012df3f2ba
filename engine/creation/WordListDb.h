#pragma once

#include "platform/automation/AutomationError.h"
#include "platform/db/Table.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace kalvento {

namespace db {
class Connection;
}

// Raised by OpenWordListDb when the scratch database cannot be made the
// user's own: a file is in its place that is not a database the user can
// write and it cannot be replaced, or there is no private folder for it. The
// creation job stops on it rather than gather into, or export, texts that are
// not its own.
class WordListDbUnusable : public AutomationError {
public:
    WordListDbUnusable(QString path, const QString& reason)
        : AutomationError(AutomationErrorNumber::PermissionDenied, reason), m_path(std::move(path))
    {
    }
    const QString& path() const { return m_path; }

private:
    QString m_path;
};

// TEMP + "/wlTemp.mdb". With TEMP unset or empty the file is the user's own
// in a folder of the user's alone (privateTempFolder); empty, with `error`
// telling why, when there is no such folder.
QString wordListDbPath(QString* error = nullptr);

// The temporary word-list database "wlTemp.mdb" in the TEMP folder, made from
// the application folder's "template.mdb" when it is missing. A creation job
// owns one: it calls OpenWordListDb once, StoreText for every gathered item
// in order and CloseWordListTables after the last drawing, and then hands it
// to the export, which reads through the connection that stays open until
// the object goes. Each step raises AutomationError when it fails; the
// creation job skips a failing step.
class WordListDb {
public:
    WordListDb();
    ~WordListDb();
    WordListDb(const WordListDb&) = delete;
    WordListDb& operator=(const WordListDb&) = delete;

    // Makes sure the file exists, replaces the connection with a new one,
    // empties Pages and then Texts, and opens the two tables for adding rows.
    // Everything stored until CloseWordListTables is one transaction.
    //
    // An existing file is reused only when it is the user's own database that
    // can be written and emptied; any other file (empty, damaged, read-only,
    // another user's) is replaced from the template first, together with its
    // journal. Raises WordListDbUnusable when that fails.
    void OpenWordListDb();

    // Records one occurrence: finds `item` in Texts (ignoring case) or adds
    // it, then adds one Pages row naming it. A store that fails adds no Pages
    // row, and a text it had just added is taken out again.
    void StoreText(const QString& item, const QString& page);

    // Closes the two tables and commits what the job stored; the connection
    // stays open.
    void CloseWordListTables();

    // The open connection; null before the database is opened and when
    // opening it failed.
    const std::shared_ptr<db::Connection>& connection() const { return m_connection; }

private:
    db::Connection& openConnection() const;
    static db::Table& openTable(std::optional<db::Table>& table);

    std::shared_ptr<db::Connection> m_connection;

    // The two tables a creation job adds rows to, open from OpenWordListDb to
    // CloseWordListTables, and the ids of the texts this job has stored so
    // far, under the exact spelling that was handed over. Most gathered texts
    // repeat (a symbol name on every sheet); remembering their ids spares the
    // database a search of its index for each of them. Only spellings the
    // database itself has matched or added are remembered, and a spelling
    // differing from them in case goes to the database, which stays the one
    // place that decides what a new text is.
    struct OpenTables {
        std::optional<db::Table> texts;
        std::optional<db::Table> pages;
        QHash<QString, qint64> storedIds;
    } m_tables;
};

} // namespace kalvento
