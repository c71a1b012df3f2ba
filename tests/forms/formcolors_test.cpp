/*
 * Tests how a form and its controls take the theme colour. One test puts names straight through
 * takesThemeColor; the others set ThemeBackColor in the shared state, call ColorControlsByPrefix
 * on a form and read the Window colour back from the palettes. The shared colour has to be set
 * before that call, since the call takes just the form and an offset.
 */
#include "forms/FormColors.h"

#include "fakes/FakeMainWindow.h"

#include "engine/state/SharedState.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

// The settings dialog's and the about box's controls by name: the prefixes
// keep the design colour whatever the case; a name that only contains one, or
// begins with another prefix, takes the theme colour.
TEST(FormColors, NamePrefixesThatKeepTheDesignColour)
{
    // The bare "fg" takes the theme colour while fgFiles and fg_Files do not, so those two letters
    // alone are no match.
    const struct {
        const char* name;
        bool takes;
    } cases[] = {
        {"cmdOK", false},      {"CMDCANCEL", false},  {"sliSpeed", false}, {"txtPageTag", false},
        {"imgLogo", false},    {"Line1", false},      {"cboTheme", false}, {"CommonDialog", false},
        {"fg_Files", false},   {"StatusBar", false},  {"mnuFile", false},  {"fgFiles", false},
        {"fgSelect", false},   {"fgTree", false},     {"fgDrives", false}, {"Timer1", false},
        {"SysInfo", false},    {"TrayIcon", false},   {"popMenu", false},  {"TabStrip1", false},
        {"lblNewColor", true}, {"fraSettings", true}, {"chkExact", true},  {"picIcon", true},
        {"frmOptions", true},  {"xcmd", true},        {"fg", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(takesThemeColor(QString::fromLatin1(c.name)), c.takes) << c.name;
}

TEST(ColorControlsByPrefix, ColoursAFormAndTheControlsNotNamedForTheirOwnColour)
{
    test::FakeMainWindow window;
    shared().ThemeBackColor = 0xC3DAF9;
    QWidget form;
    form.setObjectName(u"frmOptions"_s);
    // Image1_1 begins with "ima", not "img", so it is coloured; "ab" is a name shorter than a
    // three-letter prefix.
    const QList<std::pair<QString, bool>> controls{
        {u"lblFilter"_s, true},  {u"fraSettings"_s, true}, {u"chkTexts"_s, true},
        {u"TXTPrefix"_s, false}, {u"CmdOK"_s, false},      {u"imgLogo"_s, false},
        {u"linTop"_s, false},    {u"cboColor"_s, false},   {u"fg_Grid"_s, false},
        {u"ab"_s, true},         {u"Image1_1"_s, true},    {u"tabPages"_s, false},
    };
    QList<QWidget*> widgets;
    for (const auto& [name, colored] : controls) {
        // The form is the parent and deletes the labels, so the list holds plain pointers.
        auto* widget = new QLabel(name, &form);
        widget->setObjectName(name);
        widgets.append(widget);
    }
    // Read before colouring: the last check shows that the default differs from the theme colour,
    // so a match is no accident.
    const QColor before = widgets.first()->palette().color(QPalette::Window);
    ColorControlsByPrefix(&form, 0);
    const QColor theme = QColor::fromRgb(0xC3DAF9);
    EXPECT_EQ(form.palette().color(QPalette::Window), theme);
    // A child inherits its parent's palette, so the colour alone would match on skipped labels
    // too. WA_SetPalette tells a palette set on the label itself from an inherited one.
    for (qsizetype i = 0; i < controls.size(); ++i) {
        // A control the rule passes over keeps the palette it had of its own.
        const bool colored = widgets[i]->testAttribute(Qt::WA_SetPalette) &&
                             widgets[i]->palette().color(QPalette::Window) == theme;
        EXPECT_EQ(colored, controls[i].second) << controls[i].first.toStdString();
    }
    EXPECT_NE(before, theme);
}

TEST(ColorControlsByPrefix, TheOffsetIsAddedToTheColourValue)
{
    test::FakeMainWindow window;
    shared().ThemeBackColor = 0x102030;
    QWidget form;
    ColorControlsByPrefix(&form, 1);
    // 0x102030 + 1 = 0x102031: the offset lands in the lowest byte, which is blue.
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor::fromRgb(0x102031));
}

} // namespace
