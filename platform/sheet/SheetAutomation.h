#pragma once

// The spreadsheet application's automation object model, as the word-list
// steps use it: a new instance per step (never an attach), one workbook, its
// first worksheet, cell values as text. Rows and columns count from 1. Any
// call may raise an AutomationError.

#include "platform/automation/AutomationError.h"

#include <QString>

#include <functional>
#include <memory>

namespace kalvento::sheet {

class Worksheet {
public:
    virtual ~Worksheet() = default;
    // Cells(row, column).Value as text: empty cell -> empty text; numbers as
    // a spreadsheet shows them (12, 1.5, 1E+20); booleans and errors as their
    // display text.
    virtual QString cellText(int row, int column) const = 0;
    virtual void setCellText(int row, int column, const QString& text) = 0;
    // Cells.Select
    virtual void selectAllCells() = 0;
    // Cells.EntireColumn.AutoFit
    virtual void autoFitAllColumns() = 0;
};
using WorksheetPtr = std::shared_ptr<Worksheet>;

class Workbook {
public:
    virtual ~Workbook() = default;
    virtual QString fullName() const = 0;  // empty until saved
    virtual WorksheetPtr worksheet(int index) const = 0;  // Worksheets(1) is the first
    virtual void saveAs(const QString& path) = 0;
    virtual void save() = 0;
    virtual void close() = 0;  // without saving
};
using WorkbookPtr = std::shared_ptr<Workbook>;

class Workbooks {
public:
    virtual ~Workbooks() = default;
    virtual WorkbookPtr open(const QString& path, bool readOnly) = 0;
    virtual WorkbookPtr add() = 0;
};
using WorkbooksPtr = std::shared_ptr<Workbooks>;

class Application {
public:
    virtual ~Application() = default;
    virtual bool visible() const = 0;
    // Making the instance visible hands its workbook to the user: the
    // desktop's default application opens the workbook's file.
    virtual void setVisible(bool visible) = 0;
    virtual WorkbooksPtr workbooks() const = 0;
    // Selection.NumberFormat = format, on what the last Select chose.
    virtual void setSelectionNumberFormat(const QString& format) = 0;
    virtual void quit() = 0;
};
using ApplicationPtr = std::shared_ptr<Application>;

// Creates a new instance of "Excel.Application". Fails with CannotCreate (429)
// when the factory fails.
ApplicationPtr createApplication();

// Tests replace the factory (for instance with one that throws) and restore
// the built-in one with an empty function.
void setApplicationFactory(std::function<ApplicationPtr()> factory);

} // namespace kalvento::sheet
