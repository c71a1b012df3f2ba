#include "platform/sheet/xls/biff/SharedStringTable.h"

#include "platform/sheet/xls/biff/ContinuedRecords.h"

namespace kalvento::sheet {

std::optional<SharedStringPlaces> readSharedStrings(const std::vector<biff::Record>& records,
                                                    TextStore& texts)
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

    // No string has more characters than the bytes that hold it.
    texts.reserve(texts.size() + bytes);
    SharedStringPlaces strings;
    strings.reserve(unique);
    for (uint32_t i = 0; i < unique; ++i) {
        const auto text = readContinuedString(table, texts);
        if (!text)
            return std::nullopt;
        strings.push_back(*text);
    }
    return strings;
}

} // namespace kalvento::sheet
