#include "platform/sheet/builtin/BuiltinSheet.h"

#include "platform/sheet/xls/XlsFile.h"

namespace kalvento::sheet::builtin {

namespace Err = AutomationErrorNumber;

namespace {

void checkCell(int row, int column)
{
    if (row < 1 || row > WorksheetData::MaxRows || column < 1 || column > WorksheetData::MaxColumns)
        throw AutomationError(Err::IndexOutOfRange,
                              QStringLiteral("cell (%1, %2) lies outside the worksheet, which "
                                             "has %3 rows and %4 columns")
                                  .arg(row)
                                  .arg(column)
                                  .arg(WorksheetData::MaxRows)
                                  .arg(WorksheetData::MaxColumns));
}

} // namespace

void BookState::checkOpen() const
{
    const auto app = application.lock();
    if (closed || !app || app->quit)
        throw AutomationError(Err::ObjectMissing, QStringLiteral("the workbook is no longer open"));
}

WorksheetData& BookState::sheet()
{
    if (contentsPending) {
        m_sheet = readWorkbookFile(fullName);
        contentsPending = false;
    }
    return m_sheet;
}

QString BuiltinWorksheet::cellText(int row, int column) const
{
    m_book->checkOpen();
    checkCell(row, column);
    return m_book->sheet().cell(row - 1, column - 1);
}

void BuiltinWorksheet::setCellText(int row, int column, const QString& text)
{
    m_book->checkOpen();
    checkCell(row, column);
    if (text.size() > WorksheetData::MaxTextLength)
        throw AutomationError(Err::InvalidCall,
                              QStringLiteral("a cell holds at most %1 characters, not %2")
                                  .arg(WorksheetData::MaxTextLength)
                                  .arg(text.size()));
    WorksheetData& sheet = m_book->sheet();
    sheet.setCell(row - 1, column - 1, text);
    // A cell set anew leaves its old text in the sheet's store.
    sheet.dropUnusedTexts();
}

void BuiltinWorksheet::selectAllCells()
{
    m_book->checkOpen();
    m_book->application.lock()->selection = m_book;
}

void BuiltinWorksheet::autoFitAllColumns()
{
    m_book->checkOpen();
    m_book->sheet().autoFitColumns();
}

} // namespace kalvento::sheet::builtin
