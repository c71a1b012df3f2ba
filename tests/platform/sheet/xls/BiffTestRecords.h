#pragma once

// Pieces for building BIFF streams record by record in the reader tests.

#include "platform/sheet/xls/biff/BiffStream.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kalvento::test {

using RecordWriter = std::function<void(sheet::biff::StreamWriter&)>;

// A record of `id` holding `fixed` zero bytes and then `tail`.
inline RecordWriter record(uint16_t id, int fixed, std::string tail = {})
{
    return [=](sheet::biff::StreamWriter& out) {
        out.beginRecord(id);
        for (int i = 0; i < fixed; ++i)
            out.u8(0);
        out.bytes(tail.data(), static_cast<int>(tail.size()));
        out.endRecord();
    };
}

// Little-endian bytes of a 16-bit value.
inline std::string u16(uint16_t value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

} // namespace kalvento::test
