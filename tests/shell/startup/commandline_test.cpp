// The option /StartDir: on this platform: option names in any case, options
// begin with a "/" at the start or after a blank (folder paths are made of
// "/"), the folder is tested as typed, and stored in lower case as
// LastFolder and as typed as the window's start folder.
#include "PrintQString.h"
#include "ScratchStore.h"
#include "TestEnvironment.h"
#include "fakes/FakeDesktop.h"

#include "engine/settings/AppSettings.h"
#include "shell/startup/CommandLine.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

struct Case {
    QString commandLine;
    QString lastFolder; // empty: nothing written
    bool syntaxMessage;
};

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = test::makeTempFolder(u"Kommandorad"_s);
        for (const QString& folder : {u"Ritningar/Projekt 1"_s, u"A"_s, u"B"_s, u"Mapp /med"_s})
            QDir(base).mkpath(folder);
    }

    QString base;
};

TEST_F(CommandLineTest, TheStartFolderOption)
{
    const QString b = base;
    const QList<Case> cases{
        {QString(), {}, false},
        {u"   "_s, {}, false},
        {u"/StartDir:\""_s + b + u"/Ritningar/Projekt 1\""_s, b + u"/Ritningar/Projekt 1"_s, false},
        {u"  /STARTDIR:"_s + b + u"/Ritningar  "_s, b + u"/Ritningar"_s, false},
        {u"/startdir:"_s + b + u"/A /startdir:"_s + b + u"/B"_s, b + u"/B"_s, false},
        {u"ritning.dwg /startdir:"_s + b + u"/A"_s, b + u"/A"_s, false},
        {u"-startdir:"_s + b + u"/A"_s, {}, true},
        {u"startdir:"_s + b + u"/A"_s, {}, true},
        {u"ritning.dwg"_s, {}, true},
        {u"/startdir:"_s, {}, false},
        {u"/startdir:"_s + b + u"/Saknas"_s, {}, false},
        {u"/startdir:"_s + b + u"/ritningar"_s, {}, false},
        {u"/startdir:\""_s + b + u"/Mapp /med\""_s, b + u"/Mapp /med"_s, false},
        {u"/startdir:"_s + b + u"/Ritningar/Projekt 1"_s, b + u"/Ritningar/Projekt 1"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine.toStdString());
        test::ScratchStore store;
        test::FakeDesktop desktop;
        HandleCommandLine(c.commandLine, u"VendrakAC"_s);
        EXPECT_EQ(GetAppSetting(u"LastFolder"_s, QString()), c.lastFolder.toLower());
        EXPECT_EQ(GetAppSetting(u"LastPath"_s, QString(), u"Main"_s), c.lastFolder);
        ASSERT_EQ(desktop.boxes.size(), c.syntaxMessage ? 1 : 0);
        if (c.syntaxMessage) {
            const desktop::MessageBoxRequest& box = desktop.boxes[0];
            EXPECT_EQ(box.text, u"SYNTAX:\rVendrakAC /StartDir:\"Sökväg\""_s);
            EXPECT_EQ(box.buttons, desktop::Buttons::Ok);
            EXPECT_EQ(box.icon, desktop::Icon::Information);
            EXPECT_EQ(box.title, u"Fel i anrop"_s);
        }
    }
}

// A folder given relative to the working folder opens as that folder later,
// wherever the program is started from.
TEST_F(CommandLineTest, ARelativeFolderIsStoredWhole)
{
    test::ScratchStore store;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(base);
    HandleCommandLine(u"/StartDir:Ritningar"_s, u"VendrakAC"_s);
    QDir::setCurrent(previous);
    EXPECT_EQ(GetAppSetting(u"LastFolder"_s, QString()), u"ritningar"_s);
    EXPECT_EQ(GetAppSetting(u"LastPath"_s, QString(), u"Main"_s), base + u"/Ritningar"_s);
}

TEST(CommandLineSplit, OnlyASlashThatBeginsAnOptionSplits)
{
    EXPECT_EQ(splitCommandLineOptions(u"/a:/x/y /b:\"/c /d\" e/f"_s),
              (QStringList{QString(), u"a:/x/y "_s, u"b:\"/c /d\" e/f"_s}));
    EXPECT_EQ(splitCommandLineOptions(u"ritning.dwg"_s), QStringList{u"ritning.dwg"_s});
    EXPECT_EQ(commandLineText({u"/StartDir:/home/a b"_s, u"x"_s}), u"/StartDir:/home/a b x"_s);
}

} // namespace
