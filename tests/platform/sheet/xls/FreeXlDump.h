#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalvento::test {

// Every cell of the first worksheet as FreeXL itself gives it, without the
// program's reader: texts and dates as FreeXL writes them, whole numbers as
// digits, other numbers in the General form, other cells as "<type N>".
struct FreeXlSheet {
    unsigned rows = 0;
    unsigned columns = 0;
    std::vector<QStringList> cells;
};

std::optional<FreeXlSheet> dumpWithFreeXl(const QString& path, QString* error);

} // namespace kalvento::test
