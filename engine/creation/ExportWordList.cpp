#include "engine/creation/ExportWordList.h"

#include "engine/creation/WordListDb.h"
#include "engine/seams/MainWindowAccess.h"
#include "engine/seams/MessageBox.h"
#include "engine/state/IgnoreErrors.h"
#include "engine/text/TextEscapes.h"
#include "platform/db/Connection.h"
#include "platform/sheet/SheetAutomation.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <optional>

namespace kalvento {

namespace {

// The export cannot go on; the failure path quits the instance.
struct TooManyTexts {
    qint64 count;
};

db::Connection& connectionOf(const WordListDb& wordListDb)
{
    if (!wordListDb.connection())
        throw db::DatabaseError(AutomationErrorNumber::ObjectMissing,
                                QStringLiteral("The word-list database is not open"));
    return *wordListDb.connection();
}

// The distinct pages of every text in the database's order, joined by ",",
// by the text's id: one pass over the table sorted once, instead of a query
// per text and an index that the job would have to keep up to date while it
// adds its rows. In that order pages that the collation holds equal lie next
// to each other, in the order they were stored; the first of each run is
// kept, as DISTINCT keeps it. (Leaving DISTINCT to the database would have it
// copy every page it reads.)
QHash<qint64, QString> pageLists(db::Connection& db)
{
    QHash<qint64, QString> lists;
    db::Cursor cursor =
        db.query(QStringLiteral("SELECT ID_Text, Page FROM Pages ORDER BY ID_Text, Page, rowid"));
    QString* pages = nullptr;
    qint64 textId = 0;
    qsizetype kept = -1; // where the last page kept in the list starts
    while (cursor.next()) {
        const qint64 id = cursor.value(0).toLongLong();
        if (!pages || id != textId) {
            pages = &lists[id];
            textId = id;
            kept = -1;
        }
        const bool first = kept < 0;
        if (!first)
            *pages += QLatin1Char(',');
        const qsizetype start = pages->size();
        cursor.appendText(1, *pages);
        const QStringView list(*pages);
        if (!first && db::sameText(list.sliced(start), list.sliced(kept, start - 1 - kept))) {
            pages->truncate(start - 1);
            continue;
        }
        kept = start;
    }
    return lists;
}

void writeRows(db::Connection& db, sheet::Worksheet& worksheet)
{
    {
        db::Cursor count = db.query(QStringLiteral("SELECT COUNT(*) FROM Texts"));
        if (count.next() && count.value(0).toLongLong() > MaxExportedTexts)
            throw TooManyTexts{count.value(0).toLongLong()};
    }
    const QHash<qint64, QString> pages = pageLists(db);
    db::Cursor texts = db.query(QStringLiteral("SELECT * FROM Texts ORDER BY Text"));
    const int idField = texts.columnIndex(QStringLiteral("ID"));
    const int textField = texts.columnIndex(QStringLiteral("Text"));
    for (qint64 row = 2; texts.next(); ++row) {
        if (row - 1 > MaxExportedTexts) // rows added since the count
            throw TooManyTexts{row - 1};
        const QString list = pages.value(texts.value(idField).toLongLong());
        const QString text = DecodeUnicode(texts.value(textField).toString());
        if (!text.isEmpty())
            worksheet.setCellText(static_cast<int>(row), 1, text);
        if (!list.isEmpty())
            worksheet.setCellText(static_cast<int>(row), 3, list);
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

void ExportWordList(const QString& path, const WordListDb& wordListDb)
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
        writeRows(connectionOf(wordListDb), *worksheet);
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
