/*
 * Checks how the options dialog looks and is reached, not what it stores: places, captions, fonts,
 * tab order, theme colours and the names given to screen readers. The expected geometry stands in
 * one table, in twips, and goes through twipsToPixels before it is compared with the widgets.
 * Controls are fetched by object name through the fixture, so those names are part of what the
 * tests hold fixed. Whatever a test needs in shared() or in the settings file is put there before
 * open().
 */
#include "OptionsFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

using test::OptionsTest;

// One row of expected geometry. The place is measured from the upper left corner of the parent, as
// QWidget::geometry() gives it, and not from that of the dialog.
struct ControlCase {
    const char* name;
    const char* parent;
    const char* caption; // nullptr: no caption to check
    int left, top, width, height;
};

// Converts width and height by themselves, not as the distance between converted edges. For values
// that are no multiple of 15, such as 3040 or 3430, the two ways can differ by a pixel.
QRect pixels(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

// Push buttons and check boxes both come through QAbstractButton. Any other kind of widget gives
// an empty string, so a row that expects "" would also pass for a control without a caption.
QString captionOf(const QWidget* control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(control))
        return frame->title();
    return {};
}

// Rows with different parents cannot be compared directly. cmdColor sits on the form and ends at
// 7140 + 315 = 7455; lblNewColor sits in fraOptions, which begins at 60, so on the form it starts
// at 60 + 7440 = 7500, three pixels further right.
const ControlCase kControls[] = {
    {"cmdSave", "frmOptions", "Spara ändringar", 7680, 180, 1635, 315},
    {"cmdSaveAs", "frmOptions", "Spara som...", 7680, 540, 1635, 315},
    {"cmdCancel", "frmOptions", "Ignorera ändringar", 7680, 900, 1635, 315},
    {"fraOptions", "frmOptions", "", 60, 0, 9375, 3975},
    {"lbl_0", "fraOptions", "Blocknamnsfilter:", 300, 240, 3015, 255},
    {"txtBlockNameFilter", "fraOptions", nullptr, 3360, 180, 4020, 315},
    {"lbl_1", "fraOptions", "Textsträngsprefix:", 300, 600, 3015, 255},
    {"txtStringPrefix", "fraOptions", nullptr, 3360, 540, 4020, 315},
    {"lbl_2", "fraOptions", "Taglista:", 300, 960, 3015, 255},
    {"txtTagFilter", "fraOptions", nullptr, 3360, 900, 4020, 315},
    {"lbl_4", "fraOptions", "Blocknamn ritningshuvud:", 300, 1560, 3015, 255},
    {"txtFormName", "fraOptions", nullptr, 3360, 1500, 4020, 315},
    {"lbl_5", "fraOptions", "Attributtag bladnummer:", 300, 1920, 3015, 255},
    {"txtPageTag", "fraOptions", nullptr, 3360, 1860, 4020, 315},
    {"lbl_6", "fraOptions", "Minimilängd för generering av ordlista :", 300, 2280, 3015, 255},
    {"txtMinLengthExport", "fraOptions", nullptr, 3360, 2220, 4020, 315},
    {"chkTexts", "fraOptions", "Översätt även texter (inte bara attribut):", 240, 2700, 3315, 375},
    {"chkExact", "fraOptions", "Översätt endast hela textsträngar (ej delar)", 3840, 2760, 3555,
     255},
    {"chkSingleTranslation", "fraOptions", "Testa alltid alla ord i ordlistan:", 1080, 3040, 2475,
     375},
    {"chkBracketExport", "fraOptions", "Exportera endast texter inom [ ] till ordlista:", 3840,
     3040, 3555, 375},
    {"chkIgnoreNumeric", "fraOptions", "Uteslut rent numeriska texter:", 1080, 3360, 2475, 375},
    {"lbl_9", "fraOptions", "Ny färg på texter och attribut som ersatts :", 3660, 3430, 3375, 300},
    {"cmdColor", "frmOptions", "", 7140, 3450, 315, 195},
    {"lblNewColor", "fraOptions", "", 7440, 3430, 375, 255},
    {"fraHelp", "frmOptions", "Hjälp till alternativ", 60, 4080, 9375, 2235},
    {"lblHelp", "fraHelp", nullptr, 120, 240, 9195, 1935},
};

TEST_F(OptionsTest, ControlsHaveTheirCaptionsPlacesAndSizes)
{
    open();
    // At 15 twips to the pixel this is 633 by 425.
    EXPECT_EQ(dialog->size(), QSize(twipsToPixels(9495), twipsToPixels(6375)));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()); // not resizable
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(dialog->font().family(), u"Tahoma"_s);
    EXPECT_DOUBLE_EQ(dialog->font().pointSizeF(), 8.25);

    for (const ControlCase& c : kControls) {
        SCOPED_TRACE(c.name);
        const QWidget* widget = control(QString::fromUtf8(c.name));
        // The lines below use the pointer, so a missing control has to end the test here.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromUtf8(c.parent));
        EXPECT_EQ(widget->geometry(), pixels(c.left, c.top, c.width, c.height));
        // A caption of nullptr skips the check, while "" demands that the caption is empty, as for
        // cmdColor.
        if (c.caption) {
            EXPECT_EQ(captionOf(widget), QString::fromUtf8(c.caption));
        }
    }
}

TEST_F(OptionsTest, FieldsLabelsAndHelpHaveTheirLook)
{
    open();
    for (const char* name : {"lbl_0", "lbl_1", "lbl_2", "lbl_4", "lbl_5", "lbl_6"}) {
        const QLabel* fieldLabel = label(QString::fromUtf8(name));
        // Tests the one flag, as alignment() may carry a vertical flag beside it.
        EXPECT_TRUE(fieldLabel->alignment() & Qt::AlignRight) << name;
        EXPECT_TRUE(fieldLabel->wordWrap()) << name;
        // The buddy ties the label to its text box, and a screen reader gets the box's name from
        // it. The cast gives nullptr for a missing buddy as well as for one of another type.
        EXPECT_TRUE(qobject_cast<QLineEdit*>(fieldLabel->buddy())) << name;
    }
    for (const char* name : {"txtBlockNameFilter", "txtStringPrefix", "txtTagFilter", "txtFormName",
                             "txtPageTag", "txtMinLengthExport"}) {
        EXPECT_TRUE(textBox(QString::fromUtf8(name))->font().bold()) << name;
    }
    for (const char* name :
         {"chkTexts", "chkExact", "chkSingleTranslation", "chkBracketExport", "chkIgnoreNumeric"}) {
        // The caption stands left of the box.
        EXPECT_EQ(checkBox(QString::fromUtf8(name))->layoutDirection(), Qt::RightToLeft) << name;
    }
    const QLabel* help = label(u"lblHelp"_s);
    const QColor darkBlue(0, 0, 128);
    EXPECT_TRUE(help->font().bold());
    EXPECT_TRUE(help->wordWrap());
    EXPECT_FALSE(help->autoFillBackground());
    EXPECT_EQ(help->palette().color(QPalette::WindowText), darkBlue);
    EXPECT_EQ(control(u"fraHelp"_s)->palette().color(QPalette::WindowText), darkBlue);
}

TEST_F(OptionsTest, TabOrderRunsAsDesignedStartingAtTheBlockNameFilter)
{
    open();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    EXPECT_EQ(QApplication::focusWidget(), textBox(u"txtBlockNameFilter"_s));

    // The stops after the first one, in order. Fifteen Tabs go round the whole chain, so the field
    // that had the focus at the start comes last. The order does not follow the places on the
    // form: chkIgnoreNumeric and chkBracketExport come after the three buttons.
    const QStringList expected = {
        u"txtStringPrefix"_s,
        u"txtTagFilter"_s,
        u"txtFormName"_s,
        u"txtPageTag"_s,
        u"txtMinLengthExport"_s,
        u"chkTexts"_s,
        u"chkSingleTranslation"_s,
        u"chkExact"_s,
        u"cmdColor"_s,
        u"cmdSave"_s,
        u"cmdSaveAs"_s,
        u"cmdCancel"_s,
        u"chkIgnoreNumeric"_s,
        u"chkBracketExport"_s,
        u"txtBlockNameFilter"_s,
    };
    QStringList visited;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // The key goes to whatever has the focus now, so each step starts where the last one
        // ended, and one wrong stop shows in the names that follow.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(visited, expected);
}

TEST_F(OptionsTest, FormFramesLabelsAndCheckBoxesTakeTheThemeColour)
{
    // Set before open(), with red in the highest of the three bytes: 0x336699 has to come out as
    // red 0x33, green 0x66, blue 0x99. Three different values make swapped channels show.
    shared().ThemeBackColor = 0x336699;
    open();
    const QColor theme(0x33, 0x66, 0x99);
    EXPECT_EQ(dialog->palette().color(QPalette::Window), theme);
    for (const char* name : {"fraOptions", "fraHelp", "lbl_0", "lbl_9", "lblNewColor", "chkTexts",
                             "chkBracketExport"}) {
        EXPECT_EQ(control(QString::fromUtf8(name))->palette().color(QPalette::Window), theme)
            << name;
    }
    // Buttons and text boxes keep the system's colours.
    const QPalette system = QApplication::palette();
    EXPECT_EQ(button(u"cmdSave"_s)->palette().color(QPalette::Button),
              system.color(QPalette::Button));
    // Holds because no colour is stored in this test; with a valid NewColor the face of cmdColor
    // shows that colour instead.
    EXPECT_EQ(button(u"cmdColor"_s)->palette().color(QPalette::Button),
              system.color(QPalette::Button));
    EXPECT_EQ(textBox(u"txtTagFilter"_s)->palette().color(QPalette::Base),
              system.color(QPalette::Base));
}

TEST_F(OptionsTest, EveryControlHasANameForScreenReaders)
{
    // A stored colour puts "7" into lblNewColor. With none the label would be empty, and a label
    // takes its accessible name from its text.
    writeFile(iniPath, "[Settings]\nNewColor=7\n");
    open();
    const QList<QWidget*> controls = dialog->findChildren<QWidget*>();
    for (QWidget* widget : controls) {
        // Passes over unnamed widgets and the inner ones that Qt creates under names beginning
        // with qt_.
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(u"qt_"_s))
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
            << widget->objectName().toStdString();
    }
    // A text box is named by its label.
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(textBox(u"txtPageTag"_s))->text(QAccessible::Name),
        u"Attributtag bladnummer:"_s);
    // A check box needs no label beside it, as its own caption serves as the name.
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(checkBox(u"chkExact"_s))->text(QAccessible::Name),
        u"Översätt endast hela textsträngar (ej delar)"_s);
}

} // namespace
