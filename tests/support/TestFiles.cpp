/*
 * Reads and writes whole files as raw bytes; without QIODevice::Text no line endings are
 * converted, so "\r\n" stays as given.
 */
#include "TestFiles.h"

#include <QFile>

namespace kalvento::test {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<missing>");
    return file.readAll();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

} // namespace kalvento::test
