// The progress window's colouring and bar heights differ between the builds;
// this suite runs once against each deliverable's constants.
#include "engine/state/BuildConstants.h"
#include "engine/ui/frmProgress.h"
#include "forms/Twips.h"

#include "fakes/FakeMainWindow.h"

#include <QProgressBar>

#include <gtest/gtest.h>

#include <memory>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

constexpr quint32 kTheme = 0x3A6EA5;

bool isBricscadBuild()
{
    return buildConstants().hostName == u"BricsCAD"_s;
}

class ProgressLookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.state.ThemeBackColor = kTheme;
        form = std::make_unique<frmProgress>();
    }

    QWidget* control(const QString& name) const { return form->findChild<QWidget*>(name); }

    test::FakeMainWindow window;
    std::unique_ptr<frmProgress> form;
};

bool paintsTheme(const QWidget* widget)
{
    return widget->autoFillBackground() &&
           widget->palette().color(QPalette::Window) == QColor::fromRgb(kTheme);
}

TEST_F(ProgressLookTest, TheFormTakesTheThemeColourInEveryBuild)
{
    EXPECT_TRUE(paintsTheme(form.get()));
}

// AutoCAD and IntelliCAD: the frame and the labels take the theme colour too.
// BricsCAD: they keep their design colour and paint it, so the form's colour
// does not show through them. The bars never take it.
TEST_F(ProgressLookTest, ControlsTakeTheThemeColourByTheBuildsRule)
{
    const bool controlsTakeTheme = !isBricscadBuild();
    for (const QString& name : {u"fra1"_s, u"lbl1"_s, u"lbl2"_s, u"lbl3"_s}) {
        SCOPED_TRACE(name.toStdString());
        const QWidget* widget = control(name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(paintsTheme(widget), controlsTakeTheme);
        EXPECT_TRUE(widget->autoFillBackground());
    }
    for (const QString& name : {u"ProgressBar1"_s, u"ProgressBar2"_s, u"ProgressBar3"_s}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_NE(control(name)->palette().color(QPalette::Window), QColor::fromRgb(kTheme));
    }
}

struct BarGeometry {
    int left, top, width, height;
};

TEST_F(ProgressLookTest, TheWindowAndItsBarsHaveTheBuildsGeometry)
{
    const bool bricscad = isBricscadBuild();
    const int formHeight = bricscad ? 2085 : 2100;
    const BarGeometry bars[3] = {
        bricscad ? BarGeometry{240, 600, 9135, 255} : BarGeometry{240, 600, 9135, 320},
        bricscad ? BarGeometry{240, 1260, 4575, 255} : BarGeometry{240, 1245, 4455, 315},
        bricscad ? BarGeometry{4920, 1260, 4455, 255} : BarGeometry{5040, 1245, 4335, 320},
    };

    EXPECT_EQ(form->size(), QSize(twipsToPixels(9855), twipsToPixels(formHeight)));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        const auto* bar = form->findChild<QProgressBar*>(u"ProgressBar"_s + QString::number(i + 1));
        // Positions inside the frame count from the frame's corner.
        EXPECT_EQ(bar->geometry(),
                  QRect(twipsToPixels(bars[i].left), twipsToPixels(bars[i].top),
                        twipsToPixels(bars[i].width), twipsToPixels(bars[i].height)));
        EXPECT_EQ(bar->parentWidget(), control(u"fra1"_s));
    }
}

} // namespace
