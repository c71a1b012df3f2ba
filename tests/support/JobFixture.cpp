#include "JobFixture.h"

#include "TestEnvironment.h"

#include "engine/files/AppPaths.h"
#include "engine/seams/LanguageDialog.h"
#include "engine/settings/IniFile.h"
#include "engine/state/SharedState.h"

#include <QFile>

namespace kalvento::test {

JobFixture::JobFixture() : folder(makeTempFolder(QStringLiteral("job")))
{
    shared().CurrentFolder = folder;
    shared().IniFilePath = joinPath(folder, QStringLiteral("Vendrak.ini"));
    shared().WordListPath = joinPath(folder, QStringLiteral("Vendrak.xls"));
    answerLanguageDialog(std::nullopt);
}

JobFixture::~JobFixture()
{
    setLanguageDialogRunner({});
}

void JobFixture::answerLanguageDialog(std::optional<LanguageChoice> choice)
{
    setLanguageDialogRunner(
        [this, choice](const QStringList& LanguageNames, const LanguageChoice& start) {
            ++dialogRuns;
            namesShownInDialog = LanguageNames;
            return choice ? *choice : LanguageChoice{start.SourceColumns, -1};
        });
}

void JobFixture::writeSettings(const QList<QPair<QString, QString>>& values)
{
    for (const auto& [key, value] : values)
        ASSERT_TRUE(WriteIniString(SettingsSection, key, value, shared().IniFilePath));
}

QString JobFixture::touch(const QString& name) const
{
    const QString path = joinPath(folder, name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return path;
}

} // namespace kalvento::test
