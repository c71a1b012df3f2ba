#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalvento::test {

// Every cell of the first worksheet as FreeXL itself gives it (text cells as
// their text, other cells as "<type>"), without the program's reader.
struct FreeXlSheet {
    unsigned rows = 0;
    unsigned columns = 0;
    std::vector<QStringList> cells;
};

std::optional<FreeXlSheet> dumpWithFreeXl(const QString& path, QString* error);

} // namespace kalvento::test
