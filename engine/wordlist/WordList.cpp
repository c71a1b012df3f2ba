#include "engine/wordlist/WordList.h"

#include "engine/seams/LanguageDialog.h"
#include "engine/seams/MainWindowAccess.h"
#include "engine/seams/MessageBox.h"
#include "engine/state/BuildConstants.h"
#include "engine/state/IgnoreErrors.h"
#include "engine/state/SharedState.h"
#include "engine/text/TranslationTable.h"
#include "engine/wordlist/WordListReading.h"
#include "platform/sheet/SheetAutomation.h"

#include <QFileInfo>

#include <functional>

namespace kalvento {

namespace {

// Ends a reading step silently (a header row without a language, a counter
// that would overflow).
struct StepFailed {};

bool wordListExists(const QString& path)
{
    if (QFileInfo(path).isFile())
        return true;
    showMessageBox(QStringLiteral("Ordlistefilen ") + path + QStringLiteral(" saknas."),
                   desktop::Buttons::Ok, desktop::Icon::Critical, QStringLiteral("Fel"));
    return false;
}

// Opens `path` read-only in a new invisible instance with the hourglass on and
// hands its first worksheet to `read`. Afterwards, also when a step failed:
// the workbook is closed unchanged, the instance quit and the hourglass reset,
// in that order. False when a step failed.
bool readWorkbook(const QString& path, const std::function<void(const sheet::Worksheet&)>& read)
{
    mainWindow().setBusyPointer(true);
    sheet::ApplicationPtr app;
    sheet::WorkbookPtr workbook;
    bool ok = true;
    try {
        app = sheet::createApplication();
        app->setVisible(false);
        workbook = app->workbooks()->open(path, true);
        const sheet::WorksheetPtr worksheet = workbook->worksheet(1);
        if (!worksheet)
            throw StepFailed{};
        read(*worksheet);
    } catch (const AutomationError&) {
        ok = false;
    } catch (const StepFailed&) {
        ok = false;
    }
    if (workbook)
        resumeNext([&] { workbook->close(); });
    if (app)
        resumeNext([&] { app->quit(); });
    mainWindow().setBusyPointer(false);
    return ok;
}

} // namespace

bool SelectLanguages(LanguageChoice& choice)
{
    const QString path = shared().WordListPath;
    if (!wordListExists(path))
        return false;

    QStringList LanguageNames;
    const bool read = readWorkbook(path, [&](const sheet::Worksheet& sheet) {
        LanguageNames = readLanguageNames(sheet);
        if (LanguageNames.isEmpty())
            throw StepFailed{};
    });
    if (!read)
        return false;

    // The dialog sets this too when it loads; a dialog that never answers must
    // not leave an earlier choice standing.
    choice.TargetColumn = -1;
    choice = runLanguageDialog(LanguageNames, choice);
    return choice.TargetColumn != -1;
}

bool LoadWordList(const LanguageChoice& choice, TranslationTable& Translations)
{
    const QString path = shared().WordListPath;
    if (!wordListExists(path))
        return false;

    Translations.clear();
    bool enoughPairs = false;
    const bool read = readWorkbook(path, [&](const sheet::Worksheet& sheet) {
        QVector<TranslationPair> pairs;
        if (buildConstants().pairsPerColumn) {
            std::optional<QVector<TranslationPair>> perColumn =
                readPairsPerColumn(sheet, choice.SourceColumns, choice.TargetColumn);
            if (!perColumn)
                throw StepFailed{};
            pairs = std::move(*perColumn);
        } else {
            pairs = readPairsByRow(sheet, choice.SourceColumns, choice.TargetColumn);
        }
        for (const TranslationPair& pair : pairs)
            Translations.append(pair);

        enoughPairs = Translations.size() > 1;
        if (!enoughPairs)
            showMessageBox(QStringLiteral("Inga översättningar funna i ordlistan"),
                           desktop::Buttons::Ok, desktop::Icon::Information, QStringLiteral("Fel"));
    });
    return read && enoughPairs;
}

void EditWordList(const QString& path)
{
    const QString wordList = path.isEmpty() ? shared().WordListPath : path;
    if (!wordListExists(wordList))
        return;

    mainWindow().setBusyPointer(true);
    sheet::ApplicationPtr app;
    sheet::WorkbookPtr workbook;
    try {
        app = sheet::createApplication();
        app->setVisible(false);
        workbook = app->workbooks()->open(wordList, false);
        // From here on the instance and its workbook belong to the user.
        app->setVisible(true);
    } catch (const AutomationError&) {
        if (workbook)
            resumeNext([&] { workbook->close(); });
        if (app)
            resumeNext([&] { app->quit(); });
    }
    mainWindow().setBusyPointer(false);
}

} // namespace kalvento
