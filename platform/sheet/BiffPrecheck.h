#pragma once

#include <QByteArray>

namespace kalvento::sheet {

// Whether every record of a BIFF5/BIFF8 workbook stream that FreeXL reads
// holds the fields FreeXL takes from it. FreeXL copies each record into one
// reused buffer and reads the fields from there without comparing them with
// the record's length:
// - a short record hands it the bytes of an earlier, longer one: an empty
//   DIMENSIONS after a ROW record made it size a sheet of 16 million rows
//   and crash;
// - it converts as many characters as a string's length field claims: a
//   large one in a FORMAT or LABEL record made it read past its buffer.
// The other records it interprets (sheet and font names, cells, MULRK) are
// held to the same rule. Walks the whole stream, as FreeXL does; the layout
// (BIFF5 or BIFF8) follows the first BOF.
bool recordsHoldTheirFields(const QByteArray& workbookStream);

// Whether every substream (globals, sheets, and substreams nested in them)
// ends with its EOF before the stream does. FreeXL hands a sheet its cell
// table only at the sheet's EOF: a stream cut off inside a sheet reads as an
// empty sheet, and the table (up to 270 MB) is lost.
bool everySubstreamEnds(const QByteArray& workbookStream);

// Whether every sheet that the globals list (BOUNDSHEET) starts where its
// entry says, with a BOF record. FreeXL files the cells of the sheets it
// meets under the entries of that list; when an entry points elsewhere, the
// cells of another sheet read as empty and its cell table is lost.
bool sheetsStartWhereListed(const QByteArray& workbookStream);

// Whether the workbook globals hold a FILEPASS record. The data of every
// record after it is encrypted, so those records cannot be checked (nor read).
bool declaresEncryption(const QByteArray& workbookStream);

} // namespace kalvento::sheet
