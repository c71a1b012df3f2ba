/*
 * Saves a worksheet as an .xls file in stages: buildWorkbookStream makes the record stream,
 * packWorkbookStream puts it in its container, and writeFileAtomically stores the bytes. A missing
 * folder, a failed container and a failed store each throw AutomationError with a number of their
 * own.
 */
#include "platform/sheet/xls/XlsFile.h"
#include "platform/sheet/xls/biff/BiffWriter.h"
#include "platform/sheet/xls/ole2/Ole2Container.h"

#include "platform/automation/AutomationError.h"
#include "platform/fileio/AtomicFile.h"

#include <QDir>
#include <QFileInfo>

namespace kalvento::sheet {

void writeWorkbookFile(const QString& path, const WorksheetData& sheet)
{
    namespace Err = AutomationErrorNumber;
    const QString shown = QDir::toNativeSeparators(path);
    // Tested before any building, so a missing folder costs no work and is told apart from
    // DeviceIoError.
    if (!QFileInfo(path).dir().exists())
        throw AutomationError(Err::PathNotFound,
                              QStringLiteral("the folder of %1 was not found").arg(shown));
    const auto file = packWorkbookStream(buildWorkbookStream(sheet));
    if (!file)
        throw AutomationError(
            Err::MethodFailed,
            QStringLiteral("the workbook container for %1 could not be built").arg(shown));
    QString error;
    if (!fileio::writeFileAtomically(path, *file, &error))
        throw AutomationError(Err::DeviceIoError,
                              QStringLiteral("%1 could not be stored: %2").arg(shown, error));
}

} // namespace kalvento::sheet
