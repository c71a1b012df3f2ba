#pragma once

#include "engine/creation/WordListDb.h"
#include "engine/files/AppPaths.h"
#include "platform/db/Connection.h"

#include "PrintQString.h"

#include "TestEnvironment.h"

#include <QFile>
#include <QStringList>

#include <cstdlib>

namespace kalvento::test {

// Gives a test its own TEMP folder (so its "wlTemp.mdb" is new) and puts it
// back afterwards.
class ScratchDatabase {
public:
    ScratchDatabase() : m_oldTemp(qgetenv("TEMP"))
    {
        folder = makeTempFolder(QStringLiteral("temp"));
        setenv("TEMP", folder.toUtf8().constData(), 1);
    }
    ~ScratchDatabase()
    {
        setApplicationFolderForTesting(QString());
        setenv("TEMP", m_oldTemp.constData(), 1);
    }
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    QString path() const { return folder + QStringLiteral("/wlTemp.mdb"); }

    // Rows of a query on the database file, fields joined by "|": what a job
    // committed, read through a connection of the test's own.
    static QStringList rows(const QString& sql)
    {
        QStringList result;
        db::Cursor cursor = db::Connection::open(wordListDbPath())->query(sql);
        while (cursor.next()) {
            QStringList fields;
            for (int i = 0; i < cursor.columnCount(); ++i)
                fields << cursor.value(i).toString();
            result << fields.join(QLatin1Char('|'));
        }
        return result;
    }

    // Every Pages row as "Text|Page", in insertion order.
    static QStringList occurrences()
    {
        return rows(QStringLiteral(
            "SELECT Texts.Text, Pages.Page FROM Pages JOIN Texts ON Texts.ID = Pages.ID_Text "
            "ORDER BY Pages.rowid"));
    }

    QString folder;

private:
    QByteArray m_oldTemp;
};

} // namespace kalvento::test
