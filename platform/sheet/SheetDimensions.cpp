/*
 * Checks the DIMENSIONS records of a workbook stream without reading its cells. Each function
 * makes its own pass over the stream and stops at the first record that settles the answer.
 */
#include "platform/sheet/SheetDimensions.h"

#include "platform/sheet/BiffRecords.h"
#include "platform/sheet/BiffStream.h"
#include "platform/sheet/WorksheetData.h"

namespace kalvento::sheet {

bool declaresOversizedSheet(const QByteArray& stream)
{
    biff::StreamReader reader(stream, 0);
    while (const auto record = reader.next()) {
        if (record->id != biff::Dimensions)
            continue;
        uint32_t rows = 0, columns = 0;
        if (record->size >= 14) { // BIFF8: 32-bit row numbers
            rows = record->u32(4);
            columns = record->u16(10);
        } else if (record->size >= 10) {
            rows = record->u16(2);
            columns = record->u16(6);
        }
        // The limits themselves are allowed: 65536 rows pass, 65537 do not. A record under 10
        // bytes leaves both counts at 0.
        if (rows > WorksheetData::MaxRows || columns > WorksheetData::MaxColumns)
            return true;
    }
    return false;
}

bool declaresSizeTwice(const QByteArray& stream)
{
    biff::StreamReader reader(stream, 0);
    bool sized = false;
    while (const auto record = reader.next()) {
        if (record->id == biff::Eof) {
            // Each substream may declare its size once: DIMENSIONS, EOF, DIMENSIONS is accepted.
            sized = false;
        } else if (record->id == biff::Dimensions) {
            if (sized)
                return true;
            sized = true;
        }
    }
    return false;
}

} // namespace kalvento::sheet
