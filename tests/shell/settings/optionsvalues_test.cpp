/*
 * Follows the values of the options dialog from the settings file into the controls and back. The
 * file is written first, open() loads it, keys and clicks edit the controls, and then Save writes
 * the values or another way out drops them. Opening can change the file by itself: a NewColor that
 * is missing or not valid is stored as empty at once, which the tests that compare whole files
 * have to allow for. Switches and colours run from tables, one test for each row.
 */
#include "engine/settings/AppSettings.h"
#include "shell/colormap/AciColors.h"

#include "OptionsFixture.h"

#include <QApplication>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

using test::OptionsTest;

TEST_F(OptionsTest, LoadingShowsTheStoredTextsExactlyAndNamesTheFileInTheCaption)
{
    writeFile(iniPath, "[Settings]\n"
                       "BlockNameFilter=TSMB*\n"
                       "StringPrefix=$\n"
                       "TagFilter=BEN1,BEN2\n"
                       "PageBlock=TSMB000\n"
                       "PageTag=BLAD\n"
                       "MinLengthExport=6 tecken\n"
                       "NewColor=30\n");
    open();
    EXPECT_EQ(textBox(u"txtBlockNameFilter"_s)->text(), u"TSMB*"_s);
    EXPECT_EQ(textBox(u"txtStringPrefix"_s)->text(), u"$"_s);
    EXPECT_EQ(textBox(u"txtTagFilter"_s)->text(), u"BEN1,BEN2"_s);
    EXPECT_EQ(textBox(u"txtFormName"_s)->text(), u"TSMB000"_s);
    EXPECT_EQ(textBox(u"txtPageTag"_s)->text(), u"BLAD"_s);
    // The field holds text, not a number, so "6 tecken" has to come through whole.
    EXPECT_EQ(textBox(u"txtMinLengthExport"_s)->text(), u"6 tecken"_s);
    EXPECT_EQ(dialog->windowTitle(), u"Alternativ - "_s + iniPath);
}

// One switch: what its box shows for a stored value, and what saving the
// untouched dialog writes back.
struct SwitchCase {
    const char* key;
    const char* box;
    const char* stored; // nullptr: the key is missing
    bool ticked;
    // Saving reduces what was stored to the state of the box: a 7 or a 5 comes back as "1".
    const char* saved;
};

// GoogleTest finds this through the argument's type, so it has to stay in the struct's namespace.
// The test for nullptr matters, as a null char pointer must not be streamed.
void PrintTo(const SwitchCase& c, std::ostream* out)
{
    *out << c.key << "=" << (c.stored ? c.stored : "<missing>");
}

class OptionsSwitchTest : public OptionsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(OptionsSwitchTest, BoxShowsTheStoredNumberAndSavingWritesTheBoxState)
{
    const SwitchCase& c = GetParam();
    QByteArray content = "[Settings]\n";
    // A row with nullptr leaves the line out, while "" writes the key with nothing after the
    // equals sign; the two are separate cases.
    if (c.stored)
        content += QByteArray(c.key) + '=' + c.stored + '\n';
    writeFile(iniPath, content);

    open();
    EXPECT_EQ(checkBox(QString::fromUtf8(c.box))->isChecked(), c.ticked);
    QTest::mouseClick(button(u"cmdSave"_s), Qt::LeftButton);
    EXPECT_EQ(setting(QString::fromUtf8(c.key)), QString::fromUtf8(c.saved));
}

// Texts and Exact are ticked by 1 alone, also when written "01"; a 2 leaves them clear.
// IgnoreNumeric and BracketExport take other positive numbers too, such as 5 and 32767, but not
// 40000, which is beyond a signed 16-bit number. SingleTranslation runs the other way: 0 or a
// missing key ticks it, 7 clears it and is saved as "1".
INSTANTIATE_TEST_SUITE_P(
    Switches, OptionsSwitchTest,
    ::testing::Values(
        // The inverted box: ticked means every word is tried, stored as "0".
        SwitchCase{"SingleTranslation", "chkSingleTranslation", nullptr, true, "0"},
        SwitchCase{"SingleTranslation", "chkSingleTranslation", "0", true, "0"},
        SwitchCase{"SingleTranslation", "chkSingleTranslation", "1", false, "1"},
        SwitchCase{"SingleTranslation", "chkSingleTranslation", "7", false, "1"},
        SwitchCase{"Texts", "chkTexts", "1", true, "1"},
        SwitchCase{"Texts", "chkTexts", "", false, "0"},
        SwitchCase{"Texts", "chkTexts", "01", true, "1"},
        SwitchCase{"Exact", "chkExact", "1", true, "1"},
        SwitchCase{"Exact", "chkExact", "0", false, "0"},
        SwitchCase{"IgnoreNumeric", "chkIgnoreNumeric", "1", true, "1"},
        SwitchCase{"IgnoreNumeric", "chkIgnoreNumeric", "5", true, "1"},
        SwitchCase{"IgnoreNumeric", "chkIgnoreNumeric", nullptr, false, "0"},
        SwitchCase{"BracketExport", "chkBracketExport", "32767", true, "1"},
        SwitchCase{"BracketExport", "chkBracketExport", "0", false, "0"},
        // Values a box cannot show: unticked, and saved as the clear box.
        SwitchCase{"Texts", "chkTexts", "2", false, "0"},
        SwitchCase{"Exact", "chkExact", "2", false, "0"},
        SwitchCase{"Exact", "chkExact", "3", false, "0"},
        SwitchCase{"SingleTranslation", "chkSingleTranslation", "ja", false, "1"},
        SwitchCase{"IgnoreNumeric", "chkIgnoreNumeric", "-1", false, "0"},
        SwitchCase{"BracketExport", "chkBracketExport", "40000", false, "0"},
        SwitchCase{"BracketExport", "chkBracketExport", "1.5", false, "0"}));

TEST_F(OptionsTest, ATickChangedByTheUserIsSaved)
{
    // Each value is the opposite of the one expected after a click. SingleTranslation=1 opens
    // clear, so the click ticks it and "0" is saved.
    writeFile(iniPath, "[Settings]\nSingleTranslation=1\nTexts=0\nExact=1\n");
    open();
    QTest::mouseClick(checkBox(u"chkSingleTranslation"_s), Qt::LeftButton);
    QTest::mouseClick(checkBox(u"chkTexts"_s), Qt::LeftButton);
    QTest::mouseClick(checkBox(u"chkExact"_s), Qt::LeftButton);
    QTest::mouseClick(button(u"cmdSave"_s), Qt::LeftButton);
    EXPECT_EQ(setting(u"SingleTranslation"_s), u"0"_s);
    EXPECT_EQ(setting(u"Texts"_s), u"1"_s);
    EXPECT_EQ(setting(u"Exact"_s), u"0"_s);
}

// A stored colour number: shown, or cleared in the file as the dialog opens.
struct ColorCase {
    const char* stored; // nullptr: the key is missing
    const char* shown;  // "": no colour
    // What opening leaves in shared().NewColorIndex; 0 stands for no colour.
    int index;
};

void PrintTo(const ColorCase& c, std::ostream* out)
{
    *out << "NewColor=" << (c.stored ? c.stored : "<missing>");
}

class OptionsNewColorTest : public OptionsTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(OptionsNewColorTest, LoadingShowsAValidNumberAndClearsAnyOtherAtOnce)
{
    const ColorCase& c = GetParam();
    // The section and the key around NewColor are there to show that clearing or saving the colour
    // leaves other content alone.
    QByteArray content = "[Other]\nKeep=yes\n[Settings]\nTexts=1\n";
    if (c.stored)
        content += QByteArray("NewColor=") + c.stored + '\n';
    writeFile(iniPath, content);
    // A leftover colour, so that the comparison for valid numbers passes only if opening has set
    // the value anew.
    shared().NewColorRGB = 0x123456;

    open();
    EXPECT_EQ(label(u"lblNewColor"_s)->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(shared().NewColorIndex, c.index);
    const QColor face = button(u"cmdColor"_s)->palette().color(QPalette::Button);
    if (c.index == 0) {
        EXPECT_EQ(face, QApplication::palette().color(QPalette::Button));
        // Cleared in the file even though the user then leaves without saving.
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        // Looks at the raw bytes, which show that the key stands on a line of its own with nothing
        // after the equals sign.
        EXPECT_TRUE(test::readFile(iniPath).contains("\nNewColor=\n"))
            << test::readFile(iniPath).data();
    } else {
        EXPECT_EQ(shared().NewColorRGB, AcadColorToRGB(qint16(c.index)));
        EXPECT_EQ(face, screenColor(AcadColorToRGB(qint16(c.index))));
        QTest::mouseClick(button(u"cmdSave"_s), Qt::LeftButton);
        // The number is saved as shown, not as it was stored: "007" comes back as "7".
        EXPECT_EQ(setting(u"NewColor"_s), QString::fromUtf8(c.shown));
    }
    EXPECT_EQ(GetIniString(u"Other"_s, u"Keep"_s, iniPath), u"yes"_s);
}

// Valid numbers run from 1 to 255, with 0 and 256 as the nearest ones outside. "rot" is no number
// at all, and 99999 does not fit in 16 bits either.
INSTANTIATE_TEST_SUITE_P(Colours, OptionsNewColorTest,
                         ::testing::Values(ColorCase{"255", "255", 255}, ColorCase{"007", "7", 7},
                                           ColorCase{"1", "1", 1}, ColorCase{nullptr, "", 0},
                                           ColorCase{"", "", 0}, ColorCase{"0", "", 0},
                                           ColorCase{"300", "", 0}, ColorCase{"256", "", 0},
                                           ColorCase{"rot", "", 0}, ColorCase{"99999", "", 0}));

TEST_F(OptionsTest, OpeningOnAMissingFileCreatesItWithAnEmptyColourOnly)
{
    open();
    QTest::mouseClick(button(u"cmdCancel"_s), Qt::LeftButton);
    // Cancel saves no settings, so the one key in the file comes from open().
    EXPECT_EQ(test::readFile(iniPath), QByteArray("[Settings]\nNewColor=\n"));
}

TEST_F(OptionsTest, SavingWritesAllTwelveKeysInOrderAsTypedAndKeepsTheRest)
{
    writeFile(iniPath, "; notes\n[Settings]\nTagFilter=OLD\nCustom=1\n[Other]\nKeep=yes\n");
    open();
    QTest::keyClicks(textBox(u"txtBlockNameFilter"_s), u"TSMB*"_s);
    QTest::keyClicks(textBox(u"txtMinLengthExport"_s), u"sex"_s); // no validation
    QTest::mouseClick(button(u"cmdSave"_s), Qt::LeftButton);

    // Keys already in the file keep their place, so TagFilter stays above Custom. NewColor comes
    // next because open() added it before the save. The other ten are then added in saving order
    // at the end of [Settings], ahead of [Other].
    EXPECT_EQ(test::readFile(iniPath), QByteArray("; notes\n[Settings]\nTagFilter=OLD\nCustom=1\n"
                                                  "NewColor=\nBlockNameFilter=TSMB*\n"
                                                  "StringPrefix=\nPageBlock=\nPageTag=\n"
                                                  "MinLengthExport=sex\nSingleTranslation=0\n"
                                                  "Texts=0\nExact=0\nIgnoreNumeric=0\n"
                                                  "BracketExport=0\n[Other]\nKeep=yes\n"));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(OptionsTest, ANewFileGetsItsKeysInTheDocumentedOrder)
{
    open(); // writes an empty NewColor at once
    // Without this the file would begin with the NewColor written by open(), and the key would
    // keep that place. With the file gone, the save sets the order alone and NewColor comes
    // seventh.
    QFile::remove(iniPath);
    QTest::mouseClick(button(u"cmdSave"_s), Qt::LeftButton);
    EXPECT_EQ(test::readFile(iniPath),
              QByteArray("[Settings]\nBlockNameFilter=\nStringPrefix=\nTagFilter=\nPageBlock=\n"
                         "PageTag=\nMinLengthExport=\nNewColor=\nSingleTranslation=0\nTexts=0\n"
                         "Exact=0\nIgnoreNumeric=0\nBracketExport=0\n"));
}

TEST_F(OptionsTest, CancelEscapeAndTheCloseBoxDiscardTheChangesAndSaveThePlacement)
{
    // NewColor=3 is valid, so opening leaves the file untouched and it can be compared byte for
    // byte afterwards.
    writeFile(iniPath, "[Settings]\nNewColor=3\nTagFilter=A\n");
    const QByteArray before = test::readFile(iniPath);
    enum class Way { Cancel, Escape, CloseBox };
    for (Way way : {Way::Cancel, Way::Escape, Way::CloseBox}) {
        // Removes the Top stored in the round before, which would otherwise satisfy the check even
        // if this way out saved nothing.
        DeleteAppSetting(u"Top"_s, u"Options"_s);
        open();
        dialog->show();
        dialog->move(45, 30);
        QTest::keyClicks(textBox(u"txtTagFilter"_s), u"B"_s);
        if (way == Way::Cancel)
            QTest::mouseClick(button(u"cmdCancel"_s), Qt::LeftButton);
        else if (way == Way::Escape)
            QTest::keyClick(textBox(u"txtTagFilter"_s), Qt::Key_Escape);
        else
            dialog->close();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(test::readFile(iniPath), before);
        // Placement is stored in twips, 15 to the pixel: 30 down gives 450 and 45 across gives
        // 675.
        EXPECT_EQ(GetAppSetting(u"Top"_s, QString(), u"Options"_s), u"450"_s);
        EXPECT_EQ(GetAppSetting(u"Left"_s, QString(), u"Options"_s), u"675"_s);
    }
}

TEST_F(OptionsTest, PlacementIsRestoredFromSectionOptions)
{
    SaveAppSetting(u"Top"_s, u"1500"_s, u"Options"_s);
    SaveAppSetting(u"Left"_s, u"-300"_s, u"Options"_s);
    open();
    // Top is 1500 / 15 = 100. Left would be -20, outside the screen, and is brought back to 0.
    EXPECT_EQ(dialog->pos(), QPoint(0, 100));
    EXPECT_EQ(dialog->size(), QSize(twipsToPixels(9495), twipsToPixels(6375)));
}

TEST_F(OptionsTest, EnterInAFieldDoesNothing)
{
    open();
    dialog->show();
    // QDialog hands Return on to its default button, and push buttons in a dialog can take that
    // part by themselves, so an unhandled Return here could press one of them.
    QTest::keyClick(textBox(u"txtTagFilter"_s), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(desktop.boxes.isEmpty());
}

} // namespace
