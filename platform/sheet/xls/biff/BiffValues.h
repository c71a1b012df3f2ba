#pragma once

#include <QString>
#include <QStringDecoder>

#include "platform/sheet/xls/biff/BiffStream.h"

#include <cstdint>
#include <optional>
#include <span>

namespace kalvento::sheet::biff {

// Pieces that the readers of every BIFF version share.

// Throws DamagedWorkbook with `why` (the end of a sentence).
[[noreturn]] void damaged(const char* why);

// The converter for the 8-bit strings of a workbook before BIFF8, from its
// CODEPAGE number. Throws DamagedWorkbook for a code page not known here.
QStringDecoder codePageDecoder(uint16_t codePage);

// The display text of an error code ("#DIV/0!") and of a boolean ("TRUE").
QString errorText(uint8_t code);
QString booleanText(uint8_t value);
// The display text of a BOOLERR cell: its value byte and its error flag.
inline QString boolErrText(uint8_t value, uint8_t isError)
{
    return isError ? errorText(value) : booleanText(value);
}

// A little-endian IEEE double.
double doubleAt(const uchar* data);

// An RK value: a 30-bit integer or the upper 30 bits of a double, either
// possibly scaled by 100.
double rkValue(uint32_t rk);

// The fewest bytes a cell record holds, by record number.
struct CellRecordSize {
    uint16_t id;
    int size;
};

// Where a cell record stands (row and column from 0); nothing when `record`
// is no cell record of `sizes`. Throws DamagedWorkbook when the record is
// shorter than its size or its column lies beyond a worksheet's last.
struct CellPlace {
    int row;
    int column;
};
std::optional<CellPlace> cellPlace(const Record& record, std::span<const CellRecordSize> sizes);

// The cached result of a FORMULA record (its 8 result bytes): a number, a
// text that follows in a STRING record, or a text shown at once (a boolean,
// an error or an empty text).
struct FormulaResult {
    enum class Kind { Number, TextFollows, Shown };
    Kind kind;
    double number = 0;
    QString text;
};

FormulaResult formulaResult(const uchar* result);

} // namespace kalvento::sheet::biff
