// The save dialog as a new word list asks for its name: the real Qt dialog,
// driven through its widgets, keeps to what the caller asked (ask before
// replacing, the folder must exist, a read-only file is refused) and speaks
// Swedish, its questions included.
#include "platform/desktop/widgets/CheckedFileDialog.h"
#include "platform/desktop/widgets/WidgetsDesktop.h"

#include "TestEnvironment.h"
#include "WhenOpen.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>

using namespace kalvento::desktop;
using namespace Qt::StringLiterals;
using kalvento::test::whenOpen;

namespace {

// fileDialog blocks until the dialog closes, so each test first hands whenOpen the code that will
// work the dialog and then makes the call. That code has to end with the dialog closed, or the
// call would not return.
class SaveDialogTest : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so folder already has its value although
    // it is declared further down.
    SaveDialogTest()
    {
        request.mode = FileDialogRequest::Mode::Save;
        request.title = u"Ange filnamn för ny ordlista..."_s;
        request.filter = u"(*.xls)|*.xls"_s;
        request.initialFolder = folder;
        request.confirmOverwrite = true;
        request.pathMustExist = true;
        request.refuseReadOnly = true;
    }

    // Creates an empty file in the dialog's folder and returns its path. The permissions are set
    // after closing, since a file without write permission could not be opened for writing.
    QString file(const QString& name,
                 QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
    {
        const QString path = folder + u'/' + name;
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.close();
        out.setPermissions(permissions);
        return path;
    }

    // The object names are those that Qt gives the widgets of its own dialog; a native dialog has
    // no such children. click() runs the whole reaction to the button, any message box included,
    // before it returns.
    static void typeAndPressSave(QFileDialog& dialog, const QString& name)
    {
        dialog.findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(name);
        dialog.findChild<QDialogButtonBox*>(u"buttonBox"_s)
            ->button(QDialogButtonBox::Save)
            ->click();
    }

    // Types `name` and presses Save; `box` answers the message box that this
    // brings up. Returns whether the dialog is still open afterwards.
    static bool typeAndSave(QFileDialog& dialog, const QString& name,
                            std::function<void(QMessageBox&)> box)
    {
        // Must come before the press: the click does not return until the message box has been
        // answered, so nothing after it could answer the box.
        whenOpen<QMessageBox>(std::move(box));
        typeAndPressSave(dialog, name);
        // An accepted dialog hides itself, while a refused name leaves it visible.
        return dialog.isVisible();
    }

    QString folder = kalvento::test::makeTempFolder(u"save"_s);
    WidgetsDesktop desktop;
    FileDialogRequest request;
};

TEST_F(SaveDialogTest, AFolderThatDoesNotExistIsRefused)
{
    whenOpen<QFileDialog>([this](QFileDialog& dialog) {
        // The typed name is relative to the dialog's folder, so the missing part is the subfolder
        // "saknas", and the message must name that folder and not the file.
        const bool open = typeAndSave(dialog, u"saknas/Ny.xls"_s, [this](QMessageBox& box) {
            EXPECT_EQ(box.windowTitle(), request.title);
            EXPECT_EQ(box.icon(), QMessageBox::Warning);
            EXPECT_EQ(box.text(), QDir::toNativeSeparators(folder + u"/saknas"_s) +
                                      u"\nMappen hittades inte.\nKontrollera att rätt mappnamn "
                                      u"angavs."_s);
            EXPECT_EQ(box.button(QMessageBox::Ok)->text(), u"OK"_s);
            box.button(QMessageBox::Ok)->click();
        });
        EXPECT_TRUE(open) << "the dialog stays open";
        // The refusal leaves the dialog running, so it has to be cancelled here for fileDialog to
        // return, which it then does with an empty path.
        dialog.reject();
    });
    EXPECT_TRUE(desktop.fileDialog(request).isEmpty());
    // The refused name must not have created the folder on the way.
    EXPECT_FALSE(QFile::exists(folder + u"/saknas"_s));
}

// Read-only as the file says, whoever runs the program: nobody may write it.
TEST_F(SaveDialogTest, AReadOnlyFileIsRefused)
{
    // Neither permission given here allows writing, not even for the owner.
    const QString readOnly = file(u"Skrivskyddad.xls"_s, QFile::ReadOwner | QFile::ReadGroup);
    // Checks the precondition: if the file counted as writable, the dialog would ask about
    // replacing it instead of refusing it.
    ASSERT_TRUE(isReadOnlyFile(readOnly));
    whenOpen<QFileDialog>([](QFileDialog& dialog) {
        const bool open = typeAndSave(dialog, u"Skrivskyddad.xls"_s, [](QMessageBox& box) {
            EXPECT_EQ(box.text(), u"Skrivskyddad.xls\nFilen är skrivskyddad.\nVälj ett annat "
                                  u"filnamn."_s);
            box.button(QMessageBox::Ok)->click();
        });
        EXPECT_TRUE(open) << "the dialog stays open";
        dialog.reject();
    });
    EXPECT_TRUE(desktop.fileDialog(request).isEmpty());
}

// An existing file is replaced only when the user says yes to the question.
TEST_F(SaveDialogTest, AnExistingFileIsReplacedOnlyAfterAsking)
{
    const QString existing = file(u"Finns.xls"_s);
    ASSERT_FALSE(isReadOnlyFile(existing));
    whenOpen<QFileDialog>([](QFileDialog& dialog) {
        // Builds a handler that checks the question and then gives the chosen answer, so both
        // rounds below check the same wording.
        const auto question = [](QMessageBox::StandardButton answer) {
            return [answer](QMessageBox& box) {
                EXPECT_EQ(box.text(), u"Finns.xls finns redan.\nVill du ersätta den?"_s);
                EXPECT_EQ(box.button(QMessageBox::Yes)->text(), u"&Ja"_s);
                EXPECT_EQ(box.button(QMessageBox::No)->text(), u"&Nej"_s);
                box.button(answer)->click();
            };
        };
        // No returns to the same open dialog, and pressing Save again must ask anew: the first
        // answer is not remembered. Yes then closes the dialog.
        EXPECT_TRUE(typeAndSave(dialog, u"Finns.xls"_s, question(QMessageBox::No)));
        EXPECT_FALSE(typeAndSave(dialog, u"Finns.xls"_s, question(QMessageBox::Yes)));
    });
    // Canonical paths resolve symbolic links, so the comparison holds even when the temporary
    // folder is reached through one.
    EXPECT_EQ(QFileInfo(desktop.fileDialog(request)).canonicalFilePath(),
              QFileInfo(existing).canonicalFilePath());
}

TEST_F(SaveDialogTest, ANewNameInAnExistingFolderIsTakenAtOnce)
{
    whenOpen<QFileDialog>([](QFileDialog& dialog) {
        // Presses Save without a handler for a message box, since none may appear.
        typeAndPressSave(dialog, u"Ny.xls"_s);
        EXPECT_FALSE(dialog.isVisible()) << "no question, no refusal";
    });
    // Only the name is compared: the dialog does not create the file, and the canonical path of a
    // file that does not exist is empty.
    EXPECT_EQ(QFileInfo(desktop.fileDialog(request)).fileName(), u"Ny.xls"_s);
}

// Qt's own labels, buttons and tool tips are Swedish, like the rest of the
// program, and the dialog is Qt's own on every desktop.
TEST_F(SaveDialogTest, TheDialogSpeaksSwedish)
{
    whenOpen<QFileDialog>([](QFileDialog& dialog) {
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        // Finds a label by Qt's object name for it, which does not change with the language as its
        // text does.
        const auto label = [&dialog](const char* name) {
            return dialog.findChild<QLabel*>(QLatin1String(name))->text();
        };
        EXPECT_EQ(label("lookInLabel"), u"Leta i:"_s);
        // The ampersand marks the shortcut letter and is part of the text that Qt returns, so it
        // belongs in the comparison.
        EXPECT_EQ(label("fileNameLabel"), u"Fil&namn:"_s);
        EXPECT_EQ(label("fileTypeLabel"), u"Filformat:"_s);
        const auto* buttons = dialog.findChild<QDialogButtonBox*>(u"buttonBox"_s);
        EXPECT_EQ(buttons->button(QDialogButtonBox::Save)->text(), u"&Spara"_s);
        EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), u"Avbryt"_s);
        const auto tip = [&dialog](const char* name) {
            return dialog.findChild<QToolButton*>(QLatin1String(name))->toolTip();
        };
        EXPECT_EQ(tip("backButton"), u"Bakåt"_s);
        EXPECT_EQ(tip("toParentButton"), u"Överordnad mapp"_s);
        EXPECT_EQ(tip("newFolderButton"), u"Skapa ny mapp"_s);
        // In Qt's file model column 0 holds the name and column 3 the time of the last change.
        const QHeaderView* header = dialog.findChild<QTreeView*>(u"treeView"_s)->header();
        EXPECT_EQ(header->model()->headerData(0, Qt::Horizontal).toString(), u"Namn"_s);
        EXPECT_EQ(header->model()->headerData(3, Qt::Horizontal).toString(), u"Ändrad"_s);
        dialog.reject();
    });
    desktop.fileDialog(request);
}

struct ButtonsCase {
    Buttons buttons;
    QStringList texts; // in the order of the program's buttons
};

class SwedishButtonsTest : public ::testing::TestWithParam<ButtonsCase> {};

TEST_P(SwedishButtonsTest, MessageBoxButtonsAreSwedish)
{
    WidgetsDesktop desktop;
    MessageBoxRequest request;
    request.text = u"Fråga"_s;
    request.buttons = GetParam().buttons;
    // The handler needs no captures, as GetParam is static and gives the current case here too.
    whenOpen<QMessageBox>([](QMessageBox& box) {
        QStringList texts;
        // Asks for the buttons in a fixed order, because Qt lays them out differently from desktop
        // to desktop. A button that the box lacks gives null and is skipped, so a missing or extra
        // button changes the list.
        for (const QMessageBox::StandardButton button :
             {QMessageBox::Ok, QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore,
              QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            if (box.button(button))
                texts << box.button(button)->text();
        EXPECT_EQ(texts, GetParam().texts);
        // Closes the box without clicking, which works for any set of buttons; the answer plays no
        // part in this test.
        box.done(QDialog::Rejected);
    });
    desktop.messageBox(request);
}

// Abort and Cancel share the word "Avbryt", so it comes first for AbortRetryIgnore and last where
// it stands for Cancel.
INSTANTIATE_TEST_SUITE_P(
    Buttons, SwedishButtonsTest,
    ::testing::Values(ButtonsCase{Buttons::Ok, {u"OK"_s}},
                      ButtonsCase{Buttons::OkCancel, {u"OK"_s, u"Avbryt"_s}},
                      ButtonsCase{Buttons::YesNoCancel, {u"&Ja"_s, u"&Nej"_s, u"Avbryt"_s}},
                      ButtonsCase{Buttons::YesNo, {u"&Ja"_s, u"&Nej"_s}},
                      ButtonsCase{Buttons::AbortRetryIgnore,
                                  {u"Avbryt"_s, u"Försök igen"_s, u"Ignorera"_s}},
                      ButtonsCase{Buttons::RetryCancel, {u"Försök igen"_s, u"Avbryt"_s}}));

} // namespace
