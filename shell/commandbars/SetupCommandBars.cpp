/*
 * Builds the main window's command surface in a fixed order: menus, key bindings, icon source,
 * toolbars, status bar. Menu items and toolbar buttons for the same command carry the same id, so
 * one action serves both. The theme entries come from a single list that fills a submenu and a
 * toolbar. The status bar takes its first texts from the shared state, so the settings file and
 * word list paths must be in place before the build if they are to show.
 */
#include "shell/commandbars/SetupCommandBars.h"

#include "shell/commandbars/CommandBars.h"
#include "shell/commandbars/CommandIds.h"
#include "shell/commandbars/MenuFunc.h"
#include "shell/commandbars/StatusPane.h"
#include "shell/icons/CommandIcons.h"

#include "engine/state/SharedState.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace kalvento {

namespace {

using Kind = CommandBars::ControlKind;
using Style = CommandBars::ButtonStyle;

// These tooltips are constants because each is used twice, for a menu item and for the toolbar
// button of the same command.
const QString TipTranslate = u"Valda ritningar översätts med språkval gjorda i ordlistan"_s;
const QString TipExit = u"Avslutar programkörningen"_s;
const QString TipEditWordList = u"Startar Excel för redigering av aktuell ordlista"_s;
const QString TipSelectAll = u"Markera samtliga ritningsfiler i listan."_s;
const QString TipDeselectAll = u"Avmarkera samtliga ritningsfiler i listan."_s;

// The values of one menu entry, kept together so that a list such as themeItems can be looped
// over. An empty tooltip is passed on as it is.
struct MenuItem {
    int id;
    QString caption;
    bool beginGroup;
    QString tooltip;
};

// A button of a menu, its separator and tooltip set after it was added.
void addItem(CommandBars& bars, QMenu* menu, const MenuItem& item)
{
    QAction* control = bars.add(menu, Kind::Button, item.id, item.caption);
    bars.setBeginGroup(control, item.beginGroup);
    control->setToolTip(item.tooltip);
}

// `bar` may be the menu bar or another menu; the second case gives a submenu. The popups all carry
// the id CommandId::Menu, so an id lookup cannot tell them apart.
QMenu* addMenu(CommandBars& bars, QWidget* bar, const QString& caption)
{
    return bars.add(bar, Kind::Popup, CommandId::Menu, caption)->menu();
}

// Passes true for beginGroup, so each button added through here starts its own group.
void addToolbarButton(CommandBars& bars, QToolBar* bar, int id, const QString& caption,
                      const QString& tooltip)
{
    AddCommandBarControl(bars, bar, Kind::Button, id, caption, true, tooltip, Style::IconAndCaption,
                         u"Controls"_s);
}

// One list for the submenu and the toolbar keeps their captions, ids and order alike. The order is
// that of display, not of theme numbers: Office XP comes first here but is theme 1. The list is
// built on the first call and then reused.
const QList<MenuItem>& themeItems()
{
    static const QList<MenuItem> items{
        {CommandId::ThemeOfficeXP, u"Office XP"_s, false, {}},
        {CommandId::ThemeStandard, u"Standard"_s, false, {}},
        {CommandId::ThemeOffice2003, u"Office 2003"_s, false, {}},
        {CommandId::ThemeNormalXP, u"Normal XP"_s, false, {}},
        {CommandId::ThemeVisualStudio2005, u"Visual Studio 2005"_s, false, {}},
        {CommandId::ThemeOffice2007, u"Office 2007"_s, false, {}},
    };
    return items;
}

void buildMenus(CommandBars& bars, const QString& programTitle)
{
    QMenuBar* menuBar = bars.menuBar();

    QMenu* file = addMenu(bars, menuBar, u"&Arkiv"_s);
    addItem(bars, file,
            {CommandId::TranslateDrawings, u"&Översätt ritningar"_s, true, TipTranslate});
    addItem(bars, file, {CommandId::Exit, u"&Avsluta"_s, true, TipExit});

    QMenu* view = addMenu(bars, menuBar, u"&Visa"_s);
    QMenu* toolbars = addMenu(bars, view, u"&Verktygsfält"_s);
    // This entry carries the id ToolbarList, not the id of a toolbar.
    addItem(bars, toolbars, {CommandId::ToolbarList, u"&Standard"_s, false, {}});
    QMenu* looks = addMenu(bars, view, u"&Utseende"_s);
    // The theme entries start no groups, so they form one block in the submenu.
    for (const MenuItem& item : themeItems())
        addItem(bars, looks, item);

    QMenu* tools = addMenu(bars, menuBar, u"Ver&ktyg"_s);
    addItem(bars, tools,
            {CommandId::EditWordList, u"Redigera aktuell &ordlista"_s, false, TipEditWordList});
    addItem(bars, tools,
            {CommandId::ChooseWordList, u"V&älj ordlista"_s, false,
             u"Välj gällande ordlista vid översättning av ritningar"_s});
    addItem(bars, tools,
            {CommandId::CreateWordList, u"&Skapa ordlista från ritningar"_s, false,
             u"Valda ritningar genomsöks efter ord att spara i en ny ordlista"_s});
    addItem(bars, tools,
            {CommandId::EditSettings, u"Redigera &programinställningar"_s, true,
             u"Redigera parametrar i den valda inställningsfilen."_s});
    addItem(bars, tools,
            {CommandId::ChooseSettingsFile, u"Välj ini-&fil"_s, false,
             u"Välj inställningsfil att använda vid programkörningen."_s});
    addItem(bars, tools, {CommandId::SelectAll, u"Markera &alla"_s, true, TipSelectAll});
    addItem(bars, tools, {CommandId::DeselectAll, u"A&vmarkera alla"_s, false, TipDeselectAll});

    QMenu* help = addMenu(bars, menuBar, u"&Hjälp"_s);
    addItem(bars, help, {CommandId::About, u"&Om "_s + programTitle + u"..."_s, true, {}});
}

void buildToolBars(CommandBars& bars)
{
    QToolBar* standard = bars.addToolBar(ToolBarStandard);
    addToolbarButton(bars, standard, CommandId::EditWordList, u"Redigera &ordlista"_s, {});
    // The button was added with an empty tooltip and gets its text here. The menu item built
    // earlier has the same id, so this line counts on findControls listing the newest control
    // last.
    bars.findControls(CommandId::EditWordList).last()->setToolTip(TipEditWordList);
    addToolbarButton(bars, standard, CommandId::SelectAll, u"Markera &alla"_s, TipSelectAll);
    addToolbarButton(bars, standard, CommandId::DeselectAll, u"A&vmarkera alla"_s, TipDeselectAll);

    QToolBar* execute = bars.addToolBar(ToolBarExecute);
    addToolbarButton(bars, execute, CommandId::Exit, u"&Avsluta"_s, TipExit);
    addToolbarButton(bars, execute, CommandId::TranslateDrawings, u"&Översätt ritningar"_s,
                     TipTranslate);

    QToolBar* themes = bars.addToolBar(ToolBarThemes);
    // These buttons are added directly, without the separator, tooltip, style and category that
    // addToolbarButton sets.
    for (const MenuItem& item : themeItems())
        bars.add(themes, Kind::Button, item.id, item.caption);
    // The toolbar is built in full but starts hidden; its commands can still be reached through
    // the submenu of themes.
    themes->hide();
}

void buildStatusBar(CommandBars& bars)
{
    bars.showStatusBar(true);
    // The order matters: the width loop below picks the lock key panes by their position.
    for (int id : {PaneId::Message, PaneId::SettingsFile, PaneId::WordList, PaneId::CapsLock,
                   PaneId::NumLock, PaneId::ScrollLock})
        bars.addPane(id);
    StatusPane* settings = bars.findPane(PaneId::SettingsFile);
    // The path is copied once. A later change of the shared state does not reach the pane by
    // itself, which is why ChooseSettingsFile sets the pane's text as well.
    settings->setText(shared().IniFilePath);
    settings->setIcon(toolbarIcon(CommandId::EditSettings));
    settings->setToolTip(u"Dubbelklicka för att välja annan inställningsfil"_s);
    StatusPane* wordList = bars.findPane(PaneId::WordList);
    wordList->setText(shared().WordListPath);
    wordList->setIcon(toolbarIcon(CommandId::ChooseWordList));
    wordList->setToolTip(u"Dubbelklicka för att välja annan ordlista"_s);
    const QList<StatusPane*> panes = bars.panes();
    // Positions 0 to 2 are the message, settings file and word list panes; 3, 4 and 5 are the lock
    // keys and get 40 pixels each. A pane inserted before them would shift this start index.
    for (qsizetype i = 3; i < panes.size(); ++i)
        panes[i]->setWidth(40);
    bars.setIdleText(QString());
}

} // namespace

void SetupCommandBars(CommandBars& bars, const QString& programTitle)
{
    buildMenus(bars, programTitle);
    // Ctrl+V deselects all here instead of pasting; the letter matches the one marked in the
    // caption "A&vmarkera alla", as A does in "Markera &alla".
    bars.addKeyBinding(CommandBars::ModControl, 'V', CommandId::DeselectAll);
    bars.addKeyBinding(CommandBars::ModControl, 'A', CommandId::SelectAll);
    // Icons are looked up by command id, so controls that share an id share an icon.
    bars.setImageList([](int id) { return toolbarIcon(id); });
    bars.setShowMenuTooltips(true);
    buildToolBars(bars);
    buildStatusBar(bars);
}

} // namespace kalvento
