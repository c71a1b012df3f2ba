/*
 * Fills the command bars, keeps the theme entries' check marks in step with the theme in force,
 * stores a chosen theme and leads double clicks on two status panes to their file choosers.
 */
#include "shell/mainwindow/frmMain.h"

#include "shell/commandbars/CommandBars.h"
#include "shell/commandbars/CommandIds.h"
#include "shell/commandbars/SetupCommandBars.h"
#include "shell/commandbars/VisualThemes.h"

#include "engine/settings/AppSettings.h"
#include "engine/state/BuildConstants.h"
#include "engine/state/SharedState.h"

#include <QAction>

using namespace Qt::StringLiterals;

namespace kalvento {

void frmMain::SetupCommandBars()
{
    // The qualifier is needed: the member of the same name would hide the free function.
    kalvento::SetupCommandBars(*m_commandBars, buildConstants().title);
    // The kit asks for each control's state before it first shows it.
    m_commandBars->updateControls();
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
    // The bars must already show the new theme, as their colour is read here; applyThemeColor then
    // takes it from the shared state.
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

} // namespace kalvento
