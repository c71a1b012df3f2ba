// The folder pane: a tree of folders in which making a folder current reports
// it, and which the window can point at its start folder.
#include "TestEnvironment.h"

#include "shell/filelist/FolderView.h"

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include "PrintQString.h"

#include <gtest/gtest.h>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

// Builds a small tree with one nested folder, one sibling and one drawing file. The pane gets a
// fixed size, so whether a row is in view does not depend on a default size.
class FolderViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = test::makeTempFolder(u"tree"_s);
        QDir(root).mkpath(u"Projekt 1/Ritningar"_s);
        QDir(root).mkpath(u"Projekt 2"_s);
        QFile file(root + u"/Projekt 1/plan.dwg"_s);
        file.open(QIODevice::WriteOnly);
        view.resize(300, 400);
    }

    QString root;
    FolderView view;
};

TEST_F(FolderViewTest, SelectAndShowMakesTheFolderCurrentWithoutReportingIt)
{
    QSignalSpy changed(&view, &FolderPane::folderChanged);
    const QString folder = root + u"/Projekt 1/Ritningar"_s;
    view.selectAndShow(folder);
    view.show();
    EXPECT_EQ(view.currentFolder(), folder);
    // The model reads the folders in the background; the row ends up in view.
    const QPersistentModelIndex current(view.tree()->currentIndex());
    // The persistent index follows its folder while the model inserts rows around it. An empty
    // rectangle means that the row is not laid out, for example under a closed parent; otherwise
    // the whole row must lie inside the viewport.
    const auto rowInView = [&] {
        const QRect row = view.tree()->visualRect(current);
        const QRect viewport = view.tree()->viewport()->rect();
        return !row.isEmpty() && row.top() >= viewport.top() && row.bottom() <= viewport.bottom();
    };
    EXPECT_TRUE(QTest::qWaitFor(rowInView));
    EXPECT_TRUE(view.tree()->isExpanded(view.model()->index(root + u"/Projekt 1"_s)))
        << "the way to it is open";
    // Checked last, so a report sent while the folders were still loading would be counted too.
    EXPECT_EQ(changed.size(), 0);
}

TEST_F(FolderViewTest, AFolderTheUserMakesCurrentIsReportedWithItsPath)
{
    QSignalSpy changed(&view, &FolderPane::folderChanged);
    view.selectAndShow(root + u"/Projekt 1"_s);
    // Setting the tree's current index stands in for the user's choice. The count of 1 shows that
    // selectAndShow() before it added no report.
    view.tree()->setCurrentIndex(view.model()->index(root + u"/Projekt 2"_s));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), root + u"/Projekt 2"_s);
}

TEST_F(FolderViewTest, AFolderThatDoesNotExistLeavesThePaneAsItWas)
{
    view.selectAndShow(root + u"/Projekt 2"_s);
    // A valid folder comes first, so that keeping it can be told from having none.
    view.selectAndShow(root + u"/Saknas"_s);
    EXPECT_EQ(view.currentFolder(), root + u"/Projekt 2"_s);
}

TEST_F(FolderViewTest, ThePaneShowsFoldersOnly)
{
    // Tests the model's filter flags instead of its rows, so nothing has to wait for the folders
    // to load.
    EXPECT_FALSE(view.model()->filter() & QDir::Files);
    EXPECT_TRUE(view.model()->filter() & QDir::AllDirs);
    EXPECT_TRUE(view.tree()->isHeaderHidden());
    EXPECT_EQ(view.tree()->accessibleName(), u"FolderView"_s);
}

} // namespace
