#pragma once

// The spreadsheet application's automation object model, as the word-list
// steps use it: a new instance per step (never an attach), one workbook, its
// first worksheet, cell values as text. Rows and columns count from 1. Any
// call may raise an AutomationError.
//
// The built-in implementation works on Excel 97-2003 (.xls) files and raises:
//   FileNotFound (53)      Workbooks.Open: the file does not exist (or is a folder)
//   PathNotFound (76)      Workbooks.Open / SaveAs: its folder does not exist
//   PermissionDenied (70)  Workbooks.Open: the file cannot be read;
//                          Save / SaveAs of a workbook opened read-only
//   BadFileFormat (321)    Workbooks.Open read-only: not such a workbook (a
//                          newer zip-based workbook, text, a truncated,
//                          damaged or password-protected file); a workbook
//                          opened for editing is handed to the user as it
//                          stands, and only using its cells raises this
//   DeviceIoError (57)     Save / SaveAs: the file cannot be written (the old
//                          file stays as it was)
//   MethodFailed (440)     Save / SaveAs of a workbook opened for editing (an
//                          existing file is never written back: only its
//                          first worksheet's values are known); Visible = true
//                          when the desktop cannot open the workbook's file
//   IndexOutOfRange (9)    a cell outside rows 1-65536 / columns 1-256;
//                          Worksheets(n) other than 1
//   InvalidCall (5)        a text longer than 32767 characters; Save of a
//                          workbook that was never stored; SaveAs without a
//                          name; a number format other than "@" or "General"
//   ObjectMissing (91)     NumberFormat without a selection; any call on a
//                          closed workbook or after Quit (Close and Quit
//                          themselves may be repeated)
//   CannotCreate (429)     createApplication when the factory fails

#include "platform/automation/AutomationError.h"

#include <QString>

#include <functional>
#include <memory>

namespace kalvento::sheet {

class Worksheet {
public:
    virtual ~Worksheet() = default;
    // Cells(row, column).Value as text: empty cell -> empty text; numbers in
    // full with the user's decimal separator (12, "12,5" in Swedish,
    // 123456789012, 1E+20); dates as "2024-03-01"; booleans and errors as
    // their display text.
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
    virtual QString fullName() const = 0;                // empty until saved
    virtual WorksheetPtr worksheet(int index) const = 0; // Worksheets(1) is the first
    virtual void saveAs(const QString& path) = 0;
    virtual void save() = 0;
    virtual void close() = 0; // without saving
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
