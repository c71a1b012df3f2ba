#pragma once

#include <QByteArray>

#include <optional>

namespace kalvento::sheet {

// The compound-file (OLE2) container of an .xls file. This is the only place
// that includes glib and libgsf headers, which clash with Qt's macros.

// A compound file that holds `workbookStream` as its "Workbook" stream.
// Returns nothing when the container cannot be built.
std::optional<QByteArray> packWorkbookStream(const QByteArray& workbookStream);

// The "Workbook" (BIFF8) or "Book" (BIFF5) stream of a compound file, or
// nothing when `file` is no compound file or holds neither stream. Where the
// stream's sectors follow one another in `file`, as writers store them, the
// result shows those bytes of `file` without copying them, and is valid only
// as long as `file`'s data.
std::optional<QByteArray> unpackWorkbookStream(const QByteArray& file);

} // namespace kalvento::sheet
