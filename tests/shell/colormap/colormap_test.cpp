/*
 * Drives the colour palette window with simulated mouse and window events and checks the choice it
 * leaves in the shared state. A release over the picture is turned into a cell, whose number and
 * colour are stored before the window closes as accepted; losing activation closes it as rejected
 * and stores nothing. Each activation moves the window to its place beside the owner's colour
 * button. Points are worked out in twips and converted to pixels, so the tests follow the screen's
 * resolution.
 */
#include "engine/state/SharedState.h"
#include "forms/Twips.h"
#include "shell/colormap/AciColors.h"
#include "shell/colormap/ColorPicture.h"
#include "shell/colormap/frmColormap.h"

#include "fakes/FakeMainWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

// The settings dialog as the palette sees it: the frame and the colour button
// at their design places.
class ColormapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner.setObjectName(u"frmOptions"_s);
        owner.resize(twipsToPixels(9495), twipsToPixels(6375));
        // The owner deletes the frame and the button as its children, so nothing else may delete
        // them.
        auto* frame = new QWidget(&owner);
        frame->setObjectName(u"fraOptions"_s);
        frame->move(twipsToPixels(60), 0);
        auto* button = new QWidget(&owner);
        button->setObjectName(u"cmdColor"_s);
        button->move(twipsToPixels(7140), twipsToPixels(3450));
        palette = std::make_unique<frmColormap>(&owner);
        picture = palette->findChild<ColorPicture*>(u"imgColors"_s);
    }

    // A pixel inside the picture for a point in twips of the picture's area.
    QPoint pixelAt(double xTwips, double yTwips) const
    {
        // contentsRect leaves out the picture's border, so twip 0 is the first pixel inside it.
        // Fractions of a pixel are cut off.
        return picture->contentsRect().topLeft() +
               QPoint(int(xTwips / twipsPerPixel()), int(yTwips / twipsPerPixel()));
    }

    // The middle of a cell, in pixels of the picture control.
    QPoint cellCentre(int row, int column) const
    {
        // A cell is 207 twips wide and 185 high, and 103 and 92 are about half of that. Cell (4,
        // 1) gives 310 and 832 twips, or pixel (20, 55) at 15 twips to the pixel.
        return pixelAt(column * 207 + 103, row * 185 + 92);
    }

    test::FakeMainWindow window;
    QWidget owner;
    // Declared after the owner so that it is destroyed first. The owner would otherwise delete the
    // palette as its child, and this pointer would delete it again.
    std::unique_ptr<frmColormap> palette;
    ColorPicture* picture = nullptr;
};

TEST_F(ColormapTest, IsABorderlessToolWindowFilledByThePicture)
{
    EXPECT_TRUE(palette->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(palette->windowType(), Qt::Tool); // kept out of the task bar
    EXPECT_EQ(palette->size(), QSize(twipsToPixels(5430), twipsToPixels(1875)));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->geometry(), palette->rect());
    // The border takes one pixel on each side, hence 2 less in both directions.
    EXPECT_EQ(picture->contentsRect().size(),
              QSize(twipsToPixels(5430) - 2, twipsToPixels(1875) - 2));
}

struct ReleaseCase {
    const char* name;
    Qt::MouseButton button;
    int row;
    int column;
    int number;
};

class ColormapReleaseTest : public ColormapTest,
                            public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ColormapReleaseTest, ReleaseOverACellChoosesItAndCloses)
{
    const ReleaseCase& c = GetParam();
    // A start value that no case expects, so a stored 0 can be told from no choice at all.
    shared().NewColorIndex = 99;
    palette->show();
    QTest::mouseRelease(picture, c.button, {}, cellCentre(c.row, c.column));

    EXPECT_EQ(shared().NewColorIndex, c.number);
    EXPECT_EQ(shared().NewColorRGB, GetRGBColor(qint16(c.row), qint16(c.column)));
    EXPECT_FALSE(palette->isVisible());
    EXPECT_EQ(palette->result(), QDialog::Accepted);
}

// Cells without a number can be chosen too: they close the window as accepted and store 0. The
// stored colour still differs, black for the blank cells and white for row 4 of column 0.
INSTANTIATE_TEST_SUITE_P(
    Cells, ColormapReleaseTest,
    ::testing::Values(ReleaseCase{"LeftOnRed", Qt::LeftButton, 4, 1, 10},
                      ReleaseCase{"LeftBelowRed", Qt::LeftButton, 5, 1, 11},
                      ReleaseCase{"RightButtonChoosesToo", Qt::RightButton, 5, 1, 11},
                      ReleaseCase{"MiddleButtonChoosesToo", Qt::MiddleButton, 7, 25, 255},
                      ReleaseCase{"BlankCellTopRight", Qt::LeftButton, 0, 25, 0},
                      ReleaseCase{"BlankCellBottomRight", Qt::LeftButton, 9, 25, 0},
                      ReleaseCase{"CellOfNumberZero", Qt::LeftButton, 4, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Pixel positions outside the cells (a press on the picture may be released
// anywhere): chosen by the release point, truncated toward zero.
struct OutsideCase {
    const char* name;
    int dx; // pixels from the picture area's top-left corner
    int dy;
    int number;
};

class ColormapOutsideTest : public ColormapTest,
                            public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(ColormapOutsideTest, ReleaseOutsideTheCells)
{
    const OutsideCase& c = GetParam();
    shared().NewColorIndex = 99;
    palette->show();
    const QPoint origin = picture->contentsRect().topLeft();
    QTest::mouseRelease(picture, Qt::LeftButton, {}, origin + QPoint(c.dx, c.dy));
    EXPECT_EQ(shared().NewColorIndex, c.number);
    EXPECT_FALSE(palette->isVisible());
}

// At 15 twips to the pixel, -2 pixels is -30 twips, and -30 / 207 truncates to column 0; -20
// pixels is -300 twips and gives column -1, outside the grid. On the other side pixel 359 is 5385
// twips, just past the 26 * 207 = 5382 of the last column, and pixel 125 is 1875, past the 10 *
// 185 = 1850 of the last row.
INSTANTIATE_TEST_SUITE_P(Points, ColormapOutsideTest,
                         ::testing::Values(
                             // Just left of column 0 in row 0 (colour 8): still column 0.
                             OutsideCase{"LessThanACellLeft", -2, 2, 8},
                             // Just above row 0 in column 1 (colour 18): still row 0.
                             OutsideCase{"LessThanACellAbove", 20, -2, 18},
                             OutsideCase{"MoreThanACellLeft", -20, 2, 0},
                             OutsideCase{"MoreThanACellAbove", 20, -15, 0},
                             // The strip right of column 25 and the area below row 9.
                             OutsideCase{"RightOfColumn25", 359, 62, 0},
                             OutsideCase{"BelowRow9", 20, 125, 0},
                             OutsideCase{"FarRight", 2000, 62, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColormapTest, PlacesItselfNextToTheColourButtonWhenActivated)
{
    owner.move(0, 0);
    // Sent by hand, so the placing is tested without showing the window or waiting for the window
    // system.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(palette.get(), &activate);
    EXPECT_EQ(palette->pos(), QPoint(twipsToPixels(3580), twipsToPixels(1935)));

    // It places itself anew each time it becomes active.
    owner.move(100, 60);
    QCoreApplication::sendEvent(palette.get(), &activate);
    // The owner's position is added in twips and the sum converted once: at 15 twips to the pixel,
    // 100 pixels give 1500 + 3580 = 5080.
    EXPECT_EQ(palette->pos(), QPoint(twipsToPixels(pixelsToTwips(100) + 3580),
                                     twipsToPixels(pixelsToTwips(60) + 1935)));
}

TEST_F(ColormapTest, LosingTheFocusClosesWithoutAChoice)
{
    // Values set beforehand show that closing this way leaves an earlier choice untouched.
    shared().NewColorIndex = 30;
    shared().NewColorRGB = 0x007FFF;
    palette->show();
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(palette.get(), &deactivate);

    EXPECT_FALSE(palette->isVisible());
    EXPECT_EQ(palette->result(), QDialog::Rejected);
    EXPECT_EQ(shared().NewColorIndex, 30);
    EXPECT_EQ(shared().NewColorRGB, 0x007FFFu);
}

TEST_F(ColormapTest, ShownModallyItBecomesActiveAndPlacesItself)
{
    owner.move(0, 0);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    bool wasActive = false;
    // exec() returns only after the window closes, so the release that closes it is queued first
    // and runs inside exec's event loop. Waiting for activation before the release lets the window
    // place itself while it is still open.
    QTimer::singleShot(0, palette.get(), [&] {
        wasActive = QTest::qWaitForWindowActive(palette.get());
        QTest::mouseRelease(picture, Qt::LeftButton, {}, cellCentre(4, 1));
    });
    EXPECT_EQ(palette->exec(), QDialog::Accepted);
    EXPECT_TRUE(wasActive);
    EXPECT_EQ(palette->pos(), QPoint(twipsToPixels(3580), twipsToPixels(1935)));
    EXPECT_EQ(shared().NewColorIndex, 10);
}

} // namespace
