#pragma once

#include <QByteArray>
#include <QString>

namespace kalvento::test {

// The bytes of a file, or "<missing>" when it cannot be read.
QByteArray readFile(const QString& path);

// Writes `bytes` to `path`, replacing what was there; false when that fails.
bool writeFile(const QString& path, const QByteArray& bytes);

} // namespace kalvento::test
