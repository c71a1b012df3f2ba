// The real desktop's boxes and dialogs, answered by the test through their
// widgets while they are open (nothing waits for a person).
#include "platform/desktop/widgets/WidgetsDesktop.h"

#include "TestEnvironment.h"
#include "WhenOpen.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace kalvento::desktop;
using namespace Qt::StringLiterals;
using kalvento::test::whenOpen;

namespace {

TEST(WidgetsDesktopTest, AMessageBoxShowsTheRequestAndReturnsTheClickedButton)
{
    // The request below leaves its title empty, so the box must show this name instead.
    QGuiApplication::setApplicationDisplayName(u"Kalvento för BricsCAD"_s);
    WidgetsDesktop desktop;
    MessageBoxRequest request;
    // The angle brackets look like a tag: shown as rich text, the file name could vanish from the
    // question. That is why the handler checks for the plain text format.
    request.text = u"Vill du spara <ritning.dwg>?"_s;
    request.buttons = Buttons::YesNoCancel;
    request.icon = Icon::Question;

    whenOpen<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), u"Kalvento för BricsCAD"_s);
        EXPECT_EQ(box.text(), u"Vill du spara <ritning.dwg>?"_s);
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        EXPECT_EQ(box.icon(), QMessageBox::Question);
        EXPECT_EQ(box.standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // The request asks for no default button, and the first of the set, Yes, gets that role.
        // The handler then clicks No, so an answer taken from the default would be noticed.
        EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Yes));
        box.button(QMessageBox::No)->click();
    });
    EXPECT_EQ(desktop.messageBox(request), Answer::No);
}

// The request sets no buttons, and the box must still offer OK. Its own title takes the place of
// the program's name.
TEST(WidgetsDesktopTest, AForegroundBoxStaysOnTop)
{
    WidgetsDesktop desktop;
    MessageBoxRequest request;
    request.text = u"Klart."_s;
    request.title = u"Översättning"_s;
    request.foreground = true;

    whenOpen<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), u"Översättning"_s);
        EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(desktop.messageBox(request), Answer::Ok);
}

TEST(WidgetsDesktopTest, ASaveDialogHonoursTheRequestAndReturnsTheChosenPath)
{
    const QString folder = kalvento::test::makeTempFolder(u"save"_s);
    WidgetsDesktop desktop;
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = u"Spara ordlista"_s;
    request.filter = u"Excel-arbetsbok (*.xls)|*.xls|Alla filer (*.*)|*.*"_s;
    request.initialFolder = folder;
    request.fileName = u"Ny.xls"_s;
    request.confirmOverwrite = true;

    whenOpen<QFileDialog>([folder](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"Spara ordlista"_s);
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        // Qt's option is the negative of the request's flag: confirmOverwrite set to true means
        // that DontConfirmOverwrite must be off.
        EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        // The patterns stand twice in the first filter because Qt cuts off the last parentheses
        // for display, which leaves the description whole in the list of types.
        EXPECT_EQ(dialog.nameFilters(),
                  (QStringList{u"Excel-arbetsbok (*.xls) (*.xls)"_s, u"Alla filer (*.*) (*)"_s}));
        // The user sees each description as the program wrote it.
        const auto* types = dialog.findChild<QComboBox*>(u"fileTypeCombo"_s);
        ASSERT_NE(types, nullptr);
        EXPECT_EQ(types->itemText(0), u"Excel-arbetsbok (*.xls)"_s);
        EXPECT_EQ(types->itemText(1), u"Alla filer (*.*)"_s);
        EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(folder).canonicalPath());
        // QFileDialog makes accept() protected, while QDialog has it public. The call is virtual,
        // so the cast changes only the access and the file dialog's own accept() still runs.
        static_cast<QDialog&>(dialog).accept(); // as the Save button does
    });
    const QString chosen = desktop.fileDialog(request);
    // Name and folder are compared separately: the chosen file does not exist yet, so it has no
    // canonical path of its own, but its folder has.
    EXPECT_EQ(QFileInfo(chosen).fileName(), u"Ny.xls"_s);
    EXPECT_EQ(QFileInfo(chosen).absoluteDir().canonicalPath(), QDir(folder).canonicalPath());
}

// The settings-file chooser starts from the current file's full path.
TEST(WidgetsDesktopTest, AnInitialFolderThatNamesAFileOpensItsFolderWithTheFileChosen)
{
    const QString folder = kalvento::test::makeTempFolder(u"open"_s);
    QFile file(folder + u"/Vendrak.ini"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    WidgetsDesktop desktop;
    FileDialogRequest request;
    request.filter = u"(*.ini)|*.ini"_s;
    // The full path of the file goes into initialFolder and fileName stays empty, so the dialog
    // has to split the path itself.
    request.initialFolder = file.fileName();
    request.pathMustExist = true;

    whenOpen<QFileDialog>([folder](QFileDialog& dialog) {
        EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(folder).canonicalPath());
        // Accepts without typing a name, so the file can be returned only if it was already chosen
        // when the dialog opened.
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_EQ(QFileInfo(desktop.fileDialog(request)).canonicalFilePath(),
              QFileInfo(file.fileName()).canonicalFilePath());
}

// The request leaves its mode alone, which must give an open dialog. An empty result is how the
// caller learns of the cancel.
TEST(WidgetsDesktopTest, ACancelledOpenDialogReturnsNothing)
{
    WidgetsDesktop desktop;
    FileDialogRequest request;
    request.pathMustExist = true;

    whenOpen<QFileDialog>([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        dialog.reject();
    });
    EXPECT_TRUE(desktop.fileDialog(request).isEmpty());
}

TEST(WidgetsDesktopTest, StartingAProgramReportsWhetherItCouldBeStarted)
{
    WidgetsDesktop desktop;
    const QString folder = kalvento::test::makeTempFolder(u"start"_s);
    // Handed to the shell after the script text, where it becomes $0, so the script touches this
    // path without having to quote it. The exit code 3 shows that the result tells of the start
    // and not of the program's success.
    const QString marker = folder + u"/ran"_s;

    // Waiting returns after the program has ended, whatever its exit code.
    EXPECT_TRUE(
        desktop.startProgram(u"/bin/sh"_s, {u"-c"_s, u"touch \"$0\"; exit 3"_s, marker}, true));
    // May be checked at once because the call was told to wait.
    EXPECT_TRUE(QFile::exists(marker));
    EXPECT_FALSE(desktop.startProgram(folder + u"/no-such-program"_s, {}, true));
    EXPECT_TRUE(desktop.startProgram(u"/bin/true"_s, {}, false));
    // A failed start must be reported even when the call does not wait for the program to end.
    EXPECT_FALSE(desktop.startProgram(folder + u"/no-such-program"_s, {}, false));
}

// desktop() returns whichever desktop is in place for the whole process, so the test uninstalls
// its own again. The casts give null for an object of another type, which tells the two states
// apart.
TEST(WidgetsDesktopTest, InstallingMakesItTheDesktop)
{
    installWidgetsDesktop();
    EXPECT_NE(dynamic_cast<WidgetsDesktop*>(&desktop()), nullptr);
    uninstallWidgetsDesktop();
    EXPECT_EQ(dynamic_cast<WidgetsDesktop*>(&desktop()), nullptr);
}

} // namespace
