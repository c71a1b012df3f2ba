#include "engine/drawingjob/ProgressPlacement.h"

#include "fakes/FakeMainWindow.h"
#include "fakes/RecordingProgressWindow.h"

#include <gtest/gtest.h>

using namespace kalvento;

namespace {

// The main window's top and left count half: the window is centred on the
// main window only when that stands at the screen's origin.
struct PlacementCase {
    QRectF main; // left, top, width, height in twips
    QSizeF own;
    double top;
    double left;
};

class ProgressPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ProgressPlacementTest, TopAndLeftFollowTheRule)
{
    const PlacementCase& c = GetParam();
    const QPointF position = progressWindowPosition(c.main, c.own);
    EXPECT_DOUBLE_EQ(position.y(), c.top);
    EXPECT_DOUBLE_EQ(position.x(), c.left);
}

INSTANTIATE_TEST_SUITE_P(
    MainWindows, ProgressPlacementTest,
    ::testing::Values(PlacementCase{{0, 0, 12000, 9000}, {9855, 2100}, 3450, 1072.5},
                      PlacementCase{{2000, 1000, 12000, 9000}, {9855, 2100}, 3950, 2072.5},
                      PlacementCase{{0, 0, 12000, 9000}, {9855, 2085}, 3457.5, 1072.5},
                      // A main window narrower than the progress window.
                      PlacementCase{{300, 600, 6000, 3000}, {9855, 2100}, 750, -1777.5}));

TEST(PlaceProgressWindowTest, MovesTheWindowByTheMainWindowsGeometry)
{
    test::FakeMainWindow main;
    main.geometry = QRectF(2000, 1000, 12000, 9000);
    test::RecordingProgressWindow window;

    PlaceProgressWindow(window);

    EXPECT_DOUBLE_EQ(window.top, 3950);
    EXPECT_DOUBLE_EQ(window.left, 2072.5);
}

} // namespace
