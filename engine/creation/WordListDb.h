#pragma once

#include <QString>

namespace kalvento {

// The temporary word-list database "wlTemp.mdb" in the TEMP folder, made from
// the application folder's "template.mdb" when it is missing. A creation job
// calls OpenWordListDb once, StoreText for every gathered item in order and
// CloseWordListTables after the last drawing; the connection stays open in
// shared().WordListDb for the export. Each step raises AutomationError when it
// fails; the creation job skips a failing step.

// TEMP + "/wlTemp.mdb"; with TEMP unset or empty, the system temporary folder.
QString wordListDbPath();

// Makes sure the file exists, replaces the shared connection with a new one,
// empties Pages and then Texts, and opens the two tables for adding rows.
// Everything stored until CloseWordListTables is one transaction.
void OpenWordListDb();

// Records one occurrence: finds `item` in Texts (ignoring case) or adds it,
// then adds one Pages row naming it. A store that fails adds no Pages row, and
// a text it had just added is taken out again.
void StoreText(const QString& item, const QString& page);

// Closes the two tables and commits what the job stored; the connection
// stays open.
void CloseWordListTables();

} // namespace kalvento
