// The folder-tree program's main window as the user meets it: loaded with the
// grid folder tree in the place of the folder pane, walked open toward the
// stored folder, whose example drawings (DXF written by ezdxf) it lists; the
// drawings translated through a word list written by xlwt and a new word list
// made from them, read back with ezdxf and xlrd; and the tree's refresh.
#include "FakeVolumes.h"
#include "PrintQString.h"
#include "ScratchDatabase.h"
#include "ScratchStore.h"
#include "TestEnvironment.h"
#include "fakes/FakeDesktop.h"
#include "readback/EzdxfDump.h"
#include "readback/PythonModules.h"

#include "engine/files/AppPaths.h"
#include "engine/seams/LanguageDialog.h"
#include "engine/settings/AppSettings.h"
#include "engine/state/SharedState.h"
#include "forms/Twips.h"
#include "intellicad/OutlineGrid.h"
#include "intellicad/mainwindow/FolderTreeMainWindow.h"
#include "intellicad/pane/FolderTreePane.h"
#include "intellicad/ui/OutlineGridView.h"
#include "intellicad/ui/OutlineTreeModel.h"
#include "platform/cad/CadAutomation.h"
#include "platform/sheet/SheetAutomation.h"
#include "shell/commands/FolderRefresh.h"
#include "shell/filelist/FolderPane.h"
#include "shell/mainwindow/frmMain.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace kalvento;
using namespace kalvento::intellicad;
using namespace Qt::StringLiterals;

namespace {

// Found relative to the test data folder that the build passes in as a macro.
const QString Examples = QStringLiteral(KALVENTO_TEST_DATA "/../../examples");
const QStringList ExampleDrawings{u"Elcentral.DWG"_s, u"Pumpstation.dwg"_s, u"Ventilation.dxf"_s};

// Returns void because ASSERT_TRUE needs that; a failed copy ends this function, not the caller.
void copyInto(const QString& from, const QString& folder)
{
    const QString to = folder + u'/' + QFileInfo(from).fileName();
    ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString();
    // Copies of checked-out files may be read-only; the jobs write them.
    QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
}

// Sets up an application folder, a small disk and the stored settings, but does not open the
// window. A test calls load() itself, so it can change the settings first; pane and tree() can be
// used only after that.
class FolderTreeMainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The CAD classes, the sheet factory and the shared state are global, so each test starts
        // by resetting what an earlier one may have left.
        cad::restoreDefaultClasses();
        cad::clearRunningObjects();
        sheet::setApplicationFactory({});
        shared() = SharedState{};
        // Has to come before frmMain is created in load(), so that the window gets the grid folder
        // tree as its folder pane.
        installFolderTreeMainWindow();

        appFolder = test::makeTempFolder(u"Kalvento"_s);
        setApplicationFolderForTesting(appFolder);
        for (const QString& file :
             QStringList{QCoreApplication::applicationDirPath() + u"/template.mdb"_s,
                         Examples + u"/Vendrak.ini"_s, Examples + u"/Vendrak.xls"_s})
            copyInto(file, appFolder);

        // A disk with the drawings two folders down, beside a folder whose
        // path is a leading part of theirs.
        disk = test::makeTempFolder(u"disk"_s);
        drawings = disk + u"/Projekt/Ritningar"_s;
        QDir(disk).mkpath(u"Projekt/Ritningar"_s);
        // Rit is the start of the name Ritningar, which shows how the tree compares paths while it
        // walks open.
        QDir(disk).mkpath(u"Projekt/Rit"_s);
        QDir(disk).mkpath(u"Arkiv/Gammalt"_s);
        for (const QString& name : ExampleDrawings)
            copyInto(Examples + u'/' + name, drawings);
        volumes.list = {test::fixedVolume(disk)};
        // The folder that the window opens when it loads; a test can overwrite it before load().
        SaveAppSetting(u"LastPath"_s, drawings, u"Main"_s);
    }

    void TearDown() override
    {
        // The window goes first, while the factories, hooks and shared state it was built with are
        // still in place.
        window.reset();
        setFolderPaneFactory({});
        setFolderRefreshHook({});
        setLanguageDialogRunner({});
        setApplicationFolderForTesting(QString());
        shared() = SharedState{};
        cad::restoreDefaultClasses();
        cad::clearRunningObjects();
    }

    // Opens the window from the settings as they are now. The cast leaves pane null if the folder
    // pane is of another type, which the first test checks.
    frmMain& load()
    {
        window = std::make_unique<frmMain>();
        window->Form_Load();
        window->show();
        pane = qobject_cast<FolderTreePane*>(window->folderPane());
        return *window;
    }

    OutlineGrid& tree() { return pane->fgTree(); }

    // Collects the stored path of each bold row, from top to bottom, so a test can compare the
    // marked folders with full paths.
    QStringList boldFolders()
    {
        QStringList folders;
        for (qint32 row = 0; row < tree().rows(); ++row) {
            if (tree().isBold(row))
                folders.append(tree().RowData(row));
        }
        return folders;
    }

    // Starts at row 1 because row 0 holds the headings; column 1 holds the file name.
    QStringList listedNames() const
    {
        QStringList names;
        for (int row = 1; row < window->fileGridRows(); ++row)
            names.append(window->fileGridText(row, 1));
        return names;
    }

    // Returns an empty string on success and otherwise the reason, which callers use as the text
    // of a skipped test. The result is written only on success.
    static QString runScript(const QString& module, const QString& script, const QString& path,
                             QJsonObject* result = nullptr)
    {
        // Looks for an interpreter that has the module, so a machine without it skips the check
        // instead of failing it.
        const QString python = test::pythonWith(module);
        if (python.isEmpty())
            return u"python3-"_s + module + u" is not installed"_s;
        QString error;
        const std::optional<QJsonObject> output =
            test::runJsonScript(python, test::dataPath(u"intellicad/"_s + script), {path}, &error);
        if (!output)
            return error.isEmpty() ? u"failed"_s : error;
        if (result)
            *result = *output;
        return {};
    }

    test::ScratchStore store;
    test::ScratchDatabase scratch;
    test::FakeDesktop desktop;
    test::FakeVolumes volumes;
    QString appFolder;
    QString disk;
    QString drawings;
    // Declared after the store and the fakes, so it would be destroyed before them even without
    // the reset in TearDown.
    std::unique_ptr<frmMain> window;
    // Owned by the window, so it must not be used once the window is gone.
    FolderTreePane* pane = nullptr;
};

TEST_F(FolderTreeMainWindow, StartsWithTheTreeWalkedOpenTowardTheStoredFolder)
{
    load();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(window->findChild<QWidget*>(u"FolderView"_s), nullptr);
    EXPECT_TRUE(pane->view()->isVisible());
    EXPECT_EQ(pane->width(), twipsToPixels(2295));
    EXPECT_EQ(pane->x(), twipsToPixels(50));

    // The drive, the folders on the way and the stored folder are bold; the
    // sibling Rit, a leading part of the path, counts as on the way.
    EXPECT_EQ(boldFolders(),
              (QStringList{disk, disk + u"/Projekt"_s, disk + u"/Projekt/Rit"_s, drawings}));
    EXPECT_EQ(listedNames(),
              (QStringList{u"Elcentral.DWG"_s, u"Pumpstation.dwg"_s, u"Ventilation.dxf"_s}));
    EXPECT_EQ(shared().CurrentFolder, drawings);
    // The walk leaves the last row current, with Arkiv, Projekt and Rit above it.
    EXPECT_EQ(tree().row(), tree().rows() - 1);
    EXPECT_TRUE(desktop.boxes.isEmpty());
}

// Rit is not bold here, as its path is no leading part of the one ending in Borta. The current
// folder keeps the stored path although it does not exist, and the one grid row left is the
// heading.
TEST_F(FolderTreeMainWindow, AStoredFolderThatIsGoneOpensItsAncestorsAndListsNothing)
{
    const QString gone = disk + u"/Projekt/Borta"_s;
    SaveAppSetting(u"LastPath"_s, gone, u"Main"_s);
    load();
    EXPECT_EQ(boldFolders(), (QStringList{disk, disk + u"/Projekt"_s}));
    EXPECT_EQ(window->fileGridRows(), 1);
    EXPECT_EQ(shared().CurrentFolder, gone);
    EXPECT_TRUE(desktop.boxes.isEmpty()); // not reported
}

TEST_F(FolderTreeMainWindow, TranslatesTheListedDrawingsThroughAWordListReadColumnByColumn)
{
    const QString wordList = appFolder + u"/Gles.xls"_s;
    const QString skipped = runScript(u"xlwt"_s, u"write_word_list.py"_s, wordList);
    if (!skipped.isEmpty())
        GTEST_SKIP() << skipped.toStdString();
    // Stored before load(), so that the window starts with this word list.
    SaveAppSetting(u"WordList"_s, wordList);
    load();
    // The tree's current row moves on without a listing: the jobs still
    // take the listed folder.
    tree().select(1);
    // If the tree still stood on the drawings folder, the test could not tell the listed folder
    // from the tree's current one.
    ASSERT_NE(pane->currentFolder(), drawings);
    window->SelectAllFiles();
    // Stands in for the language dialog: it checks the column names offered and answers at once.
    // Columns count from 1, so 2 is Svenska and 3 is Engelska.
    setLanguageDialogRunner([](const QStringList& names, const LanguageChoice&) {
        EXPECT_EQ(names, (QStringList{u"*Anmärkning"_s, u"Svenska"_s, u"Engelska"_s}));
        return LanguageChoice{{2}, 3}; // Svenska into Engelska
    });

    // The translation has ended when this returns, so the drawings can be read right after it.
    window->CommandBars_Execute(401);

    EXPECT_TRUE(desktop.boxes.isEmpty()) << desktop.boxTexts().join(u'|').toStdString();
    const QStringList texts = test::textsWithEzdxf(drawings + u"/Pumpstation.dwg"_s);
    // Backventil stands below the first empty cell of the note column.
    for (const QString& translated : {u"Pump station"_s, u"Circulation pump"_s, u"Check valve"_s})
        EXPECT_TRUE(texts.contains(translated))
            << translated.toStdString() << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(u"Backventil"_s)) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(u"Avstängningsventil"_s)); // not in the word list
}

TEST_F(FolderTreeMainWindow, MakesAWordListOfTheListedDrawings)
{
    load();
    window->SelectAllFiles();
    const QString made = test::makeTempFolder(u"ut"_s) + u"/Ny ordlista.xls"_s;
    // The answer to the file dialog must be waiting before the command runs, as the command asks
    // for the name of the new word list.
    desktop.dialogAnswers = {made};

    window->CommandBars_Execute(304);

    EXPECT_TRUE(desktop.boxes.isEmpty()) << desktop.boxTexts().join(u'|').toStdString();
    QJsonObject result;
    // Reading back comes after the check for message boxes, so that check still runs where xlrd is
    // not installed.
    const QString skipped = runScript(u"xlrd"_s, u"xls_rows.py"_s, made, &result);
    if (!skipped.isEmpty())
        GTEST_SKIP() << skipped.toStdString();
    // The first cell of a row holds the text taken from the drawings, so the other cells are left
    // out.
    QStringList firstCells;
    for (const QJsonValue& row : result.value(u"rows"_s).toArray())
        firstCells.append(row.toArray().first().toString());
    // Texts of all three drawings, each once.
    for (const QString& text : {u"Cirkulationspump"_s, u"Ventilationsaggregat"_s, u"Reservkraft"_s})
        EXPECT_EQ(firstCells.count(text), 1)
            << text.toStdString() << firstCells.join(u'|').toStdString();
}

TEST_F(FolderTreeMainWindow, UppdateraFromTheTreesPopupRebuildsTheTreeAndKeepsTheList)
{
    load();
    // The view takes mouse events on its viewport, so the row's rectangle and the click both use
    // viewport coordinates. Row 1 is the disk.
    const QRect row = pane->view()->visualRect(pane->view()->treeModel().indexOfRow(1));
    QTest::mouseClick(pane->view()->viewport(), Qt::RightButton, {}, row.center());
    QMenu* popup = window->findChild<QMenu*>(u"Popup"_s);
    ASSERT_NE(popup, nullptr);
    QList<QAction*> buttons = popup->actions();
    // Separators are actions too; without them the count covers just the commands.
    buttons.removeIf([](const QAction* action) { return action->isSeparator(); });
    ASSERT_EQ(buttons.size(), 1);
    QAction* refresh = buttons.first();
    EXPECT_EQ(refresh->text(), u"Uppdatera"_s);

    refresh->trigger();

    // The tree was walked open to the stored folder before; the rebuild brings it back to its
    // first level, with no bold row and the computer current.
    EXPECT_EQ(tree().rows(), 3); // the computer, the disk and its placeholder
    EXPECT_EQ(tree().row(), 0);
    EXPECT_TRUE(boldFolders().isEmpty());
    // One heading and the three drawings: the list and the current folder outlast the rebuild.
    EXPECT_EQ(window->fileGridRows(), 4);
    EXPECT_EQ(shared().CurrentFolder, drawings);
}

TEST_F(FolderTreeMainWindow, TheComputerRowListsTheRootFolderWithAnEmptyCurrentFolder)
{
    load();
    const QRect row = pane->view()->visualRect(pane->view()->treeModel().indexOfRow(0));
    QTest::mouseClick(pane->view()->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_TRUE(shared().CurrentFolder.isEmpty());
    // The computer row has no path, so the list holds one empty string, which is not the same as
    // no bold row.
    EXPECT_EQ(boldFolders(), QStringList{QString()});
    // The machine's real root folder is listed, so the expected number is counted there instead of
    // assumed to be zero; the added 1 is the heading row.
    const QStringList rootDrawings = QDir(u"/"_s).entryList({u"*.dwg"_s, u"*.dxf"_s}, QDir::Files);
    EXPECT_EQ(window->fileGridRows(), rootDrawings.size() + 1);
}

} // namespace
