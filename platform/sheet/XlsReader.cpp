#include "platform/sheet/BiffCellScan.h"
#include "platform/sheet/BiffPrecheck.h"
#include "platform/sheet/CompoundDirectory.h"
#include "platform/sheet/GeneralNumberFormat.h"
#include "platform/sheet/Ole2Container.h"
#include "platform/sheet/SharedStringSpan.h"
#include "platform/sheet/SheetDimensions.h"
#include "platform/sheet/XlsFile.h"

#include "platform/automation/AutomationError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <freexl.h>

namespace kalvento::sheet {

namespace {

namespace Err = AutomationErrorNumber;

class FreeXlHandle {
public:
    ~FreeXlHandle()
    {
        // FreeXL wants a close even after a failed open.
        if (m_handle)
            freexl_close(m_handle);
    }
    const void** out() { return &m_handle; }
    const void* get() const { return m_handle; }

private:
    const void* m_handle = nullptr;
};

[[noreturn]] void badFormat(const QString& path, const QString& why)
{
    throw AutomationError(Err::BadFileFormat,
                          QStringLiteral("%1 is not a readable Excel 97-2003 workbook: %2")
                              .arg(QDir::toNativeSeparators(path), why));
}

QString freeXlError(int code)
{
    switch (code) {
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
        return QStringLiteral("it is not a compound document");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("it holds no workbook");
    case FREEXL_BIFF_INVALID_BOF:
    case FREEXL_BIFF_INVALID_SST:
    case FREEXL_BIFF_ILLEGAL_SST_INDEX:
        return QStringLiteral("its workbook records are damaged");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("there is not enough memory to read it");
    default:
        return QStringLiteral("it is damaged or truncated (reader error %1)").arg(code);
    }
}

void checkReadable(const QString& path, QByteArray* contents)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir()) {
        const bool folderMissing = !info.dir().exists();
        throw AutomationError(
            folderMissing ? Err::PathNotFound : Err::FileNotFound,
            QStringLiteral("%1 was not found").arg(QDir::toNativeSeparators(path)));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AutomationError(Err::PermissionDenied,
                              QStringLiteral("%1 cannot be read: %2")
                                  .arg(QDir::toNativeSeparators(path), file.errorString()));
    *contents = file.readAll();
    if (contents->startsWith("PK\x03\x04"))
        badFormat(path, QStringLiteral("it is a zip package (a newer workbook format)"));
}

QString cellText(const FreeXL_CellValue& value)
{
    switch (value.type) {
    case FREEXL_CELL_INT:
        return QString::number(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return formatGeneral(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(value.value.text_value);
    default:
        return {};
    }
}

} // namespace

WorksheetData readWorkbookFile(const QString& path)
{
    QByteArray contents;
    checkReadable(path, &contents);

    // FreeXL trusts the container and the records in it and overruns its
    // buffers on damaged ones, so the file must pass libgsf, which checks the
    // container, and the checks below, which read it the way FreeXL will.
    const auto stream = unpackWorkbookStream(contents);
    if (!stream)
        badFormat(path, QStringLiteral("it is no compound document holding a workbook"));
    if (!directoryNamesFit(contents))
        badFormat(path, QStringLiteral("its compound-document directory is damaged"));
    if (declaresEncryption(*stream))
        badFormat(path, QStringLiteral("it is protected by a password"));
    if (!recordsHoldTheirFields(*stream))
        badFormat(path, QStringLiteral("its workbook records are damaged"));
    if (!everySubstreamEnds(*stream))
        badFormat(path, QStringLiteral("its workbook records break off inside a sheet"));
    if (!sheetsStartWhereListed(*stream))
        badFormat(path, QStringLiteral("its list of worksheets is damaged"));
    if (declaresOversizedSheet(*stream))
        badFormat(path, QStringLiteral("it declares a worksheet larger than a workbook can hold"));
    if (declaresSizeTwice(*stream))
        badFormat(path, QStringLiteral("it declares the size of a worksheet twice"));
    // A damaged shared-string table makes FreeXL reserve room for as many
    // strings as the table claims to hold.
    const int span = largestSharedStringSpan(*stream);
    if (span < 0)
        badFormat(path, QStringLiteral("its shared-string table is damaged"));
    if (span > FreeXlStringSpan)
        badFormat(path, QStringLiteral("it holds a text too long to be read (more than about "
                                       "8,000 characters)"));

    FreeXlHandle handle;
    const QByteArray nativePath = QFile::encodeName(path);
    int status = freexl_open(nativePath.constData(), handle.out());
    if (status != FREEXL_OK)
        badFormat(path, freeXlError(status));
    unsigned int info = 0;
    if (freexl_get_info(handle.get(), FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0)
        badFormat(path, QStringLiteral("it holds no worksheet"));
    status = freexl_select_active_worksheet(handle.get(), 0);
    if (status != FREEXL_OK)
        badFormat(path, freeXlError(status));
    unsigned int rows = 0;
    unsigned short columns = 0;
    status = freexl_worksheet_dimensions(handle.get(), &rows, &columns);
    if (status != FREEXL_OK)
        badFormat(path, freeXlError(status));
    if (rows > WorksheetData::MaxRows || columns > WorksheetData::MaxColumns)
        badFormat(path, QStringLiteral("its first worksheet is larger than a workbook can be"));

    WorksheetData sheet;
    sheet.reserve(static_cast<int>(rows), columns);
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            status = freexl_get_cell_value(handle.get(), r, c, &value);
            if (status != FREEXL_OK)
                badFormat(path, freeXlError(status));
            if (value.type != FREEXL_CELL_NULL)
                sheet.setCell(static_cast<int>(r), c, cellText(value));
        }
    }

    // Booleans, errors and formula results, which the reader above leaves out.
    for (const ScannedCell& cell : scanValueCells(*stream)) {
        if (cell.row < WorksheetData::MaxRows && cell.column < WorksheetData::MaxColumns)
            sheet.setCell(cell.row, cell.column, cell.text);
    }
    return sheet;
}

} // namespace kalvento::sheet
