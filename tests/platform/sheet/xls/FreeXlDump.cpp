/*
 * Opens a file with FreeXL, selects its first worksheet, asks for the size and then fetches the
 * cells row by row as texts. A step that does not return FREEXL_OK ends the dump through one
 * helper, which closes the handle and leaves the reason in the error text. The result is thus
 * either a whole sheet or nothing.
 */
#include "FreeXlDump.h"

#include "platform/sheet/xls/GeneralNumberFormat.h"

#include <QFile>

#include <freexl.h>

namespace kalvento::test {

std::optional<FreeXlSheet> dumpWithFreeXl(const QString& path, QString* error)
{
    const void* handle = nullptr;
    // Writes through error without a check, so callers must pass a valid pointer.
    const auto fail = [&](const char* step, int code) {
        *error = QStringLiteral("%1 failed with %2").arg(QLatin1String(step)).arg(code);
        freexl_close(handle);
        return std::nullopt;
    };
    int status = freexl_open(QFile::encodeName(path).constData(), &handle);
    if (status != FREEXL_OK)
        return fail("freexl_open", status);
    // The size and the cells below are those of the worksheet selected here; indexes start at 0.
    if ((status = freexl_select_active_worksheet(handle, 0)) != FREEXL_OK)
        return fail("freexl_select_active_worksheet", status);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if ((status = freexl_worksheet_dimensions(handle, &rows, &columns)) != FREEXL_OK)
        return fail("freexl_worksheet_dimensions", status);
    FreeXlSheet sheet{rows, columns, {}};
    for (unsigned r = 0; r < rows; ++r) {
        QStringList row;
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            if ((status = freexl_get_cell_value(handle, r, c, &value)) != FREEXL_OK)
                return fail("freexl_get_cell_value", status);
            switch (value.type) {
            case FREEXL_CELL_NULL:
                row << QString();
                break;
            case FREEXL_CELL_INT:
                row << QString::number(value.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                row << sheet::formatGeneral(value.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                // Copied into a QString here, since FreeXL's text goes away with the handle.
                row << QString::fromUtf8(value.value.text_value);
                break;
            default:
                row << QStringLiteral("<type %1>").arg(value.type);
                break;
            }
        }
        sheet.cells.push_back(row);
    }
    freexl_close(handle);
    return sheet;
}

} // namespace kalvento::test
