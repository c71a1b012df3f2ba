/*
 * Prepares the global state a drawing job works on and resets part of it afterwards. The
 * constructor resets the CAD classes, the running objects and the spreadsheet factory, then points
 * the shared state at files in one temporary folder. A test adds settings and drawings there and
 * selects the drawings before it starts a job. drawingHashes, taken before and after, then shows
 * which files the job changed.
 */
#include "JobFixture.h"

#include "TestEnvironment.h"
#include "TestFiles.h"

#include "engine/files/AppPaths.h"
#include "engine/settings/IniFile.h"
#include "engine/state/SharedState.h"
#include "platform/cad/CadAutomation.h"
#include "platform/sheet/SheetAutomation.h"

#include <QCryptographicHash>
#include <QDir>

namespace kalvento::test {

// The workbook goes to a folder of its own, so saving it adds no entry to drawingHashes.
JobFixture::JobFixture()
    : folder(makeTempFolder(QStringLiteral("job"))),
      workbook(makeTempFolder(QStringLiteral("out")) + QStringLiteral("/Ny ordlista.xls"))
{
    cad::restoreDefaultClasses();
    cad::clearRunningObjects();
    sheet::setApplicationFactory({});
    shared().CurrentFolder = folder;
    shared().IniFilePath = joinPath(folder, QStringLiteral("Vendrak.ini"));
    shared().WordListPath = joinPath(folder, QStringLiteral("Vendrak.xls"));
    // Until a test sets a choice, the dialog is cancelled.
    answerLanguageDialog(std::nullopt);
}

JobFixture::~JobFixture()
{
    // The runner captures `this`, so it must be gone before the fixture is.
    setLanguageDialogRunner({});
    cad::restoreDefaultClasses();
    cad::clearRunningObjects();
}

void JobFixture::answerLanguageDialog(std::optional<LanguageChoice> choice)
{
    setLanguageDialogRunner(
        [this, choice](const QStringList& LanguageNames, const LanguageChoice& start) {
            ++dialogRuns;
            namesShownInDialog = LanguageNames;
            // Cancel comes back as the source columns the dialog started with and -1 as the
            // target.
            return choice ? *choice : LanguageChoice{start.SourceColumns, -1};
        });
}

void JobFixture::writeSettings(const QList<QPair<QString, QString>>& values)
{
    // A failing ASSERT leaves only this function; the test body that called it goes on.
    for (const auto& [key, value] : values)
        ASSERT_TRUE(WriteIniString(SettingsSection, key, value, shared().IniFilePath));
}

void JobFixture::writeSettings(const QString& lines)
{
    ASSERT_TRUE(
        writeFile(shared().IniFilePath, (QStringLiteral("[Settings]\r\n") + lines).toUtf8()));
}

QString JobFixture::touch(const QString& name) const
{
    const QString path = joinPath(folder, name);
    writeFile(path, {});
    return path;
}

void JobFixture::selectDrawings(const QStringList& files)
{
    window.setFiles(files, {});
    window.selectAll();
    // Each call queues one more answer, which one file dialog uses up.
    desktop.dialogAnswers.push_back(workbook);
}

std::map<QString, QByteArray> JobFixture::drawingHashes() const
{
    std::map<QString, QByteArray> hashes;
    // Subfolders and hidden files are left out; the settings file and the word list are hashed too
    // once they exist.
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        hashes[name] =
            QCryptographicHash::hash(readFile(joinPath(folder, name)), QCryptographicHash::Sha256);
    return hashes;
}

} // namespace kalvento::test
