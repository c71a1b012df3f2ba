#include "engine/ExportWordList.h"

#include "engine/IgnoreErrors.h"
#include "engine/MainWindowAccess.h"
#include "engine/MessageBox.h"
#include "engine/SharedState.h"
#include "engine/TextEscapes.h"
#include "platform/db/Connection.h"
#include "platform/sheet/SheetAutomation.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace kalvento {

namespace {

// The export cannot go on; the failure path quits the instance.
struct TooManyTexts {
    qint64 count;
};

db::Connection& wordListDb()
{
    if (!shared().WordListDb)
        throw db::DatabaseError(AutomationErrorNumber::ObjectMissing,
                                QStringLiteral("The word-list database is not open"));
    return *shared().WordListDb;
}

// The distinct pages of one text in the database's order, joined by ",".
// In that order pages that the collation holds equal lie next to each other;
// the first of each run is kept, as DISTINCT keeps it. (Leaving DISTINCT to
// the database would have it copy every page it reads.)
QString pageList(db::Connection& db, const QVariant& textId)
{
    QString pages;
    db::Cursor cursor = db.query(
        QStringLiteral("SELECT Page FROM Pages WHERE ID_Text = ? ORDER BY Page"), {textId});
    qsizetype kept = -1; // where the last page kept in the list starts
    while (cursor.next()) {
        const bool first = kept < 0;
        if (!first)
            pages += QLatin1Char(',');
        const qsizetype start = pages.size();
        cursor.appendText(0, pages);
        const QStringView list(pages);
        if (!first && db::sameText(list.sliced(start), list.sliced(kept, start - 1 - kept))) {
            pages.truncate(start - 1);
            continue;
        }
        kept = start;
    }
    return pages;
}

void writeRows(db::Connection& db, sheet::Worksheet& worksheet)
{
    {
        db::Cursor count = db.query(QStringLiteral("SELECT COUNT(*) FROM Texts"));
        if (count.next() && count.value(0).toLongLong() > MaxExportedTexts)
            throw TooManyTexts{count.value(0).toLongLong()};
    }
    db::Cursor texts = db.query(QStringLiteral("SELECT * FROM Texts ORDER BY Text"));
    const int idField = texts.columnIndex(QStringLiteral("ID"));
    const int textField = texts.columnIndex(QStringLiteral("Text"));
    for (qint64 row = 2; texts.next(); ++row) {
        if (row - 1 > MaxExportedTexts) // rows added since the count
            throw TooManyTexts{row - 1};
        const QString pages = pageList(db, texts.value(idField));
        const QString text = DecodeUnicode(texts.value(textField).toString());
        if (!text.isEmpty())
            worksheet.setCellText(static_cast<int>(row), 1, text);
        if (!pages.isEmpty())
            worksheet.setCellText(static_cast<int>(row), 3, pages);
    }
}

void tellTooManyTexts(qint64 count)
{
    showMessageBox(QStringLiteral("Ordlistan har ") + QString::number(count) +
                       QStringLiteral(" texter, fler än de ") + QString::number(MaxExportedTexts) +
                       QStringLiteral(" som ryms i en arbetsbok. Ordlistan kunde inte skapas."),
                   desktop::Buttons::Ok, desktop::Icon::Warning,
                   QStringLiteral("Export av ordlista"));
}

} // namespace

void ExportWordList(const QString& path)
{
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return; // for instance open in another program: the old file stays

    mainWindow().setBusyPointer(true);
    sheet::ApplicationPtr app;
    std::optional<qint64> tooMany;
    try {
        app = sheet::createApplication();
        app->setVisible(false);
        const sheet::WorkbookPtr workbook = app->workbooks()->add();
        const sheet::WorksheetPtr worksheet = workbook->worksheet(1);
        if (!worksheet)
            throw AutomationError(AutomationErrorNumber::ObjectMissing,
                                  QStringLiteral("The new workbook has no worksheet"));
        workbook->saveAs(path);
        worksheet->setCellText(1, 1, QStringLiteral("Ursprunglig text"));
        worksheet->setCellText(1, 2, QStringLiteral("Nytt språk"));
        worksheet->setCellText(1, 3, QStringLiteral("*Förekommer på sidor"));
        worksheet->selectAllCells();
        app->setSelectionNumberFormat(QStringLiteral("@"));
        writeRows(wordListDb(), *worksheet);
        worksheet->selectAllCells();
        worksheet->autoFitAllColumns();
        workbook->save();
        app->setVisible(true);
        mainWindow().setBusyPointer(false);
        return;
    } catch (const AutomationError&) {
    } catch (const TooManyTexts& failure) {
        tooMany = failure.count;
    }
    // The instance is still invisible: quitting it leaves the file as SaveAs
    // stored it.
    if (app)
        resumeNext([&] { app->quit(); });
    mainWindow().setBusyPointer(false);
    if (tooMany)
        tellTooManyTexts(*tooMany);
}

} // namespace kalvento
