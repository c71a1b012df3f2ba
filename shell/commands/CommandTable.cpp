#include "shell/mainwindow/frmMain.h"

#include "shell/about/frmAbout.h"
#include "shell/commandbars/CommandBars.h"
#include "shell/commandbars/CommandIds.h"
#include "shell/commandbars/VisualThemes.h"
#include "shell/commands/FolderRefresh.h"
#include "shell/settings/frmOptions.h"

#include "engine/creation/CreateWordList.h"
#include "engine/translation/TranslateDrawings.h"
#include "engine/wordlist/WordList.h"

namespace kalvento {

// The command table: what each id of the menus, toolbars, keys and popups
// does. The two drawing jobs read the selection, the settings file and the
// word list from the shared state and run to their end before the command
// returns.
void frmMain::defineCommands()
{
    m_dispatcher.define(CommandId::Exit, [this] { close(); });
    for (int number = 0; number < ThemeCount; ++number) {
        m_dispatcher.define(visualTheme(number).commandId, [this, number] {
            m_commandBars->setVisualTheme(number);
            SaveTheme(number);
        });
    }
    m_dispatcher.define(CommandId::EditWordList, [] { EditWordList(QString()); });
    m_dispatcher.define(CommandId::EditSettings, [this] { showSettingsDialog(this); });
    m_dispatcher.define(CommandId::ChooseWordList, [this] { ChooseWordList(); });
    m_dispatcher.define(CommandId::CreateWordList, [] { CreateWordListFromDrawings(); });
    m_dispatcher.define(CommandId::ChooseSettingsFile, [this] { ChooseSettingsFile(); });
    m_dispatcher.define(CommandId::TranslateDrawings, [] { TranslateDrawings(); });
    m_dispatcher.define(CommandId::ResetLayout, [this] { ResetLayout(); });
    m_dispatcher.define(CommandId::About, [this] { ShowAboutBox(); });
    m_dispatcher.define(CommandId::SelectAll, [this] { SelectAllFiles(); });
    m_dispatcher.define(CommandId::DeselectAll, [this] { DeselectAllFiles(); });
    m_dispatcher.define(CommandId::Refresh, [this] { runFolderRefreshHook(*this); });

    // A job that lets pending events run reads the drawing selection row by
    // row and uses this window: nothing may start a second job, change the
    // selection or the listing, or close or re-create the window meanwhile.
    m_dispatcher.holdWhileJobRuns(
        {CommandId::Exit, CommandId::CreateWordList, CommandId::TranslateDrawings,
         CommandId::ResetLayout, CommandId::SelectAll, CommandId::DeselectAll, CommandId::Refresh});
}

void frmMain::CommandBars_Execute(int id)
{
    m_dispatcher.execute(id);
}

void frmMain::ShowAboutBox()
{
    showAboutBox(this);
}

} // namespace kalvento
