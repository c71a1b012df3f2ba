#include "shell/mainwindow/frmMain.h"

#include "shell/commandbars/CommandBars.h"
#include "shell/commandbars/CommandIds.h"
#include "shell/commandbars/SetupCommandBars.h"
#include "shell/commandbars/VisualThemes.h"
#include "shell/filelist/DrawingList.h"

#include "engine/settings/AppSettings.h"
#include "engine/state/BuildConstants.h"
#include "engine/state/SharedState.h"

#include <QAction>

using namespace Qt::StringLiterals;

namespace kalvento {

void frmMain::SetupCommandBars()
{
    kalvento::SetupCommandBars(*m_commandBars, buildConstants().title);
    // The kit asks for each control's state before it first shows it.
    m_commandBars->updateControls();
}

// The command table.
void frmMain::defineCommands()
{
    m_dispatcher.define(CommandId::Exit, [this] { close(); });
    for (int number = 0; number < ThemeCount; ++number) {
        m_dispatcher.define(visualTheme(number).commandId, [this, number] {
            m_commandBars->setVisualTheme(number);
            SaveTheme(number);
        });
    }
    m_dispatcher.define(CommandId::ChooseWordList, [this] { ChooseWordList(); });
    m_dispatcher.define(CommandId::ChooseSettingsFile, [this] { ChooseSettingsFile(); });
    m_dispatcher.define(CommandId::SelectAll, [this] { SelectAllFiles(); });
    m_dispatcher.define(CommandId::DeselectAll, [this] { DeselectAllFiles(); });
    m_dispatcher.holdWhileJobRuns(
        {CommandId::Exit, CommandId::CreateWordList, CommandId::TranslateDrawings,
         CommandId::ResetLayout, CommandId::SelectAll, CommandId::DeselectAll, CommandId::Refresh});
}

void frmMain::CommandBars_Execute(int id)
{
    m_dispatcher.execute(id);
}

void frmMain::CommandBars_Update(QAction* control)
{
    const int theme = themeNumberOfCommand(CommandBars::idOf(control));
    if (theme < 0)
        return;
    control->setCheckable(true);
    control->setChecked(m_commandBars->visualTheme() == theme);
}

void frmMain::SaveTheme(int theme)
{
    SaveAppSetting(u"Theme"_s, QString::number(theme));
    shared().ThemeBackColor = m_commandBars->themeColor();
    applyThemeColor();
}

void frmMain::StatusBar_PaneDblClick(int pane)
{
    if (pane == PaneId::SettingsFile)
        ChooseSettingsFile();
    else if (pane == PaneId::WordList)
        ChooseWordList();
}

void frmMain::SelectAllFiles()
{
    m_fgFiles->selectAllDrawings();
}

void frmMain::DeselectAllFiles()
{
    m_fgFiles->deselectAllDrawings();
}

} // namespace kalvento
