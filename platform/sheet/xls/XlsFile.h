#pragma once

#include "platform/sheet/WorksheetData.h"

#include <QString>

namespace kalvento::sheet {

// Reads the first worksheet of an Excel 97-2003 workbook (BIFF5/BIFF8 in a
// compound file) or an Excel 2.0-4.0 worksheet file (a bare BIFF2-4 stream). The file is only read.
// Throws AutomationError: FileNotFound (53) or PathNotFound (76) when it is missing,
// PermissionDenied (70) when it cannot be read, BadFileFormat (321) when it is not such a workbook,
// is damaged or is protected by a password.
WorksheetData readWorkbookFile(const QString& path);

// Checks that `path` is a file that can be read, without reading it as a
// workbook. Throws as readWorkbookFile does for a missing or unreadable file.
void checkFileReadable(const QString& path);

// Stores `sheet` as a one-sheet BIFF8 workbook at `path`, replacing the file
// in one step (a failed write leaves the old file). Throws AutomationError:
// PathNotFound (76) when the folder is missing, DeviceIoError (57) when the
// file cannot be written, MethodFailed (440) when the container cannot be built.
void writeWorkbookFile(const QString& path, const WorksheetData& sheet);

} // namespace kalvento::sheet
