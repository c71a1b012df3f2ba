// The command bars' layout between runs: stored when the window closes,
// restored when it loads, and taken from Init.reg (the default layout the
// build writes from the window's own set-up) when none is stored yet.
#include "../support/MainWindowFixture.h"

#include "engine/settings/RegistryRoutines.h"
#include "platform/registry/RegFileWriter.h"
#include "platform/registry/Registry.h"
#include "shell/commandbars/CommandBarLayout.h"
#include "shell/commandbars/CommandBars.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QToolBar>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

const QString SummaryKey = u"SOFTWARE\\VORX\\Kalvento\\Layout-Summary"_s;

class LayoutStoreTest : public test::MainWindowFixture {
protected:
    // Init.reg as the build placed it beside this test program.
    static QString builtInitReg()
    {
        return QCoreApplication::applicationDirPath() + u"/Init.reg"_s;
    }

    // A layout file of our own that shows every toolbar: whether it was
    // imported before the layout was loaded shows in the window.
    QString initRegShowingAllBars()
    {
        QMainWindow window;
        CommandBars* bars = new CommandBars(&window);
        for (const QString& name : {u"Standard"_s, u"Utför"_s, u"Färgtema"_s})
            bars->addToolBar(name);
        const QString text = registry::regFileText(
            commandBarLayoutEdits(bars->layoutState(), 3, u"VORX"_s, u"Kalvento"_s, u"Layout"_s));
        return writeFile(appFolder + u"/Init.reg"_s, registry::encodeRegFile(text));
    }

    bool barVisible(const frmMain& main, const QString& name)
    {
        return !main.commandBars()->toolBar(name)->isHidden();
    }
};

TEST_F(LayoutStoreTest, WithoutAStoredLayoutInitRegIsImportedBeforeTheLayoutLoads)
{
    const QString initReg = initRegShowingAllBars();
    frmMain& main = load();
    EXPECT_EQ(desktop.importedRegistryFiles, QStringList{initReg});
    EXPECT_TRUE(barVisible(main, u"Färgtema"_s)) << "the imported layout was applied";
    EXPECT_EQ(RegReadDword(HKEY_CURRENT_USER, SummaryKey, u"Bars"_s), 3);
}

TEST_F(LayoutStoreTest, AStoredLayoutIsNotOverwrittenByInitReg)
{
    initRegShowingAllBars();
    registry::registryHive(registry::RegistryRoot::CurrentUser)
        .setValue(SummaryKey, u"Bars"_s, registry::RegistryValue::dword(2));
    frmMain& main = load();
    EXPECT_TRUE(desktop.importedRegistryFiles.isEmpty());
    EXPECT_FALSE(barVisible(main, u"Färgtema"_s));
}

TEST_F(LayoutStoreTest, EachLoadWithoutALayoutImportsOnceEvenFromAFolderWithBlanks)
{
    const QString spaced = test::makeTempFolder(u"Mitt program"_s) + u"/Kalvento för AutoCAD"_s;
    QDir().mkpath(spaced);
    appFolder = spaced;
    setApplicationFolderForTesting(spaced);
    initRegShowingAllBars();
    desktop.importRegistryFiles = false; // the store keeps no layout
    load();
    load();
    EXPECT_EQ(desktop.importedRegistryFiles, QStringList(2, spaced + u"/Init.reg"_s));
}

TEST_F(LayoutStoreTest, NoInitRegNoImport)
{
    load();
    EXPECT_TRUE(desktop.importedRegistryFiles.isEmpty());
}

// The file the build writes gives the window its default layout: the two
// working toolbars shown, the theme bar hidden, and a stored layout counted.
TEST_F(LayoutStoreTest, TheBuiltInitRegHoldsTheDefaultLayout)
{
    ASSERT_TRUE(QFile::exists(builtInitReg())) << builtInitReg().toStdString();
    ASSERT_TRUE(QFile::copy(builtInitReg(), appFolder + u"/Init.reg"_s));
    SaveAppSetting(u"Theme"_s, u"1"_s);
    frmMain& main = load();
    EXPECT_EQ(desktop.importedRegistryFiles.size(), 1);
    EXPECT_TRUE(barVisible(main, u"Standard"_s));
    EXPECT_TRUE(barVisible(main, u"Utför"_s));
    EXPECT_FALSE(barVisible(main, u"Färgtema"_s));
    EXPECT_EQ(RegReadDword(HKEY_CURRENT_USER, SummaryKey, u"Bars"_s), 3);
    EXPECT_EQ(setting("Theme"), u"1"_s) << "the import touches the layout only";
}

TEST_F(LayoutStoreTest, TheLayoutIsStoredAtCloseAndRestoredAtTheNextLoad)
{
    frmMain& first = load();
    first.show();
    first.commandBars()->toolBar(u"Standard"_s)->hide();
    first.commandBars()->toolBar(u"Färgtema"_s)->show();
    closeWindow();
    EXPECT_EQ(RegReadDword(HKEY_CURRENT_USER, SummaryKey, u"Bars"_s), 3);

    frmMain& second = load();
    EXPECT_FALSE(barVisible(second, u"Standard"_s));
    EXPECT_TRUE(barVisible(second, u"Utför"_s));
    EXPECT_TRUE(barVisible(second, u"Färgtema"_s));
}

} // namespace
