// A screen reader finds every control of the main window by a name: its
// caption where it has one, its object name where it has none.
#include "../support/MainWindowFixture.h"

#include "shell/commandbars/CommandBars.h"
#include "shell/commandbars/StatusPane.h"

#include <QAccessible>
#include <QAction>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

// An object without an accessible interface gives an empty name, which fails the checks below like
// a missing name does. Qt owns the interface, so it is not deleted here.
QString accessibleName(QObject* object)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString();
}

class AccessibilityTest : public test::MainWindowFixture {};

TEST_F(AccessibilityTest, EveryControlHasAName)
{
    // Stored before load(), so that the window finds the word list when it starts and the pane has
    // a path to show.
    SaveAppSetting(u"WordList"_s, u"/data/Ordlista.xls"_s);
    frmMain& main = load();
    main.show();

    for (QToolBar* bar : main.commandBars()->toolBars()) {
        EXPECT_EQ(accessibleName(bar), bar->objectName());
        for (QAction* action : bar->actions()) {
            // A separator's widget is not a QToolButton and would fail the cast below.
            if (action->isSeparator())
                continue;
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            ASSERT_NE(button, nullptr);
            // The & in a caption only marks the access key, so "&Om" must be read out as "Om".
            EXPECT_EQ(accessibleName(button), QString(action->text()).remove(u'&'));
            EXPECT_FALSE(button->toolTip().isEmpty());
        }
    }
    EXPECT_EQ(accessibleName(main.menuBar()), u"Meny"_s);
    EXPECT_EQ(accessibleName(main.commandBars()->findPane(999)), u"/data/Ordlista.xls"_s)
        << "the whole path, not what fits";
    for (int id : {59137, 59138, 59139})
        EXPECT_FALSE(accessibleName(main.commandBars()->findPane(id)).isEmpty()) << id;

    // These widgets are looked up by object name; the null check must come first, as
    // accessibleName() is given the widget itself.
    for (const char* name : {"fgFiles", "fraFileSelection", "picDrag", "FolderViewTree"}) {
        QWidget* control = main.findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_FALSE(accessibleName(control).isEmpty()) << name;
    }
}

TEST_F(AccessibilityTest, ThemeItemsAndTheToolbarListAreCheckable)
{
    frmMain& main = load();
    for (int id : {130, 131, 132, 133, 143, 135}) {
        // One id may stand on several controls, so each one found is checked.
        for (QAction* control : main.commandBars()->findControls(id))
            EXPECT_TRUE(control->isCheckable()) << id;
    }
    // Qt's own action for showing and hiding a toolbar; its check mark tells whether the bar is
    // shown.
    for (QToolBar* bar : main.commandBars()->toolBars())
        EXPECT_TRUE(bar->toggleViewAction()->isCheckable());
}

} // namespace
