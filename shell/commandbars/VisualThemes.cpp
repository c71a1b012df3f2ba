/*
 * Keeps the table of visual themes and turns one entry into a window's palette and style sheet. A
 * menu or toolbar command is mapped to its theme number by themeNumberOfCommand, and the number
 * leads to the colours through visualTheme. The table is built on first use and stays unchanged,
 * so the references handed out remain valid while the program runs.
 */
#include "shell/commandbars/VisualThemes.h"

#include "shell/commandbars/CommandIds.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

#include <array>

using namespace Qt::StringLiterals;

namespace kalvento {

namespace {

// An entry's position must equal its `number`: visualTheme indexes by position, while
// themeNumberOfCommand returns the field. Reordering the rows alone would make the two disagree,
// and stored numbers would select other themes.
const std::array<VisualTheme, ThemeCount>& themes()
{
    static const std::array<VisualTheme, ThemeCount> table{{
        {0, CommandId::ThemeStandard, u"Standard"_s, 0xD4D0C8, 0xD4D0C8, 0xD4D0C8, 0xE6E4DF,
         0x808080, 0xF0EFEC},
        {1, CommandId::ThemeOfficeXP, u"Office XP"_s, 0xE8E6E1, 0xF7F6F3, 0xE8E6E1, 0xC1D2EE,
         0x316AC5, 0xFCFCFC},
        {2, CommandId::ThemeOffice2003, u"Office 2003"_s, 0xC3DAF9, 0xE3EFFF, 0x9EBEF5, 0xFFEEC2,
         0x000080, 0xF6F6F6},
        {3, CommandId::ThemeNormalXP, u"Normal XP"_s, 0xECE9D8, 0xFCFCF9, 0xE3E0CF, 0xFFFFFF,
         0xC2C0B5, 0xFFFFFF},
        {4, CommandId::ThemeVisualStudio2005, u"Visual Studio 2005"_s, 0xEEEDE5, 0xFAFAF9, 0xD8D5C5,
         0xC1D2EE, 0x316AC5, 0xFCFCF9},
        {5, CommandId::ThemeOffice2007, u"Office 2007"_s, 0xBFDBFF, 0xE3EFFF, 0xAFD2FF, 0xFFE7A2,
         0xFFBD69, 0xFAFAFA},
    }};
    return table;
}

// Gives the form that style sheets take: 0xC3DAF9 becomes "#c3daf9".
QString css(quint32 rgb)
{
    return QColor::fromRgb(rgb).name();
}

// The gradient text is completed first and then put in as %1 for the menu bar and the toolbars. %2
// and %3 are the highlight and its border, %4 the menu face, and %6 the theme colour. %5 reuses
// the lower gradient colour for menu borders and separators, so changing barBottom changes those
// too.
QString styleSheetOf(const VisualTheme& theme)
{
    const QString bars = u"qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)"_s.arg(
        css(theme.barTop), css(theme.barBottom));
    const QString highlight = css(theme.highlight);
    const QString border = css(theme.highlightBorder);
    return uR"(
QMenuBar { background: %1; }
QMenuBar::item { background: transparent; padding: 2px 7px; border: 1px solid transparent; }
QMenuBar::item:selected { background: %2; border: 1px solid %3; }
QToolBar { background: %1; border: none; padding: 1px; spacing: 1px; }
QToolBar QToolButton { background: transparent; border: 1px solid transparent; padding: 2px; }
QToolBar QToolButton:hover { background: %2; border: 1px solid %3; }
QToolBar QToolButton:checked { background: %2; border: 1px solid %3; }
QMenu { background: %4; border: 1px solid %5; }
QMenu::item { padding: 3px 24px 3px 26px; border: 1px solid transparent; }
QMenu::item:selected { background: %2; border: 1px solid %3; color: black; }
QMenu::separator { height: 1px; background: %5; margin: 3px 4px 3px 26px; }
QStatusBar { background: %6; }
)"_s.arg(bars, highlight, border, css(theme.menuFace), css(theme.barBottom), css(theme.backColor));
}

} // namespace

const VisualTheme& visualTheme(int number)
{
    // Both -1 and 6 end up at theme 2, so the index below stays within the table.
    if (number < 0 || number >= ThemeCount)
        number = DefaultTheme;
    return themes()[static_cast<std::size_t>(number)];
}

int themeNumberOfCommand(int commandId)
{
    for (const VisualTheme& theme : themes()) {
        if (theme.commandId == commandId)
            return theme.number;
    }
    return -1;
}

void applyVisualTheme(QWidget* window, int number)
{
    const VisualTheme& theme = visualTheme(number);
    // Starting from the window's present palette leaves the other colour roles as they are.
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(theme.backColor));
    palette.setColor(QPalette::Button, QColor::fromRgb(theme.backColor));
    window->setPalette(palette);
    // Setting the sheet replaces the window's earlier one, so no rules of the previous theme
    // remain.
    window->setStyleSheet(styleSheetOf(theme));
}

} // namespace kalvento
