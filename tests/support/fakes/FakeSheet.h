#pragma once

// Stands in for the spreadsheet application while it lives. A workbook
// registered in `workbooks` opens from memory, one grid of rows; every other
// workbook step goes to a built-in instance behind the fake one, so that new
// workbooks are real .xls files. Records what the word-list steps and the
// export do with each instance, and fails where a test asks it to.

#include "platform/sheet/SheetAutomation.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

namespace kalvento::test {

using Grid = QVector<QStringList>; // rows from row 1, cells from column 1

// A worksheet that reads its cells from one grid: a cell outside the grid
// reads empty. Writing and formatting do nothing.
class GridWorksheet : public sheet::Worksheet {
public:
    explicit GridWorksheet(Grid grid) : m_grid(std::move(grid)) {}
    QString cellText(int row, int column) const override;
    void setCellText(int, int, const QString&) override {}
    void selectAllCells() override {}
    void autoFitAllColumns() override {}

private:
    Grid m_grid;
};

struct FakeSheetRecord {
    int instances = 0;
    int quits = 0;
    int closes = 0;
    QVector<bool> openedReadOnly;
    QVector<bool> visibility; // every Visible assignment, in order
    int cellReads = 0;
};

// Installs itself as the spreadsheet factory for its lifetime.
class FakeSheetFactory {
public:
    FakeSheetFactory();
    ~FakeSheetFactory();

    QHash<QString, Grid> workbooks;
    // Opening one of these paths fails as a damaged workbook would.
    QSet<QString> unopenable;
    bool failCreate = false;
    int failAtRow = 0; // reading a cell of this row fails (0: never)
    // Called while reading a cell, for checks made while a workbook is open.
    std::function<void()> onCellRead;
    FakeSheetRecord record;
    // The calls that change a workbook, in order: "add", "saveAs",
    // "cell r,c=text", "selectAll", "format=@", "autofit", "save",
    // "visible=1", "quit".
    QStringList log;
};

} // namespace kalvento::test
