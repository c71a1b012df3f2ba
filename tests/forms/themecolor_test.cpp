#include "forms/ThemeColor.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kalvento;

namespace {

const QColor Theme = QColor::fromRgb(0x3A6EA5);

// The settings dialog's and the about box's controls by name: the prefixes
// keep the design colour whatever the case; a name that only contains one, or
// begins with another prefix, takes the theme colour.
TEST(ThemeColor, NamePrefixesThatKeepTheDesignColour)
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
        {"frmOptions", true},  {"xcmd", true},        {"fg", true},        {"", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(takesThemeColor(QString::fromLatin1(c.name)), c.takes) << c.name;
}

TEST(ThemeColor, TheFormAndEachNamedControlAreColouredByTheRule)
{
    QWidget form;
    const QColor design = form.palette().color(QPalette::Window);
    auto* label = new QLabel(&form);
    label->setObjectName(QStringLiteral("lblTheme"));
    auto* frame = new QWidget(&form);
    frame->setObjectName(QStringLiteral("fraDesign"));
    auto* inFrame = new QLabel(frame);
    inFrame->setObjectName(QStringLiteral("lblInFrame"));
    auto* button = new QPushButton(&form);
    button->setObjectName(QStringLiteral("cmdOwn"));
    auto* unnamed = new QLabel(&form);

    applyThemeColor(form, Theme, [](const QWidget& control) {
        if (control.objectName() == QLatin1String("fraDesign"))
            return ControlColor::Design;
        if (control.objectName() == QLatin1String("cmdOwn"))
            return ControlColor::OwnBackground;
        return ControlColor::Theme;
    });

    EXPECT_EQ(form.palette().color(QPalette::Window), Theme);
    EXPECT_TRUE(form.autoFillBackground());
    for (const QLabel* painted : {label, inFrame}) {
        EXPECT_EQ(painted->palette().color(QPalette::Window), Theme);
        EXPECT_TRUE(painted->autoFillBackground());
    }
    // Set explicitly, so the theme colour the form passes on does not win.
    EXPECT_EQ(frame->palette().color(QPalette::Window), design);
    EXPECT_TRUE(frame->autoFillBackground());
    EXPECT_EQ(button->palette().color(QPalette::Window), design);
    EXPECT_FALSE(button->autoFillBackground());
    // Without a name a control inherits the form's colour and paints nothing.
    EXPECT_EQ(unnamed->palette().color(QPalette::Window), Theme);
    EXPECT_FALSE(unnamed->autoFillBackground());
}

} // namespace
