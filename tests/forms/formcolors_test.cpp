#include "forms/FormColors.h"

#include <gtest/gtest.h>

using namespace kalvento;

namespace {

// The settings dialog's and the about box's controls by name: the prefixes
// keep the design colour whatever the case; a name that only contains one, or
// begins with another prefix, takes the theme colour.
TEST(FormColors, NamePrefixesThatKeepTheDesignColour)
{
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

} // namespace
