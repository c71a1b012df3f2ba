// The layout of the frame between the command bars, and the splitter that
// moves the border between the folder pane and the drawing list.
#include "../support/MainWindowFixture.h"

#include "forms/Twips.h"
#include "shell/filelist/DrawingList.h"
#include "shell/filelist/FolderPane.h"
#include "shell/mainwindow/SplitterHandle.h"

#include <QFrame>
#include <QStatusBar>
#include <QTest>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

// Geometry compares in whole pixels: each value went through twips once.
QRect pixels(double left, double top, double width, double height)
{
    // Left, top, width and height are each converted on their own. Deriving the width from two
    // converted edges could differ by a pixel through rounding.
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

class LayoutTest : public test::MainWindowFixture {
protected:
    frmMain& shown()
    {
        frmMain& main = load();
        main.show();
        // A fixed size in twips leaves room for positive widths in every formula. ArrangeControls
        // is then called directly, so the layout does not depend on when a resize event arrives.
        main.resize(twipsToPixels(12000), twipsToPixels(7500));
        main.ArrangeControls();
        return main;
    }

    static double twips(int px) { return pixelsToTwips(px); }
};

TEST_F(LayoutTest, ArrangeControlsFillsTheClientAreaByItsFormulas)
{
    frmMain& main = shown();
    QWidget* client = main.centralWidget();
    const double R = twips(client->width());
    const double B = twips(client->height());
    // The expected values follow the order of the layout: the pane takes its height from the
    // frame, the splitter its place from the pane, and the list its left edge from the splitter.
    const QRectF frame = frmMain::twipsGeometry(main.fraFileSelection());
    const QRectF pane = frmMain::twipsGeometry(main.folderPane());
    const QRectF splitter = frmMain::twipsGeometry(main.picDrag());

    EXPECT_EQ(main.fraFileSelection()->geometry(), pixels(0, 0, R - 60, B - 60));
    // The 240 twips are the 120 above the pane and as much below it.
    EXPECT_EQ(main.folderPane()->geometry(), pixels(60, 120, 2415, frame.height() - 240));
    EXPECT_EQ(main.picDrag()->x(), twipsToPixels(pane.left() + pane.width()));
    // The splitter is far taller than the frame, so it crosses it from top to bottom. A frame 6000
    // high at top 0 gives a splitter that starts at -6000 and is 24000 high.
    EXPECT_EQ(main.picDrag()->height(), twipsToPixels(4 * frame.height()));
    EXPECT_EQ(main.picDrag()->y(), twipsToPixels(frame.top() - frame.height()))
        << "a quarter of its height above the frame's top";
    // The list's width is taken from the whole window, not from the client area. With a window of
    // 12000 and a pane ending at 60 + 2415 = 2475, the list gets 12000 - 2475 - 240 = 9285 less
    // the splitter's width.
    const double listLeft = splitter.left() + splitter.width();
    EXPECT_EQ(main.fgFiles()->geometry(),
              pixels(listLeft, pane.top(), twips(main.width()) - listLeft - 240, pane.height()));
    EXPECT_EQ(main.picDrag()->palette().color(QPalette::WindowText),
              main.palette().color(QPalette::Window))
        << "the splitter's caption is not seen";
}

// A drop point x is in twips from the left edge of the control dropped on.
struct DropCase {
    const char* where;
    double x;
    double paneWidth; // -1: the width stays
};

TEST_F(LayoutTest, TheSplitterDroppedOnThePaneOrTheListMovesTheBorder)
{
    // A drop at or left of the pane's edge would give a zero or negative width, so the pane keeps
    // 5 twips instead.
    const QList<DropCase> cases{
        {"on the pane at 1500", 1500, 1500},
        {"on the pane's left edge", 0, 5},
        {"on the pane left of its edge", -30, 5},
    };
    frmMain& main = shown();
    for (const DropCase& c : cases) {
        main.FolderView_DragDrop(c.x);
        EXPECT_EQ(main.folderPane()->width(), twipsToPixels(c.paneWidth)) << c.where;
        // After each drop the pane, the splitter and the list must still touch without a gap.
        EXPECT_EQ(main.picDrag()->x(), main.folderPane()->x() + main.folderPane()->width());
        EXPECT_EQ(main.fgFiles()->x(), main.picDrag()->x() + main.picDrag()->width());
    }
    // The last case left the pane 5 twips wide, so a usual width is set first. The list's edge is
    // read before the next drop because that drop moves the list.
    main.FolderView_DragDrop(2000);
    const int listLeft = main.fgFiles()->x();
    main.fgFiles_DragDrop(900);
    EXPECT_EQ(main.folderPane()->x() + main.folderPane()->width(), listLeft + twipsToPixels(900))
        << "the pane's right edge lies at the drop point";
}

// A real drag: press on the splitter, move, release over a control.
TEST_F(LayoutTest, DraggingTheSplitterWithTheMouse)
{
    frmMain& main = shown();
    SplitterHandle* splitter = main.picDrag();
    const auto dragTo = [&](QWidget* target, QPoint at) {
        // The drop point is converted before the press, while nothing has moved. All three events
        // go to the splitter, since Qt keeps sending mouse events to the widget that was pressed,
        // even when the pointer is over another.
        const QPoint inSplitter = splitter->mapFromGlobal(target->mapToGlobal(at));
        QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, QPoint(1, 5));
        QTest::mouseMove(splitter, inSplitter);
        QTest::mouseRelease(splitter, Qt::LeftButton, Qt::NoModifier, inSplitter);
    };
    dragTo(main.folderPane(), QPoint(twipsToPixels(1500), 20));
    EXPECT_EQ(main.folderPane()->width(), twipsToPixels(1500));

    // Worked out before the drag, which shifts the list.
    const int paneRight = main.fgFiles()->x() + 40;
    dragTo(main.fgFiles(), QPoint(40, 20));
    EXPECT_EQ(main.folderPane()->x() + main.folderPane()->width(), paneRight);

    const int before = main.folderPane()->width();
    dragTo(main.statusBar(), QPoint(5, 5));
    EXPECT_EQ(main.folderPane()->width(), before) << "dropped elsewhere: nothing changes";
}

// Dragged wider than the frame, the list would get a negative width: that
// step is skipped and the list keeps its width.
TEST_F(LayoutTest, ALayoutStepThatCannotBeAppliedIsSkipped)
{
    frmMain& main = shown();
    const int listWidth = main.fgFiles()->width();
    // The drop makes the pane 3000 twips wider than the window. For a window of 12000 the list
    // would start beyond 60 + 15000 and its width would come out near -3300.
    main.FolderView_DragDrop(twips(main.width()) + 3000);
    EXPECT_EQ(main.fgFiles()->width(), listWidth);
    EXPECT_EQ(main.fgFiles()->x(), main.picDrag()->x() + main.picDrag()->width())
        << "its other steps still ran";
}

TEST_F(LayoutTest, AMinimisedWindowIsNotLaidOutUntilItIsRestored)
{
    frmMain& main = shown();
    const QRect frame = main.fraFileSelection()->geometry();
    main.setWindowState(Qt::WindowMinimized);
    // A resize while minimised must leave the controls alone. Restoring the window then has to lay
    // them out for the size it has by that time.
    main.resize(twipsToPixels(9000), twipsToPixels(6000));
    EXPECT_EQ(main.fraFileSelection()->geometry(), frame);
    main.setWindowState(Qt::WindowNoState);
    EXPECT_EQ(main.fraFileSelection()->width(),
              twipsToPixels(twips(main.centralWidget()->width()) - 60));
}

} // namespace
