/*
 * Drives the Save as button, and saves that fail, against a fake desktop that records each file
 * dialog and message box. A test queues the name to be chosen in desktop.dialogAnswers before it
 * clicks. An accepted name makes the new file current in shared().IniFilePath, in the stored
 * setting IniFile and in pane 998, and closes the dialog; an ignored name or a failed write leaves
 * all of these as they were.
 */
#include "engine/settings/AppSettings.h"

#include "OptionsFixture.h"

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

using test::OptionsTest;

TEST_F(OptionsTest, SaveAsAsksForANewFileWithTheDialogAsTheProgramSetsItUp)
{
    open();
    QTest::mouseClick(button(u"cmdSaveAs"_s), Qt::LeftButton);
    ASSERT_EQ(desktop.dialogs.size(), 1);
    const desktop::FileDialogRequest& request = desktop.dialogs.front();
    EXPECT_EQ(request.mode, desktop::FileDialogRequest::Mode::Save);
    EXPECT_EQ(request.title, u"Ange filnamn för ny inställningsfil..."_s);
    EXPECT_EQ(request.filter, u"(*.ini)|*.ini"_s);
    // The folder field carries the full path of the current settings file, file name included,
    // while the field for the name stays empty.
    EXPECT_EQ(request.initialFolder, iniPath);
    EXPECT_TRUE(request.fileName.isEmpty());
    EXPECT_EQ(request.flags, 563202u);
    EXPECT_TRUE(request.confirmOverwrite);
    EXPECT_TRUE(request.pathMustExist);
    EXPECT_EQ(request.owner, dialog.get());
}

// Names the save dialog may return that leave everything as it was: the
// settings dialog stays open and nothing is written or stored.
class OptionsSaveAsIgnoredTest : public OptionsTest,
                                 public ::testing::WithParamInterface<const char*> {};

TEST_P(OptionsSaveAsIgnoredTest, KeepsTheDialogOpenAndWritesNothing)
{
    open();
    dialog->show();
    // Read after open(), because opening may itself write an empty NewColor to the file.
    const QByteArray before = test::readFile(iniPath);
    // The empty parameter gives an empty answer, with no folder in front; any other becomes a full
    // path in the test folder.
    const QString answer = *GetParam() ? folder + u'/' + QString::fromUtf8(GetParam()) : QString();
    desktop.dialogAnswers.push_back(answer);
    QTest::mouseClick(button(u"cmdSaveAs"_s), Qt::LeftButton);

    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(shared().IniFilePath, iniPath);
    EXPECT_EQ(test::readFile(iniPath), before);
    if (!answer.isEmpty()) {
        EXPECT_FALSE(QFile::exists(answer));
    }
    EXPECT_EQ(GetAppSetting(u"IniFile"_s, u"<none>"_s), u"<none>"_s);
    EXPECT_TRUE(panes.texts.isEmpty());
}

// The name has to end in ".ini": "ny.ini.txt" has it only in the middle, and "nyini" lacks the
// dot.
INSTANTIATE_TEST_SUITE_P(Names, OptionsSaveAsIgnoredTest,
                         ::testing::Values("", "ny.txt", "ny.ini.txt", "ny", "nyini"));

class OptionsSaveAsAcceptedTest : public OptionsTest,
                                  public ::testing::WithParamInterface<const char*> {};

TEST_P(OptionsSaveAsAcceptedTest, TheNewFileBecomesCurrentAndGetsTheSettings)
{
    writeFile(iniPath, "[Settings]\nTagFilter=OLD\n");
    open();
    dialog->show();
    // The typing continues after the loaded text, so OLD becomes OLD+NY. This unsaved edit has to
    // reach the new file only.
    QTest::keyClicks(textBox(u"txtTagFilter"_s), u"+NY"_s);
    const QString chosen = folder + u'/' + QString::fromUtf8(GetParam());
    desktop.dialogAnswers.push_back(chosen);
    QTest::mouseClick(button(u"cmdSaveAs"_s), Qt::LeftButton);

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(shared().IniFilePath, chosen);
    EXPECT_EQ(GetAppSetting(u"IniFile"_s, QString()), chosen);
    EXPECT_EQ(panes.texts.value(998), chosen);
    EXPECT_EQ(setting(u"TagFilter"_s, chosen), u"OLD+NY"_s);
    // The key is in neither file: missing counts as 0, which ticks this inverted box, and a ticked
    // box is saved as "0".
    EXPECT_EQ(setting(u"SingleTranslation"_s, chosen), u"0"_s);
    // The old file keeps what it held.
    EXPECT_EQ(setting(u"TagFilter"_s), u"OLD"_s);
}

// Letter case does not matter, nor do further dots before the ending.
INSTANTIATE_TEST_SUITE_P(Names, OptionsSaveAsAcceptedTest,
                         ::testing::Values("ny.ini", "NY.INI", "Ny.Ini", "a.b.ini"));

TEST_F(OptionsTest, SaveAsIntoAnExistingFileKeepsItsOtherSectionsAndKeys)
{
    const QString other = folder + u"/annan.ini"_s;
    writeFile(other, "[Layout]\nWidth=5\n[Settings]\nOwn=kvar\nTexts=0\n[Tail]\nX=1\n");
    // The dialog's values come from this file, not from the one chosen, so Texts=1 has to replace
    // the Texts=0 there.
    writeFile(iniPath, "[Settings]\nTexts=1\n");
    open();
    desktop.dialogAnswers.push_back(other);
    QTest::mouseClick(button(u"cmdSaveAs"_s), Qt::LeftButton);

    EXPECT_EQ(GetIniString(u"Layout"_s, u"Width"_s, other), u"5"_s);
    EXPECT_EQ(GetIniString(u"Tail"_s, u"X"_s, other), u"1"_s);
    EXPECT_EQ(setting(u"Own"_s, other), u"kvar"_s);
    EXPECT_EQ(setting(u"Texts"_s, other), u"1"_s);
    EXPECT_EQ(setting(u"BracketExport"_s, other), u"0"_s);
}

// The settings dialog's one message: a save that does not reach the file
// (here a folder that does not exist) is said, and nothing changes.
TEST_F(OptionsTest, AFailedSaveIsReportedAndKeepsTheDialogOpen)
{
    // The folder is not created, so the file cannot be written. Opening already tries to store an
    // empty NewColor there; that failure stays silent, which is why exactly one box is expected
    // after the click.
    shared().IniFilePath = folder + u"/saknas/Vendrak.ini"_s;
    open();
    dialog->show();
    QTest::keyClicks(textBox(u"txtTagFilter"_s), u"NY"_s);
    QTest::mouseClick(button(u"cmdSave"_s), Qt::LeftButton);

    ASSERT_EQ(desktop.boxes.size(), 1);
    EXPECT_EQ(desktop.boxes.front().text,
              u"Inställningarna kunde inte sparas i "_s + shared().IniFilePath + u'.');
    EXPECT_EQ(desktop.boxes.front().icon, desktop::Icon::Critical);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(textBox(u"txtTagFilter"_s)->text(), u"NY"_s);
}

TEST_F(OptionsTest, AFailedSaveAsKeepsTheCurrentSettingsFile)
{
    open();
    dialog->show();
    const QString chosen = folder + u"/saknas/ny.ini"_s;
    desktop.dialogAnswers.push_back(chosen);
    QTest::mouseClick(button(u"cmdSaveAs"_s), Qt::LeftButton);

    ASSERT_EQ(desktop.boxes.size(), 1);
    EXPECT_EQ(desktop.boxes.front().text,
              u"Inställningarna kunde inte sparas i "_s + chosen + u'.');
    EXPECT_TRUE(dialog->isVisible());
    // The path may change only once the write has succeeded; changed earlier, it would name a file
    // that does not exist.
    EXPECT_EQ(shared().IniFilePath, iniPath);
    EXPECT_EQ(GetAppSetting(u"IniFile"_s, u"<none>"_s), u"<none>"_s);
    EXPECT_TRUE(panes.texts.isEmpty());
}

} // namespace
