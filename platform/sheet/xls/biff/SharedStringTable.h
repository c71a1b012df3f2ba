#pragma once

#include "platform/sheet/xls/biff/BiffStream.h"

#include <QString>

#include <optional>
#include <vector>

namespace kalvento::sheet {

// The strings of a BIFF8 shared-string table: the SST record followed by its
// CONTINUE records, in stream order. A string may run across any number of
// records; where its characters go on in the next record, that record starts
// with a flags byte that gives their width anew. Formatting runs and phonetic
// data are skipped. Returns nothing when the table is damaged: a string or
// its header runs past the last record, or the table holds fewer strings
// than it declares.
std::optional<std::vector<QString>> readSharedStrings(const std::vector<biff::Record>& records);

} // namespace kalvento::sheet
