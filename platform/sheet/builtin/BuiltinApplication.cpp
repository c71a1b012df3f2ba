#include "platform/sheet/builtin/BuiltinSheet.h"

#include "platform/desktop/Desktop.h"
#include "platform/sheet/xls/XlsFile.h"

#include <QDir>
#include <QFileInfo>

namespace kalvento::sheet::builtin {

namespace Err = AutomationErrorNumber;

namespace {

[[noreturn]] void instanceGone()
{
    throw AutomationError(Err::ObjectMissing, QStringLiteral("the instance has quit"));
}

} // namespace

WorkbookPtr BuiltinWorkbooks::adopt(std::shared_ptr<BookState> book)
{
    book->application = m_application;
    m_application->openBooks.push_back(book);
    return std::make_shared<BuiltinWorkbook>(std::move(book));
}

WorkbookPtr BuiltinWorkbooks::open(const QString& path, bool readOnly)
{
    if (m_application->quit)
        instanceGone();
    auto book = std::make_shared<BookState>();
    // A workbook opened for editing is handed to the user as the file stands
    // (one with a password or in a newer format included: the user's
    // spreadsheet application deals with those); it is read only when its
    // cells are used.
    if (readOnly)
        book->sheet() = readWorkbookFile(path);
    else
        checkFileReadable(path);
    book->contentsPending = !readOnly;
    book->fullName = QFileInfo(path).absoluteFilePath();
    book->readOnly = readOnly;
    book->readFromFile = true;
    return adopt(std::move(book));
}

WorkbookPtr BuiltinWorkbooks::add()
{
    if (m_application->quit)
        instanceGone();
    return adopt(std::make_shared<BookState>());
}

BuiltinApplication::BuiltinApplication() : m_state(std::make_shared<ApplicationState>()) {}

BuiltinApplication::~BuiltinApplication() = default;

void BuiltinApplication::checkRunning() const
{
    if (m_state->quit)
        instanceGone();
}

bool BuiltinApplication::visible() const
{
    checkRunning();
    return m_state->visible;
}

// There is no window of our own to show: the workbooks' files go to the
// desktop's default application. A workbook that was never stored has no
// file to show.
void BuiltinApplication::setVisible(bool visible)
{
    checkRunning();
    const bool handOver = visible && !m_state->visible;
    m_state->visible = visible;
    if (!handOver)
        return;
    for (const auto& book : m_state->openBooks) {
        if (book->fullName.isEmpty())
            continue;
        if (!desktop::desktop().openDocument(book->fullName))
            throw AutomationError(Err::MethodFailed,
                                  QStringLiteral("the desktop could not open %1")
                                      .arg(QDir::toNativeSeparators(book->fullName)));
    }
}

WorkbooksPtr BuiltinApplication::workbooks() const
{
    checkRunning();
    return std::make_shared<BuiltinWorkbooks>(m_state);
}

void BuiltinApplication::setSelectionNumberFormat(const QString& format)
{
    checkRunning();
    const auto book = m_state->selection.lock();
    if (!book || book->closed)
        throw AutomationError(Err::ObjectMissing, QStringLiteral("no cells are selected"));
    if (format == QLatin1String("@"))
        book->sheet().setTextFormat(true);
    else if (format.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        book->sheet().setTextFormat(false);
    else
        throw AutomationError(Err::InvalidCall,
                              QStringLiteral("the number format \"%1\" is not supported; "
                                             "use \"@\" or \"General\"")
                                  .arg(format));
}

// Quitting closes every workbook without saving. Quitting twice is harmless,
// so that clean-up after a failure never fails.
void BuiltinApplication::quit()
{
    if (m_state->quit)
        return;
    for (const auto& book : m_state->openBooks)
        book->closed = true;
    m_state->openBooks.clear();
    m_state->selection.reset();
    m_state->quit = true;
}

} // namespace kalvento::sheet::builtin
