#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace kalvento::test {

// Whether python3 with the xlrd module is there to run xls_dump.py.
bool xlrdAvailable();

// The first worksheet of `path` as xls_dump.py prints it (cells, formats,
// columns), or nothing when the script failed; `error` then says why.
std::optional<QJsonObject> dumpWithXlrd(const QString& path, QString* error);

} // namespace kalvento::test
