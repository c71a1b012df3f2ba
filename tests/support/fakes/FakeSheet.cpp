/*
 * Replaces the spreadsheet application through a factory callback and wraps what callers then get,
 * from application through workbooks and workbook to worksheet, in objects that note calls in one
 * shared FakeSheetFactory before passing them on. Opening a registered path ends in an in-memory
 * grid, while other opens and new workbooks reach a built-in application started on first need.
 * The wrappers hold plain references to the factory object, so it must outlive them.
 */
#include "fakes/FakeSheet.h"

#include "platform/sheet/builtin/BuiltinSheet.h"

namespace kalvento::test {

namespace {

// A registered workbook: its one worksheet reads from the grid.
class GridWorkbook final : public sheet::Workbook {
public:
    GridWorkbook(QString path, Grid grid)
        : m_path(std::move(path)), m_sheet(std::make_shared<GridWorksheet>(std::move(grid)))
    {
    }
    QString fullName() const override { return m_path; }
    sheet::WorksheetPtr worksheet(int index) const override
    {
        // Worksheet numbers start at 1 and a grid workbook has just that one, so index 0 or 2
        // throws.
        if (index != 1)
            throw AutomationError(AutomationErrorNumber::IndexOutOfRange, QStringLiteral("sheet"));
        return m_sheet;
    }
    void saveAs(const QString&) override {}
    void save() override {}
    void close() override {}

private:
    QString m_path;
    sheet::WorksheetPtr m_sheet;
};

class RecordingWorksheet final : public sheet::Worksheet {
public:
    RecordingWorksheet(FakeSheetFactory& fake, sheet::WorksheetPtr inner)
        : m_fake(fake), m_inner(std::move(inner))
    {
    }
    QString cellText(int row, int column) const override
    {
        // The count and the hook come before the failure checks, so a read that throws is still
        // counted and has run onCellRead. The default failAtRow of 0 matches no valid row, since
        // rows below 1 are rejected anyway.
        ++m_fake.record.cellReads;
        if (m_fake.onCellRead)
            m_fake.onCellRead();
        if (row < 1 || column < 1 || row == m_fake.failAtRow)
            throw AutomationError(AutomationErrorNumber::InvalidCall, QStringLiteral("cell"));
        return m_inner->cellText(row, column);
    }
    void setCellText(int row, int column, const QString& text) override
    {
        m_fake.log << QStringLiteral("cell %1,%2=%3").arg(row).arg(column).arg(text);
        m_inner->setCellText(row, column, text);
    }
    void selectAllCells() override
    {
        m_fake.log << QStringLiteral("selectAll");
        m_inner->selectAllCells();
    }
    void autoFitAllColumns() override
    {
        m_fake.log << QStringLiteral("autofit");
        m_inner->autoFitAllColumns();
    }

private:
    FakeSheetFactory& m_fake;
    sheet::WorksheetPtr m_inner;
};

class RecordingWorkbook final : public sheet::Workbook {
public:
    RecordingWorkbook(FakeSheetFactory& fake, sheet::WorkbookPtr inner)
        : m_fake(fake), m_inner(std::move(inner))
    {
    }
    QString fullName() const override { return m_inner->fullName(); }
    sheet::WorksheetPtr worksheet(int index) const override
    {
        // Each call makes a new wrapper, but the wrappers of one registered workbook share the
        // same grid sheet underneath.
        return std::make_shared<RecordingWorksheet>(m_fake, m_inner->worksheet(index));
    }
    void saveAs(const QString& path) override
    {
        m_fake.log << QStringLiteral("saveAs");
        m_inner->saveAs(path);
    }
    void save() override
    {
        m_fake.log << QStringLiteral("save");
        m_inner->save();
    }
    void close() override
    {
        // Closes are counted, not logged, so they leave no entry in the order kept by log.
        ++m_fake.record.closes;
        m_inner->close();
    }

private:
    FakeSheetFactory& m_fake;
    sheet::WorkbookPtr m_inner;
};

class FakeApplication final : public sheet::Application,
                              public std::enable_shared_from_this<FakeApplication> {
public:
    explicit FakeApplication(FakeSheetFactory& fake) : m_fake(fake) {}

    bool visible() const override { return m_visible; }
    void setVisible(bool visible) override
    {
        m_visible = visible;
        m_fake.record.visibility.push_back(visible);
        m_fake.log << QStringLiteral("visible=%1").arg(int(visible));
        // Setting the visibility does not start a built-in instance; it is passed on only if one
        // already runs.
        if (m_builtin)
            m_builtin->setVisible(visible);
    }
    sheet::WorkbooksPtr workbooks() const override;
    void setSelectionNumberFormat(const QString& format) override
    {
        m_fake.log << QStringLiteral("format=") + format;
        if (m_builtin)
            m_builtin->setSelectionNumberFormat(format);
    }
    void quit() override
    {
        ++m_fake.record.quits;
        m_fake.log << QStringLiteral("quit");
        if (m_builtin)
            m_builtin->quit();
    }

    FakeSheetFactory& fake() const { return m_fake; }
    // The built-in instance behind this one, started when first needed.
    const sheet::ApplicationPtr& builtin() const
    {
        // m_builtin is mutable because FakeWorkbooks holds a pointer to a const application, yet
        // open() and add() must be able to start the instance. Later calls reuse it.
        if (!m_builtin)
            m_builtin = std::make_shared<sheet::builtin::BuiltinApplication>();
        return m_builtin;
    }

private:
    FakeSheetFactory& m_fake;
    mutable sheet::ApplicationPtr m_builtin;
    bool m_visible = false;
};

class FakeWorkbooks final : public sheet::Workbooks {
public:
    explicit FakeWorkbooks(std::shared_ptr<const FakeApplication> app) : m_app(std::move(app)) {}
    sheet::WorkbookPtr open(const QString& path, bool readOnly) override
    {
        FakeSheetFactory& fake = m_app->fake();
        // The flag is recorded before any failure, so a refused open also appears in
        // openedReadOnly. The unopenable check comes first and wins over a grid registered for the
        // same path.
        fake.record.openedReadOnly.push_back(readOnly);
        if (fake.unopenable.contains(path))
            throw AutomationError(AutomationErrorNumber::BadFileFormat, QStringLiteral("open"));
        const auto found = fake.workbooks.constFind(path);
        sheet::WorkbookPtr inner = found != fake.workbooks.constEnd()
                                       ? std::make_shared<GridWorkbook>(path, found.value())
                                       : m_app->builtin()->workbooks()->open(path, readOnly);
        return std::make_shared<RecordingWorkbook>(fake, std::move(inner));
    }
    sheet::WorkbookPtr add() override
    {
        m_app->fake().log << QStringLiteral("add");
        return std::make_shared<RecordingWorkbook>(m_app->fake(),
                                                   m_app->builtin()->workbooks()->add());
    }

private:
    // Shared ownership keeps the application, and with it the built-in instance, alive while a
    // caller holds only the workbooks object.
    std::shared_ptr<const FakeApplication> m_app;
};

sheet::WorkbooksPtr FakeApplication::workbooks() const
{
    // shared_from_this() needs an application already owned by a shared_ptr, which the factory
    // ensures with make_shared.
    return std::make_shared<FakeWorkbooks>(shared_from_this());
}

} // namespace

QString GridWorksheet::cellText(int row, int column) const
{
    // Rows may differ in length, so the column is checked against its own row, and the row test
    // comes first to keep at() within the grid. With rows of 2 and 1 cells, (2, 2) reads empty.
    // Row and column must be at least 1, which RecordingWorksheet enforces before forwarding.
    if (row > m_grid.size() || column > m_grid.at(row - 1).size())
        return {};
    return m_grid.at(row - 1).at(column - 1);
}

FakeSheetFactory::FakeSheetFactory()
{
    sheet::setApplicationFactory([this]() -> sheet::ApplicationPtr {
        // Read at each creation, so a test can switch it after installing; a failed creation does
        // not count as an instance.
        if (failCreate)
            throw AutomationError(AutomationErrorNumber::CannotCreate, QStringLiteral("create"));
        ++record.instances;
        return std::make_shared<FakeApplication>(*this);
    });
}

FakeSheetFactory::~FakeSheetFactory()
{
    // The installed callback captures this, so it must be removed before the object goes away.
    sheet::setApplicationFactory({});
}

} // namespace kalvento::test
