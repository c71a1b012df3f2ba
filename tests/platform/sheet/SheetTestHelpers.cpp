/*
 * Creates and reads workbooks for tests through the sheet object model, from application to book
 * to first worksheet, and closes the book before quitting the application.
 */
#include "SheetTestHelpers.h"

namespace kalvento::test {

void writeWorkbook(const QString& path, const Grid& rows, bool textFormat)
{
    auto app = sheet::createApplication();
    auto book = app->workbooks()->add();
    auto ws = book->worksheet(1);
    for (size_t r = 0; r < rows.size(); ++r) {
        // Cells count from 1, so rows[0][0] goes to row 1, column 1. Rows may differ in length.
        for (int c = 0; c < rows[r].size(); ++c)
            ws->setCellText(static_cast<int>(r) + 1, c + 1, rows[r][c]);
    }
    if (textFormat) {
        // The number format applies to the selection, so the cells have to be selected first.
        ws->selectAllCells();
        app->setSelectionNumberFormat(QStringLiteral("@"));
    }
    ws->autoFitAllColumns();
    book->saveAs(path);
    book->close();
    app->quit();
}

Grid readWorkbook(const QString& path, int rows, int columns)
{
    auto app = sheet::createApplication();
    auto book = app->workbooks()->open(path, true);
    auto ws = book->worksheet(1);
    Grid grid;
    for (int r = 1; r <= rows; ++r) {
        QStringList row;
        for (int c = 1; c <= columns; ++c)
            row << ws->cellText(r, c);
        grid.push_back(row);
    }
    book->close();
    app->quit();
    return grid;
}

} // namespace kalvento::test
