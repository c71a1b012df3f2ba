/*
 * Plays a spreadsheet application from grids held in memory. While a FakeSheetFactory exists, new
 * applications come from it, and calls lead from there through workbooks to the cells of a single
 * sheet. The objects all refer back to that factory, which supplies the grids and the failures to
 * act out and records what was done, so it must outlive them.
 */
#include "FakeSheet.h"

namespace kalvento::test {

namespace {

class FakeWorksheet final : public GridWorksheet {
public:
    FakeWorksheet(FakeSheetFactory& factory, Grid grid)
        : GridWorksheet(std::move(grid)), m_factory(factory)
    {
    }
    QString cellText(int row, int column) const override
    {
        // Counted before anything can fail, so a read that throws counts too. The hook runs next
        // and can still set failAtRow for this same read.
        ++m_factory.record.cellReads;
        if (m_factory.onCellRead)
            m_factory.onCellRead();
        // Rows and columns start at 1, and the base class relies on this check: row 0 would index
        // the grid at -1.
        if (row < 1 || column < 1 || row == m_factory.failAtRow)
            throw AutomationError(AutomationErrorNumber::InvalidCall, QStringLiteral("cell"));
        return GridWorksheet::cellText(row, column);
    }

private:
    FakeSheetFactory& m_factory;
};

class FakeWorkbook final : public sheet::Workbook {
public:
    FakeWorkbook(FakeSheetFactory& factory, QString path, Grid grid)
        : m_factory(factory), m_path(std::move(path)),
          m_sheet(std::make_shared<FakeWorksheet>(factory, std::move(grid)))
    {
    }
    QString fullName() const override { return m_path; }
    sheet::WorksheetPtr worksheet(int index) const override
    {
        // There is one sheet, numbered 1, and repeated calls return the same object.
        if (index != 1)
            throw AutomationError(AutomationErrorNumber::IndexOutOfRange, QStringLiteral("sheet"));
        return m_sheet;
    }
    void saveAs(const QString&) override {}
    void save() override {}
    void close() override { ++m_factory.record.closes; }

private:
    FakeSheetFactory& m_factory;
    QString m_path;
    sheet::WorksheetPtr m_sheet;
};

class FakeWorkbooks final : public sheet::Workbooks {
public:
    explicit FakeWorkbooks(FakeSheetFactory& factory) : m_factory(factory) {}
    sheet::WorkbookPtr open(const QString& path, bool readOnly) override
    {
        // Recorded before the lookup, so an attempt on an unknown path shows up as well.
        m_factory.record.openedReadOnly.push_back(readOnly);
        const auto found = m_factory.workbooks.constFind(path);
        if (found == m_factory.workbooks.constEnd())
            throw AutomationError(AutomationErrorNumber::BadFileFormat, QStringLiteral("open"));
        return std::make_shared<FakeWorkbook>(m_factory, path, found.value());
    }
    sheet::WorkbookPtr add() override
    {
        throw AutomationError(AutomationErrorNumber::InvalidCall, QStringLiteral("add"));
    }

private:
    FakeSheetFactory& m_factory;
};

class FakeApplication final : public sheet::Application {
public:
    explicit FakeApplication(FakeSheetFactory& factory)
        : m_factory(factory), m_workbooks(std::make_shared<FakeWorkbooks>(factory))
    {
    }
    bool visible() const override { return m_visible; }
    void setVisible(bool visible) override
    {
        m_visible = visible;
        // Each call is recorded, even one that leaves the state unchanged.
        m_factory.record.visibility.push_back(visible);
    }
    sheet::WorkbooksPtr workbooks() const override { return m_workbooks; }
    void setSelectionNumberFormat(const QString&) override {}
    void quit() override { ++m_factory.record.quits; }

private:
    FakeSheetFactory& m_factory;
    sheet::WorkbooksPtr m_workbooks;
    bool m_visible = false;
};

} // namespace

// Cell (2, 1) is the first entry of the grid's second row. Rows may differ in length; a cell past
// the end of its row or of the grid reads as empty.
QString GridWorksheet::cellText(int row, int column) const
{
    if (row > m_grid.size() || column > m_grid.at(row - 1).size())
        return {};
    return m_grid.at(row - 1).at(column - 1);
}

FakeSheetFactory::FakeSheetFactory()
{
    sheet::setApplicationFactory([this]() -> sheet::ApplicationPtr {
        // Checked at each creation, so a test can switch the failure on later; failed attempts are
        // not counted as instances.
        if (failCreate)
            throw AutomationError(AutomationErrorNumber::CannotCreate, QStringLiteral("create"));
        ++record.instances;
        return std::make_shared<FakeApplication>(*this);
    });
}

FakeSheetFactory::~FakeSheetFactory()
{
    // The installed function holds a pointer to this object and must not stay behind once it is
    // gone.
    sheet::setApplicationFactory({});
}

} // namespace kalvento::test
