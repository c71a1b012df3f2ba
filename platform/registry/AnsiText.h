#pragma once

#include <QByteArray>
#include <QString>

namespace kalvento::registry {

// The system's ANSI code page is UTF-8 here. Bytes that are not valid UTF-8
// come from the original platform and are read as Windows-1252.
QByteArray encodeAnsi(const QString& text);
QString decodeAnsi(const QByteArray& bytes);

} // namespace kalvento::registry
