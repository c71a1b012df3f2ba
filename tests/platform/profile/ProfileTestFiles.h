#pragma once

#include "TestEnvironment.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace kalvento::test {

// Writes `bytes` to a new file in a fresh temporary folder and returns its path.
inline QString settingsFileWith(const QByteArray& bytes,
                                const QString& name = QStringLiteral("s.ini"))
{
    const QString path = makeTempFolder() + u'/' + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

inline QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<missing>");
    return file.readAll();
}

} // namespace kalvento::test
