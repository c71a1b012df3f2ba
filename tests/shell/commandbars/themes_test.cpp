// The six visual themes: which control carries which theme, the check marks,
// the theme read at load and stored when the user picks one, and the theme
// colour that the window and the forms take.
#include "../support/MainWindowFixture.h"

#include "shell/commandbars/CommandBars.h"
#include "shell/commandbars/VisualThemes.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

class ThemesTest : public test::MainWindowFixture {
protected:
    // The check mark of every control of each theme id, menu and toolbar alike.
    static QMap<int, QList<bool>> checkMarks(frmMain& main)
    {
        QMap<int, QList<bool>> marks;
        for (int id : {130, 131, 132, 133, 143, 135}) {
            for (QAction* control : main.commandBars()->findControls(id))
                marks[id].append(control->isCheckable() && control->isChecked());
        }
        return marks;
    }

    static QColor windowColor(const QWidget* widget)
    {
        return widget->palette().color(QPalette::Window);
    }
};

struct ThemeCase {
    int number;
    int id;
    QString caption;
};

const QList<ThemeCase> themeTable{
    {0, 131, u"Standard"_s},  {1, 130, u"Office XP"_s},          {2, 132, u"Office 2003"_s},
    {3, 133, u"Normal XP"_s}, {4, 143, u"Visual Studio 2005"_s}, {5, 135, u"Office 2007"_s},
};

TEST_F(ThemesTest, EachThemeIdChecksItsControlsOnMenuAndToolbarAndNoOther)
{
    frmMain& main = load();
    for (const ThemeCase& theme : themeTable) {
        SCOPED_TRACE(theme.caption.toStdString());
        EXPECT_EQ(visualTheme(theme.number).commandId, theme.id);
        EXPECT_EQ(visualTheme(theme.number).caption, theme.caption);
        main.CommandBars_Execute(theme.id);
        EXPECT_EQ(main.commandBars()->visualTheme(), theme.number);
        const QMap<int, QList<bool>> marks = checkMarks(main);
        for (auto mark = marks.cbegin(); mark != marks.cend(); ++mark) {
            EXPECT_EQ(mark.value(), QList<bool>(2, mark.key() == theme.id))
                << "control " << mark.key();
        }
        EXPECT_EQ(setting("Theme"), QString::number(theme.number));
        EXPECT_EQ(shared().ThemeBackColor, visualTheme(theme.number).backColor);
        EXPECT_EQ(windowColor(&main), QColor::fromRgb(shared().ThemeBackColor));
        EXPECT_EQ(windowColor(main.fraFileSelection()), QColor::fromRgb(shared().ThemeBackColor));
    }
}

TEST_F(ThemesTest, TheSixThemesHaveSixColours)
{
    QSet<quint32> colors;
    for (int number = 0; number < ThemeCount; ++number)
        colors.insert(visualTheme(number).backColor);
    EXPECT_EQ(colors.size(), ThemeCount);
}

// Without a stored theme "Office 2003" is checked; a stored number beyond the
// six themes, or no number at all, counts as it.
TEST_F(ThemesTest, TheStoredThemeIsReadAtLoad)
{
    const QList<std::pair<QString, int>> cases{{QString(), 2}, {u"9"_s, 2},  {u"5"_s, 5},
                                               {u"0"_s, 0},    {u"-1"_s, 2}, {u"blå"_s, 2}};
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored.toStdString());
        SaveAppSetting(u"Theme"_s, stored);
        frmMain& main = load();
        EXPECT_EQ(main.commandBars()->visualTheme(), expected);
        EXPECT_EQ(shared().ThemeBackColor, visualTheme(expected).backColor);
        const int id = visualTheme(expected).commandId;
        EXPECT_EQ(checkMarks(main).value(id), QList<bool>(2, true));
    }
}

TEST_F(ThemesTest, OpeningTheLooksMenuAsksForTheCheckMarks)
{
    frmMain& main = load();
    QAction* control = main.commandBars()->findControls(133).first();
    control->setChecked(true);
    QMenu* looks = control->associatedObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QMenu*>(control->associatedObjects().first());
    ASSERT_NE(looks, nullptr);
    Q_EMIT looks->aboutToShow();
    EXPECT_FALSE(control->isChecked()) << "theme 3 is not the current theme";
}

// The toolbar list takes the place of id 59392: one checkable entry per
// toolbar, each showing or hiding its toolbar.
TEST_F(ThemesTest, TheToolbarListShowsAndHidesEachToolbar)
{
    frmMain& main = load();
    main.show();
    QMenu* list = nullptr;
    for (QMenu* menu : main.menuBar()->findChildren<QMenu*>()) {
        if (menu->title() == u"&Verktygsfält"_s)
            list = menu;
    }
    ASSERT_NE(list, nullptr);
    Q_EMIT list->aboutToShow();
    Q_EMIT list->aboutToShow(); // asked twice, listed once
    QStringList entries;
    for (QAction* entry : list->actions()) {
        if (entry->isVisible()) {
            entries << entry->text();
            EXPECT_TRUE(entry->isCheckable());
            EXPECT_EQ(CommandBars::idOf(entry), 59392);
        }
    }
    EXPECT_EQ(entries, (QStringList{u"Standard"_s, u"Utför"_s, u"Färgtema"_s}));

    QToolBar* themes = main.commandBars()->toolBar(u"Färgtema"_s);
    QAction* entry = themes->toggleViewAction();
    ASSERT_TRUE(list->actions().contains(entry));
    entry->trigger();
    EXPECT_TRUE(themes->isVisible());
    entry->trigger();
    EXPECT_FALSE(themes->isVisible());
}

} // namespace
