#pragma once

#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QByteArray>
#include <QString>

namespace kalvento::test {

// Writes `bytes` to a new file in a fresh temporary folder and returns its path.
inline QString settingsFileWith(const QByteArray& bytes,
                                const QString& name = QStringLiteral("s.ini"))
{
    const QString path = makeTempFolder() + u'/' + name;
    writeFile(path, bytes);
    return path;
}

} // namespace kalvento::test
