// The command bars the main window builds, checked against the tables of
// menus, toolbars, key bindings and status-bar panes that users and the
// command dispatch rely on: every control's id, caption, separator, tooltip
// and look.
#include "../support/MainWindowFixture.h"

#include "shell/commandbars/CommandBars.h"
#include "shell/commandbars/StatusPane.h"

#include "engine/state/BuildConstants.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

// One row of a menu table. Both the expected list and the list read from the built menus use it,
// so a single EXPECT_EQ covers content and order. Entries that open a menu carry id 0, and the
// titles on the menu bar itself have an empty bar.
struct Control {
    QString bar; // the menu path or the toolbar's name
    int id;
    QString caption;
    bool separatorBefore;
    QString tooltip;

    // Compares every field, so a field added later joins the check by itself.
    bool operator==(const Control&) const = default;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside Control;
// otherwise a failed comparison prints raw bytes instead of readable rows.
void PrintTo(const Control& c, std::ostream* os)
{
    *os << c.bar.toStdString() << " | " << c.id << " | " << c.caption.toStdString() << " | "
        << (c.separatorBefore ? "sep" : "-") << " | " << c.tooltip.toStdString();
}

// The menu items of a bar, depth first, with the separator before each.
void collectMenu(QWidget* bar, const QString& path, QList<Control>& out)
{
    // Holds from a separator to the next real item. Two separators in a row therefore count as
    // one, and one after the last item is not reported. Each submenu's call starts with its own
    // flag.
    bool separator = false;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator()) {
            separator = true;
            continue;
        }
        // An entry's own row goes in before the rows of its submenu, which is the order the
        // expected table is written in.
        out.append({path, CommandBars::idOf(action), action->text(), separator, action->toolTip()});
        separator = false;
        // The path grows by one caption per level: "&Utseende" inside "&Visa" gives "&Visa >
        // &Utseende". At the top the path is empty, so the caption stands alone without a leading
        // " > ".
        if (action->menu())
            collectMenu(action->menu(),
                        path.isEmpty() ? action->text() : path + u" > "_s + action->text(), out);
    }
}

// The tooltip Qt makes up from the caption when none was set: the caption
// without its access key and its trailing dots.
QString madeUpTooltip(const QString& caption)
{
    // For example "&Om Kalvento..." becomes "Om Kalvento". Dots inside the caption stay, only
    // those at its end go.
    QString text = caption;
    text.remove(u'&');
    while (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

// Blanks each tooltip that equals the made-up one, so the expected tables name only the tooltips
// with a text of their own. A tooltip set to exactly the made-up text cannot be told from an unset
// one. The list is taken by value, so the caller's copy keeps its tooltips.
QList<Control> withoutDefaultTooltips(QList<Control> controls)
{
    for (Control& c : controls) {
        if (c.tooltip == madeUpTooltip(c.caption))
            c.tooltip.clear();
    }
    return controls;
}

// The menu table and the toolbar table share these texts, so a command must give the same tooltip
// in both places even where its captions differ, as for id 301.
const QString Translate = u"Valda ritningar översätts med språkval gjorda i ordlistan"_s;
const QString Exit = u"Avslutar programkörningen"_s;
const QString EditList = u"Startar Excel för redigering av aktuell ordlista"_s;
const QString SelectAll = u"Markera samtliga ritningsfiler i listan."_s;
const QString DeselectAll = u"Avmarkera samtliga ritningsfiler i listan."_s;

class MenusTest : public test::MainWindowFixture {};

// The menus are read without being opened, so "&Verktygsfält" still holds only its single item
// 59392 and not the list of toolbars that replaces it when the menu is about to show.
TEST_F(MenusTest, TheMenuBarHoldsTheFourMenusWithTheirItems)
{
    frmMain& main = load();
    const QString toolbars = u"&Visa > &Verktygsfält"_s;
    const QString looks = u"&Visa > &Utseende"_s;
    const QList<Control> expected{
        {u""_s, 0, u"&Arkiv"_s, false, {}},
        {u"&Arkiv"_s, 401, u"&Översätt ritningar"_s, true, Translate},
        {u"&Arkiv"_s, 100, u"&Avsluta"_s, true, Exit},
        {u""_s, 0, u"&Visa"_s, false, {}},
        {u"&Visa"_s, 0, u"&Verktygsfält"_s, false, {}},
        {toolbars, 59392, u"&Standard"_s, false, {}},
        {u"&Visa"_s, 0, u"&Utseende"_s, false, {}},
        {looks, 130, u"Office XP"_s, false, {}},
        {looks, 131, u"Standard"_s, false, {}},
        {looks, 132, u"Office 2003"_s, false, {}},
        {looks, 133, u"Normal XP"_s, false, {}},
        {looks, 143, u"Visual Studio 2005"_s, false, {}},
        {looks, 135, u"Office 2007"_s, false, {}},
        {u""_s, 0, u"Ver&ktyg"_s, false, {}},
        {u"Ver&ktyg"_s, 301, u"Redigera aktuell &ordlista"_s, false, EditList},
        {u"Ver&ktyg"_s, 303, u"V&älj ordlista"_s, false,
         u"Välj gällande ordlista vid översättning av ritningar"_s},
        {u"Ver&ktyg"_s, 304, u"&Skapa ordlista från ritningar"_s, false,
         u"Valda ritningar genomsöks efter ord att spara i en ny ordlista"_s},
        {u"Ver&ktyg"_s, 302, u"Redigera &programinställningar"_s, true,
         u"Redigera parametrar i den valda inställningsfilen."_s},
        {u"Ver&ktyg"_s, 305, u"Välj ini-&fil"_s, false,
         u"Välj inställningsfil att använda vid programkörningen."_s},
        {u"Ver&ktyg"_s, 901, u"Markera &alla"_s, true, SelectAll},
        {u"Ver&ktyg"_s, 902, u"A&vmarkera alla"_s, false, DeselectAll},
        {u""_s, 0, u"&Hjälp"_s, false, {}},
        {u"&Hjälp"_s, 601, u"&Om "_s + buildConstants().title + u"..."_s, true, {}},
    };
    QList<Control> built;
    collectMenu(main.menuBar(), QString(), built);
    // Only the built list is cleaned. Where the table has an empty tooltip, a control that gained
    // a text of its own therefore fails the comparison.
    EXPECT_EQ(withoutDefaultTooltips(built), expected);
    EXPECT_EQ(main.menuBar()->windowTitle(), u"Meny"_s);
}

// A separator before the first item of a menu takes no room when the menu
// opens.
TEST_F(MenusTest, ASeparatorBeforeAMenusFirstItemShowsNothing)
{
    frmMain& main = load();
    main.show();
    for (QAction* menuAction : main.menuBar()->actions()) {
        QMenu* menu = menuAction->menu();
        const QList<QAction*> items = menu->actions();
        ASSERT_FALSE(items.isEmpty());
        // By the table above, "&Visa" and "Ver&ktyg" are passed over here, while "&Arkiv" and
        // "&Hjälp" begin with a separator and are measured.
        if (!items.first()->isSeparator())
            continue;
        // popup() returns at once, where exec() would wait for the user to close the menu.
        menu->popup(main.mapToGlobal(QPoint(10, 10)));
        EXPECT_TRUE(menu->actionGeometry(items.first()).isEmpty())
            << menuAction->text().toStdString();
        // The second item must take up room; otherwise the empty rectangle above could merely mean
        // that the menu was never laid out.
        EXPECT_FALSE(menu->actionGeometry(items.at(1)).isEmpty());
        menu->hide();
    }
}

// One toolbar button as the tables list it. Unlike a menu row it also has the look of its button
// and the category stored with its action.
struct Button {
    int id;
    QString caption;
    bool separatorBefore;
    QString tooltip;
    Qt::ToolButtonStyle style;
    QString category;

    bool operator==(const Button&) const = default;
};

void PrintTo(const Button& b, std::ostream* os)
{
    *os << b.id << " | " << b.caption.toStdString() << " | " << b.separatorBefore << " | "
        << b.tooltip.toStdString() << " | style " << b.style << " | " << b.category.toStdString();
}

// Reads a toolbar the way collectMenu reads a menu, but on one level only, and drops made-up
// tooltips as it goes.
QList<Button> buttonsOf(QToolBar* bar)
{
    QList<Button> buttons;
    bool separator = false;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator()) {
            separator = true;
            continue;
        }
        // The style belongs to the button widget, not to the action. An action without a
        // QToolButton is recorded with ToolButtonFollowStyle, which no expected row uses, so it
        // shows up as a mismatch.
        auto* widget = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        QString tooltip = action->toolTip();
        if (tooltip == madeUpTooltip(action->text()))
            tooltip.clear();
        // A property that was never set reads as an empty string, which is what the theme buttons'
        // rows expect for their category.
        buttons.append({CommandBars::idOf(action), action->text(), separator, tooltip,
                        widget ? widget->toolButtonStyle() : Qt::ToolButtonFollowStyle,
                        action->property("kalventoCategory").toString()});
        separator = false;
    }
    return buttons;
}

// The first button of a toolbar has nothing to be set apart from.
TEST_F(MenusTest, TheThreeToolbarsHoldTheirButtonsInOrder)
{
    frmMain& main = load();
    const auto beside = Qt::ToolButtonTextBesideIcon;
    const auto plain = Qt::ToolButtonIconOnly;
    const QString controls = u"Controls"_s;
    const QList<std::pair<QString, QList<Button>>> expected{
        {u"Standard"_s,
         {{301, u"Redigera &ordlista"_s, false, EditList, beside, controls},
          {901, u"Markera &alla"_s, true, SelectAll, beside, controls},
          {902, u"A&vmarkera alla"_s, true, DeselectAll, beside, controls}}},
        {u"Utför"_s,
         {{100, u"&Avsluta"_s, false, Exit, beside, controls},
          {401, u"&Översätt ritningar"_s, true, Translate, beside, controls}}},
        {u"Färgtema"_s,
         {{130, u"Office XP"_s, false, {}, plain, {}},
          {131, u"Standard"_s, false, {}, plain, {}},
          {132, u"Office 2003"_s, false, {}, plain, {}},
          {133, u"Normal XP"_s, false, {}, plain, {}},
          {143, u"Visual Studio 2005"_s, false, {}, plain, {}},
          {135, u"Office 2007"_s, false, {}, plain, {}}}},
    };
    const QList<QToolBar*> bars = main.commandBars()->toolBars();
    // Must stop the test on a mismatch, because the loop uses the same index for both lists.
    ASSERT_EQ(bars.size(), expected.size());
    for (qsizetype i = 0; i < bars.size(); ++i) {
        SCOPED_TRACE(expected[i].first.toStdString());
        EXPECT_EQ(bars[i]->objectName(), expected[i].first);
        EXPECT_EQ(bars[i]->windowTitle(), expected[i].first) << "a screen reader names it so";
        EXPECT_EQ(main.toolBarArea(bars[i]), Qt::TopToolBarArea);
        EXPECT_EQ(buttonsOf(bars[i]), expected[i].second);
    }
    // isHidden() tells whether the toolbar itself was hidden, whether or not the main window is on
    // the screen; isVisible() would depend on both.
    EXPECT_FALSE(bars[0]->isHidden());
    EXPECT_FALSE(bars[1]->isHidden());
    EXPECT_TRUE(bars[2]->isHidden());
}

TEST_F(MenusTest, IconsBelongToTheListedIdsOnly)
{
    frmMain& main = load();
    const QSet<int> withIcon{401, 301, 302, 305, 100, 303, 304, 901, 902};
    for (QAction* control : main.commandBars()->controls()) {
        // Entries that only open a menu have no command id to look up.
        if (control->menu())
            continue;
        const int id = CommandBars::idOf(control);
        // Works in both directions: a listed id without an icon fails, and so does an unlisted one
        // with an icon, such as theme 130.
        EXPECT_EQ(!control->icon().isNull(), withIcon.contains(id)) << id;
    }
}

TEST_F(MenusTest, CtrlVDeselectsAndCtrlASelectsInThisOrder)
{
    frmMain& main = load();
    // The order is part of the check, so the bindings are compared by position and their number is
    // settled first.
    const QList<QAction*> keys = main.commandBars()->keyBindings();
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(keys[0]->shortcut(), QKeySequence(u"Ctrl+V"_s));
    EXPECT_EQ(CommandBars::idOf(keys[0]), 902);
    EXPECT_EQ(keys[1]->shortcut(), QKeySequence(u"Ctrl+A"_s));
    EXPECT_EQ(CommandBars::idOf(keys[1]), 901);
}

// One status-bar pane as the table lists it; icon only says whether there is one, not which.
struct Pane {
    int id;
    int width;
    QString text;
    bool icon;
    QString tooltip;

    bool operator==(const Pane&) const = default;
};

void PrintTo(const Pane& p, std::ostream* os)
{
    *os << p.id << " | " << p.width << " | " << p.text.toStdString() << " | " << p.icon << " | "
        << p.tooltip.toStdString();
}

TEST_F(MenusTest, TheStatusBarShowsTheCurrentFilesInItsPanes)
{
    // Both paths are stored before load() so that the window finds them as it loads. The test
    // creates no file at either path, and the panes are still expected to give the full text,
    // however long.
    SaveAppSetting(u"IniFile"_s, u"/data/inställningar/Projekt A.ini"_s);
    SaveAppSetting(u"WordList"_s, u"/data/listor/Ordlista med ett mycket långt namn.xls"_s);
    frmMain& main = load();
    const QList<Pane> expected{
        {0, 100, {}, false, {}},
        {998, 400, u"/data/inställningar/Projekt A.ini"_s, true,
         u"Dubbelklicka för att välja annan inställningsfil"_s},
        {999, 400, u"/data/listor/Ordlista med ett mycket långt namn.xls"_s, true,
         u"Dubbelklicka för att välja annan ordlista"_s},
        {59137, 40, {}, false, {}},
        {59138, 40, {}, false, {}},
        {59139, 40, {}, false, {}},
    };
    QList<Pane> built;
    for (StatusPane* pane : main.commandBars()->panes())
        built.append(
            {pane->id(), pane->paneWidth(), pane->text(), !pane->icon().isNull(), pane->toolTip()});
    EXPECT_EQ(built, expected);
    // isVisibleTo() asks whether the bar would show if the main window did, so the window need not
    // be shown here.
    EXPECT_TRUE(main.statusBar()->isVisibleTo(&main));
    for (const Pane& pane : expected)
        EXPECT_EQ(main.commandBars()->findPane(pane.id)->id(), pane.id);
    // An id that belongs to no pane gives a null pointer.
    EXPECT_EQ(main.commandBars()->findPane(12345), nullptr);
}

// Every control reaches the dispatcher with its own id.
TEST_F(MenusTest, EveryControlReportsItsIdWhenExecuted)
{
    frmMain& main = load();
    // Only the report is looked at here: the commands themselves (dialogs,
    // jobs, closing) do not run.
    QObject::disconnect(main.commandBars(), &CommandBars::execute, &main, nullptr);
    // The spy has its own connection, so cutting the main window off from the signal leaves it
    // listening.
    QSignalSpy executed(main.commandBars(), &CommandBars::execute);
    for (QAction* control : main.commandBars()->controls()) {
        if (control->menu())
            continue;
        const int id = CommandBars::idOf(control);
        control->trigger();
        // takeLast() needs an entry to take. It also removes the one it reads, so with one signal
        // per trigger a silent control finds the spy empty instead of matching its predecessor's
        // report.
        ASSERT_FALSE(executed.isEmpty()) << id;
        EXPECT_EQ(executed.takeLast().at(0).toInt(), id);
    }
}

} // namespace
