#include "platform/sheet/builtin/BuiltinSheet.h"

#include "platform/sheet/xls/XlsFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kalvento::sheet::builtin {

namespace Err = AutomationErrorNumber;

QString BuiltinWorkbook::fullName() const
{
    m_book->checkOpen();
    return m_book->fullName;
}

WorksheetPtr BuiltinWorkbook::worksheet(int index) const
{
    m_book->checkOpen();
    if (index != 1)
        throw AutomationError(Err::IndexOutOfRange,
                              QStringLiteral("worksheet %1 is not available; only the first "
                                             "worksheet of a workbook is kept")
                                  .arg(index));
    return std::make_shared<BuiltinWorksheet>(m_book);
}

// A workbook read from a file is known only by its first worksheet's values:
// writing it back would drop its other sheets, formulas and formatting, so it
// is never written.
void BuiltinWorkbook::checkWritable() const
{
    if (!m_book->readFromFile)
        return;
    const QString shown = QDir::toNativeSeparators(m_book->fullName);
    if (m_book->readOnly)
        throw AutomationError(Err::PermissionDenied,
                              QStringLiteral("%1 was opened read-only").arg(shown));
    throw AutomationError(Err::MethodFailed,
                          QStringLiteral("%1 was opened from an existing file, which is not "
                                         "written back")
                              .arg(shown));
}

void BuiltinWorkbook::saveAs(const QString& path)
{
    m_book->checkOpen();
    checkWritable();
    if (path.isEmpty())
        throw AutomationError(Err::InvalidCall, QStringLiteral("no file name was given"));
    const QString absolute = QFileInfo(path).absoluteFilePath();
    writeWorkbookFile(absolute, m_book->sheet());
    m_book->fullName = absolute;
}

void BuiltinWorkbook::save()
{
    m_book->checkOpen();
    checkWritable();
    if (m_book->fullName.isEmpty())
        throw AutomationError(Err::InvalidCall,
                              QStringLiteral("the workbook has no file yet; store it with "
                                             "SaveAs first"));
    writeWorkbookFile(m_book->fullName, m_book->sheet());
}

void BuiltinWorkbook::close()
{
    // Closing twice is harmless, so that clean-up after a failure never fails.
    if (m_book->closed)
        return;
    m_book->closed = true;
    if (const auto app = m_book->application.lock()) {
        auto& books = app->openBooks;
        books.erase(std::remove(books.begin(), books.end(), m_book), books.end());
    }
}

} // namespace kalvento::sheet::builtin
