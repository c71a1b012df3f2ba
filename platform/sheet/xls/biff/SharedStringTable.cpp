#include "platform/sheet/xls/biff/SharedStringTable.h"

#include "platform/sheet/xls/biff/ContinuedRecords.h"

namespace kalvento::sheet {

std::optional<std::vector<QString>> readSharedStrings(const std::vector<biff::Record>& records)
{
    if (records.empty() || records.front().size < 8)
        return std::nullopt;
    ContinuedRecords table(records);
    uint32_t references, unique;
    table.read(4, &references);
    table.read(4, &unique);
    // Each string takes at least three bytes, so a count beyond that is damage
    // and must not decide how much memory is reserved.
    qsizetype bytes = 0;
    for (const biff::Record& record : records)
        bytes += record.size;
    if (unique > static_cast<uint64_t>(bytes) / 3)
        return std::nullopt;

    std::vector<QString> strings;
    strings.reserve(unique);
    for (uint32_t i = 0; i < unique; ++i) {
        auto text = readContinuedString(table);
        if (!text)
            return std::nullopt;
        strings.push_back(std::move(*text));
    }
    return strings;
}

} // namespace kalvento::sheet
