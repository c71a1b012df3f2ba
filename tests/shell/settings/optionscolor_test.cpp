/*
 * Chooses the new colour of the settings dialog through its palette, which opens as a modal
 * window. Each test opens the dialog on given file content and passes choose() an action to carry
 * out inside the palette. The result is read from the button's face, the number label, and the
 * saved file or the shared state.
 */
#include "shell/colormap/AciColors.h"
#include "shell/colormap/ColorPicture.h"
#include "shell/colormap/frmColormap.h"

#include "OptionsFixture.h"

#include <QApplication>
#include <QTimer>

#include <functional>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

using test::OptionsTest;

class OptionsColorTest : public OptionsTest {
protected:
    void openShown(const QByteArray& content)
    {
        writeFile(iniPath, content);
        open();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    // Clicks the colour button and lets `act` handle the palette while it is open.
    void choose(const std::function<void(frmColormap&)>& act)
    {
        bool opened = false;
        // The click below returns only when the palette has closed, so the action is queued
        // beforehand and runs in the palette's own event loop. The flag catches the case where no
        // palette came up and the action was skipped.
        QTimer::singleShot(0, dialog.get(), [&] {
            auto* palette = qobject_cast<frmColormap*>(QApplication::activeModalWidget());
            if (!palette)
                return;
            opened = true;
            EXPECT_EQ(palette->parentWidget(), dialog.get());
            act(*palette);
        });
        QTest::mouseClick(button(u"cmdColor"_s), Qt::LeftButton);
        EXPECT_TRUE(opened);
    }

    static void releaseOver(frmColormap& palette, int row, int column, Qt::MouseButton button)
    {
        auto* picture = palette.findChild<ColorPicture*>(u"imgColors"_s);
        // Cells are 207 by 185 twips, and the added halves aim at the middle of one. Row 4, column
        // 3 gives 724 and 832 twips, or pixel 48, 55 at 15 twips per pixel.
        const QPoint cell(int((column * 207 + 103) / twipsPerPixel()),
                          int((row * 185 + 92) / twipsPerPixel()));
        QTest::mouseRelease(picture, button, {}, picture->contentsRect().topLeft() + cell);
    }

    QColor face() const { return button(u"cmdColor"_s)->palette().color(QPalette::Button); }
    QString number() const { return label(u"lblNewColor"_s)->text(); }
};

TEST_F(OptionsColorTest, AChosenColourPaintsTheButtonAndIsSaved)
{
    openShown("[Settings]\nNewColor=\n");
    choose([](frmColormap& palette) { releaseOver(palette, 4, 3, Qt::RightButton); });
    EXPECT_EQ(number(), u"30"_s);
    EXPECT_EQ(face(), QColor(255, 127, 0));
    QTest::mouseClick(button(u"cmdSave"_s), Qt::LeftButton);
    EXPECT_EQ(setting(u"NewColor"_s), u"30"_s);
}

TEST_F(OptionsColorTest, ABlankCellTakesTheColourAway)
{
    openShown("[Settings]\nNewColor=5\n");
    EXPECT_EQ(face(), QColor(0, 0, 255));
    // No colour lies at this cell, and releasing there counts as choosing none.
    choose([](frmColormap& palette) { releaseOver(palette, 0, 25, Qt::LeftButton); });
    EXPECT_EQ(number(), QString());
    EXPECT_EQ(face(), QApplication::palette().color(QPalette::Button));
    QTest::mouseClick(button(u"cmdSave"_s), Qt::LeftButton);
    // The raw file shows that the key stays, once and with an empty value, instead of being
    // removed.
    EXPECT_EQ(test::readFile(iniPath).count("NewColor=\n"), 1);
}

TEST_F(OptionsColorTest, SwitchingAwayFromThePaletteLeavesTheColourAsItWas)
{
    openShown("[Settings]\nNewColor=11\n");
    // Activating the dialog takes the activation from the palette. That must close the palette, or
    // choose() would not return.
    choose([this](frmColormap&) { dialog->activateWindow(); });
    EXPECT_EQ(number(), u"11"_s);
    EXPECT_EQ(face(), QColor(255, 127, 127));
    EXPECT_EQ(shared().NewColorIndex, 11);
}

} // namespace
