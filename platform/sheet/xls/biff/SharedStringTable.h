#pragma once

#include "platform/sheet/TextStore.h"
#include "platform/sheet/xls/biff/BiffStream.h"

#include <optional>
#include <vector>

namespace kalvento::sheet {

// Where each string of a shared-string table stands in a TextStore.
using SharedStringPlaces = std::vector<TextRef, memory::BulkAllocator<TextRef>>;

// The strings of a BIFF8 shared-string table: the SST record followed by its
// CONTINUE records, in stream order. A string may run across any number of
// records; where its characters go on in the next record, that record starts
// with a flags byte that gives their width anew. Formatting runs and phonetic
// data are skipped. The strings are added to `texts`, one after another;
// returns where each stands, or nothing when the table is damaged: a string
// or its header runs past the last record, or the table holds fewer strings
// than it declares.
std::optional<SharedStringPlaces> readSharedStrings(const std::vector<biff::Record>& records,
                                                    TextStore& texts);

} // namespace kalvento::sheet
