// Build tool: makes a database file from an SQL script, through the program's
// own connection class so that the schema may name its collation.
//   make_database <script.sql> <output file>
// An existing output file is replaced.
#include "platform/db/Connection.h"

#include <QFile>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_database <script.sql> <output>\n");
        return 2;
    }
    const QString script = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    QFile source(script);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QString sql = QString::fromUtf8(source.readAll());
    const QString partial = output + QStringLiteral(".part");
    QFile::remove(partial);
    try {
        auto connection =
            kalvento::db::Connection::open(partial, kalvento::db::Connection::OpenMode::CreateFile);
        connection->execute(sql);
    } catch (const kalvento::AutomationError& error) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.what());
        QFile::remove(partial);
        return 1;
    }
    QFile::remove(output);
    if (!QFile::rename(partial, output)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
