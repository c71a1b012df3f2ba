/*
 * Tests how a form's position, size and window state go to the settings store and come back. The
 * store holds twips as text, while widgets work in pixels, so each expected value passes through
 * the twips conversions. Restore tests write entries first, then place a fresh widget and compare
 * its geometry; save tests place a widget and read the entries. Both sides meet in one settings
 * section, which follows from the form's object name.
 */
#include "engine/settings/AppSettings.h"
#include "engine/settings/RegistryRoutines.h"
#include "forms/FormPlacement.h"
#include "forms/Twips.h"

#include "ScratchStore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

using namespace kalvento;

namespace {

// The form's name without its leading "frm". Entries written to another section would not be found
// when frmSelectLanguage is restored.
const QString kSection = QStringLiteral("SelectLanguage");
// Minimum sizes in twips, 16 bits wide like the values the tests pass to RestoreFormPlacement.
constexpr qint16 kMinHeight = 3620;
constexpr qint16 kMinWidth = 6345;

// The full geometry of the primary screen, not the part left free by task bars; the size limit is
// checked against it.
QSize screenPixels()
{
    return QGuiApplication::primaryScreen()->geometry().size();
}

// The cast drops a fraction of a twip.
int screenWidthTwips()
{
    return static_cast<int>(pixelsToTwips(screenPixels().width()));
}

int screenHeightTwips()
{
    return static_cast<int>(pixelsToTwips(screenPixels().height()));
}

class FormPlacementTest : public ::testing::Test {
protected:
    // Each call gives a new widget, so no geometry or window state carries over from an earlier
    // one. The object name must be set before saving or restoring, as it selects the section.
    std::unique_ptr<QWidget> makeForm()
    {
        auto form = std::make_unique<QWidget>();
        form->setObjectName(QStringLiteral("frmSelectLanguage"));
        return form;
    }

    // Takes the value as text, so that a test can also store something that is not a number.
    void store(const char* name, const QString& value)
    {
        SaveAppSetting(QLatin1String(name), value, kSection);
    }

    // GoogleTest makes a new fixture object for each test, so the store is set up before the test
    // body and released after it.
    test::ScratchStore scratch;
};

TEST_F(FormPlacementTest, NothingStoredPutsTheFormTopLeftAtItsMinimumSize)
{
    auto form = makeForm();
    // The minimum height comes before the minimum width here, while QSize below takes the width
    // first.
    RestoreFormPlacement(form.get(), kMinHeight, kMinWidth);
    EXPECT_EQ(form->pos(), QPoint(0, 0));
    EXPECT_EQ(form->size(), QSize(twipsToPixels(kMinWidth), twipsToPixels(kMinHeight)));
    EXPECT_FALSE(form->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
}

// Stored Top/Left/Height/Width (twips) and the geometry they must give, also
// in twips; kScreen stands for the primary screen's size. Unset fields stay
// missing from the store.
constexpr int kScreen = -1;

// One row of the table. Stored and expected values both run top, left, height, width, and the
// expected ones are the twips after clamping.
struct PlacementCase {
    const char* name;
    // std::nullopt means the entry is not written at all, which differs from writing a text that
    // is no number.
    std::optional<QString> top, left, height, width;
    int expectTop, expectLeft, expectHeight, expectWidth;
};

// GoogleTest finds this overload by the type's namespace and prints the case name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os)
{
    *os << c.name;
}

class RestoreTable : public FormPlacementTest,
                     public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(RestoreTable, ClampsTheStoredPlacement)
{
    const PlacementCase& c = GetParam();
    if (c.top)
        store("Top", *c.top);
    if (c.left)
        store("Left", *c.left);
    if (c.height)
        store("Height", *c.height);
    if (c.width)
        store("Width", *c.width);

    // Made after the entries are stored, as the placement is read during the restore call.
    auto form = makeForm();
    RestoreFormPlacement(form.get(), kMinHeight, kMinWidth);
    // The screen size is looked up when the test runs, so the table can say kScreen without
    // assuming a resolution.
    const int height = c.expectHeight == kScreen ? screenHeightTwips() : c.expectHeight;
    const int width = c.expectWidth == kScreen ? screenWidthTwips() : c.expectWidth;
    EXPECT_EQ(form->pos(), QPoint(twipsToPixels(c.expectLeft), twipsToPixels(c.expectTop)));
    EXPECT_EQ(form->size(), QSize(twipsToPixels(width), twipsToPixels(height)));
}

// A size is held between the minimum and the screen: 150 rises to 3620 and 6345, 999999 falls to
// the screen size. A position is held only at the lower end: -600 becomes 0, but 90000 stays. "
// 300.4 " gives 300, while "1e" has no exponent digits and counts as missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreTable,
    ::testing::Values(
        PlacementCase{"Plain", QStringLiteral("300"), QStringLiteral("450"), QStringLiteral("4500"),
                      QStringLiteral("7500"), 300, 450, 4500, 7500},
        PlacementCase{"NegativePositionBecomesZero", QStringLiteral("-600"),
                      QStringLiteral("-15000"), QStringLiteral("4500"), QStringLiteral("7500"), 0,
                      0, 4500, 7500},
        PlacementCase{"PositionBeyondTheScreenStays", QStringLiteral("90000"),
                      QStringLiteral("90000"), std::nullopt, std::nullopt, 90000, 90000, kMinHeight,
                      kMinWidth},
        PlacementCase{"TooLargeIsCutToTheScreen", QStringLiteral("0"), QStringLiteral("0"),
                      QStringLiteral("999999"), QStringLiteral("999999"), 0, 0, kScreen, kScreen},
        PlacementCase{"BelowMinimumIsRaised", QStringLiteral("15"), QStringLiteral("15"),
                      QStringLiteral("150"), QStringLiteral("150"), 15, 15, kMinHeight, kMinWidth},
        PlacementCase{"NotANumberCountsAsMissing", QStringLiteral("abc"), QStringLiteral("1e"),
                      QStringLiteral("tall"), QStringLiteral(" "), 0, 0, kMinHeight, kMinWidth},
        PlacementCase{"FractionsAndBlanksAreNumbers", QStringLiteral(" 300.4 "),
                      QStringLiteral("450"), QStringLiteral("4500"), QStringLiteral("7500"), 300,
                      450, 4500, 7500}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

// The minimum lies 1500 twips above the screen size. 999999 is cut to the screen and must still
// end at the minimum, so the minimum has to be applied last.
TEST_F(FormPlacementTest, MinimumWinsOverASmallScreen)
{
    const int minHeight = screenHeightTwips() + 1500;
    const int minWidth = screenWidthTwips() + 1500;
    // The minimums are cast to qint16 below; a larger width would wrap round, so the test stops
    // here instead.
    ASSERT_LE(minWidth, 32767) << "the test screen is too large for 16-bit minimums";
    store("Height", QStringLiteral("999999"));
    store("Width", QStringLiteral("999999"));
    auto form = makeForm();
    RestoreFormPlacement(form.get(), static_cast<qint16>(minHeight), static_cast<qint16>(minWidth));
    EXPECT_EQ(form->size(), QSize(twipsToPixels(minWidth), twipsToPixels(minHeight)));
}

TEST_F(FormPlacementTest, WindowStateIsRestored)
{
    const struct {
        const char* stored;
        Qt::WindowStates expected;
    } cases[] = {
        {"0", Qt::WindowNoState},     {"1", Qt::WindowMinimized},
        {"2", Qt::WindowMaximized},   {"7", Qt::WindowNoState}, // no such state: normal
        {"max", Qt::WindowNoState},                             // not a number: missing
        {"70000", Qt::WindowNoState},                           // beyond 16 bits: not a number
    };
    for (const auto& c : cases) {
        // Each pass overwrites the same entry and restores a new form, so the state seen comes
        // from this case alone.
        store("WinState", QLatin1String(c.stored));
        auto form = makeForm();
        RestoreFormPlacement(form.get(), kMinHeight, kMinWidth);
        // The mask leaves out other state flags, such as the one for an active window.
        EXPECT_EQ(form->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), c.expected)
            << "WinState " << c.stored;
    }
}

TEST_F(FormPlacementTest, SaveWritesTwipsAndStateToTheFormsSection)
{
    auto form = makeForm();
    form->move(20, 10);
    form->resize(400, 300);
    SaveFormPlacement(form.get());

    // Reads through the registry routines with the full key, so the place of the entries is
    // checked as well as their values. A missing entry shows up as "-", which differs from an
    // empty one.
    const QString key = QStringLiteral("Software\\VORX\\Kalvento\\SelectLanguage");
    auto stored = [&](const char* name) {
        return RegReadString(HKEY_CURRENT_USER, key, QLatin1String(name), QStringLiteral("-"));
    };
    EXPECT_EQ(stored("Top"), QString::number(qRound(pixelsToTwips(10))));
    EXPECT_EQ(stored("Left"), QString::number(qRound(pixelsToTwips(20))));
    EXPECT_EQ(stored("Height"), QString::number(qRound(pixelsToTwips(300))));
    EXPECT_EQ(stored("Width"), QString::number(qRound(pixelsToTwips(400))));
    EXPECT_EQ(stored("WinState"), QStringLiteral("0"));
}

// Pixels go to whole twips and back, and must come out unchanged: 33 and 44, 500 and 350. The
// second widget shares only the name with the first.
TEST_F(FormPlacementTest, SavedPlacementRestoresTheSameGeometry)
{
    auto first = makeForm();
    first->move(33, 44);
    first->resize(500, 350);
    SaveFormPlacement(first.get());

    auto second = makeForm();
    // Minimums of 100 twips are far below the saved size, so they do not alter it.
    RestoreFormPlacement(second.get(), 100, 100);
    EXPECT_EQ(second->pos(), QPoint(33, 44));
    EXPECT_EQ(second->size(), QSize(500, 350));
}

// A maximised window is stored with its normal placement and state 2, so the
// next start shows it maximised and "restore" brings back the old size.
TEST_F(FormPlacementTest, MaximisedWindowStoresItsNormalPlacement)
{
    auto form = makeForm();
    form->move(30, 40);
    form->resize(300, 250);
    // Shown at its normal size first, so that there is a normal geometry behind the maximised one.
    form->show();
    form->showMaximized();
    // If the platform did not maximise the window, the checks below would prove nothing.
    ASSERT_TRUE(form->isMaximized());
    SaveFormPlacement(form.get());

    EXPECT_EQ(GetAppSetting(QStringLiteral("WinState"), QString(), kSection), QStringLiteral("2"));
    EXPECT_EQ(GetAppSetting(QStringLiteral("Width"), QString(), kSection),
              QString::number(qRound(pixelsToTwips(300))));
    EXPECT_EQ(GetAppSetting(QStringLiteral("Height"), QString(), kSection),
              QString::number(qRound(pixelsToTwips(250))));
    EXPECT_EQ(GetAppSetting(QStringLiteral("Left"), QString(), kSection),
              QString::number(qRound(pixelsToTwips(30))));
}

} // namespace
