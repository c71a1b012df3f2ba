#pragma once

// The built-in implementation of the spreadsheet object model: workbooks are
// .xls files read through XlsFile.h and kept in memory while open.

#include "platform/sheet/SheetAutomation.h"
#include "platform/sheet/WorksheetData.h"

#include <memory>
#include <vector>

namespace kalvento::sheet::builtin {

struct BookState;

struct ApplicationState {
    bool visible = false;
    bool quit = false;
    std::vector<std::shared_ptr<BookState>> openBooks;
    // The workbook whose first worksheet's cells were selected last.
    std::weak_ptr<BookState> selection;
};

struct BookState {
    QString fullName; // absolute path; empty until saved
    bool readOnly = false;
    bool readFromFile = false;
    // Opened for editing: its file is read when its cells are first used.
    bool contentsPending = false;
    bool closed = false;
    std::weak_ptr<ApplicationState> application;

    // Raises ObjectMissing (91) once the workbook or its instance is gone.
    void checkOpen() const;
    // The first worksheet's values, read from the file when still pending
    // (which raises as Workbooks.Open does for a file that is no workbook).
    WorksheetData& sheet();

private:
    WorksheetData m_sheet;
};

class BuiltinWorksheet final : public Worksheet {
public:
    explicit BuiltinWorksheet(std::shared_ptr<BookState> book) : m_book(std::move(book)) {}
    QString cellText(int row, int column) const override;
    void setCellText(int row, int column, const QString& text) override;
    void selectAllCells() override;
    void autoFitAllColumns() override;

private:
    std::shared_ptr<BookState> m_book;
};

class BuiltinWorkbook final : public Workbook {
public:
    explicit BuiltinWorkbook(std::shared_ptr<BookState> book) : m_book(std::move(book)) {}
    QString fullName() const override;
    WorksheetPtr worksheet(int index) const override;
    void saveAs(const QString& path) override;
    void save() override;
    void close() override;

private:
    void checkWritable() const;
    std::shared_ptr<BookState> m_book;
};

class BuiltinWorkbooks final : public Workbooks {
public:
    explicit BuiltinWorkbooks(std::shared_ptr<ApplicationState> application)
        : m_application(std::move(application))
    {
    }
    WorkbookPtr open(const QString& path, bool readOnly) override;
    WorkbookPtr add() override;

private:
    WorkbookPtr adopt(std::shared_ptr<BookState> book);
    std::shared_ptr<ApplicationState> m_application;
};

class BuiltinApplication final : public Application {
public:
    BuiltinApplication();
    ~BuiltinApplication() override;
    bool visible() const override;
    void setVisible(bool visible) override;
    WorkbooksPtr workbooks() const override;
    void setSelectionNumberFormat(const QString& format) override;
    void quit() override;

private:
    void checkRunning() const;
    std::shared_ptr<ApplicationState> m_state;
};

} // namespace kalvento::sheet::builtin
