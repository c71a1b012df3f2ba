/*
 * Forwards the question of which languages to translate between to the installed runner, so the
 * engine depends on a function and not on a dialog class.
 */
#include "engine/seams/LanguageDialog.h"

namespace kalvento {

namespace {

LanguageDialogRunner& languageRunner()
{
    static LanguageDialogRunner runner;
    return runner;
}

} // namespace

LanguageChoice runLanguageDialog(const QStringList& LanguageNames, const LanguageChoice& choice)
{
    if (const auto& runner = languageRunner())
        return runner(LanguageNames, choice);
    return {choice.SourceColumns, -1};
}

void setLanguageDialogRunner(LanguageDialogRunner runner)
{
    languageRunner() = std::move(runner);
}

} // namespace kalvento
