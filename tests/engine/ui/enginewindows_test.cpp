/*
 * Checks the real Qt windows behind the engine's seams, called through the same functions the
 * engine uses. The fixture installs the windows before each test and removes them afterwards,
 * because the installation is shared state. The language dialog blocks its caller, so a timer set
 * beforehand works it from inside its own event loop. The progress window does not block; its
 * tests drive it through the `ProgressWindow` interface and look up the form behind it to see the
 * effect.
 */
#include "engine/seams/LanguageDialog.h"
#include "engine/seams/ProgressWindow.h"
#include "engine/ui/EngineWindows.h"
#include "engine/ui/frmProgress.h"
#include "engine/ui/frmSelectLanguage.h"
#include "forms/Twips.h"

#include "LanguageDialogDriver.h"
#include "fakes/FakeDesktop.h"
#include "fakes/FakeMainWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

class EngineWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installEngineWindows();
        // The dialog takes its parent from the main window seam, so this must be set before one is
        // opened.
        mainWindow.owner = &owner;
    }
    void TearDown() override { uninstallEngineWindows(); }

    // Runs the installed language dialog; `answer` works the dialog once it is
    // open and modal, as the user would.
    LanguageChoice runDialog(const QStringList& languageNames, const LanguageChoice& start,
                             std::function<void(frmSelectLanguage&)> answer)
    {
        // Turns null by itself when the dialog is deleted, which is how the end of this method can
        // tell that it is gone.
        QPointer<frmSelectLanguage> seen;
        // Set before the blocking call below. It fires once the dialog's event loop runs, when the
        // dialog is already the active modal widget. The captured references stay valid because
        // this method cannot return before the dialog ends.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<frmSelectLanguage*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "no modal language dialog is open";
            seen = dialog;
            EXPECT_EQ(dialog->parentWidget(), &owner);
            EXPECT_TRUE(dialog->isModal());
            answer(*dialog);
            // A failed expectation may have left it open; it must not wait for a person.
            if (dialog->isVisible())
                static_cast<QDialog*>(dialog)->done(QDialog::Rejected);
        });
        const LanguageChoice choice = runLanguageDialog(languageNames, start);
        EXPECT_TRUE(seen.isNull()) << "the dialog outlives its run";
        return choice;
    }

    // The interface does not give out its widget, so the form is searched by object name among the
    // top-level windows. Null means that it does not exist, not merely that it is hidden.
    static frmProgress* progressForm()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == u"frmProgress"_s)
                return qobject_cast<frmProgress*>(widget);
        }
        return nullptr;
    }

    test::FakeDesktop desktop;
    test::FakeMainWindow mainWindow;
    QWidget owner;
};

TEST_F(EngineWindowsTest, TheLanguageDialogOpensFilledModalOverTheMainWindowAndAnswers)
{
    const QStringList names = {u"Svenska"_s, u"*Kommentar"_s, u"English"_s, u"Deutsch"_s};
    const LanguageChoice choice = runDialog(names, {}, [](frmSelectLanguage& dialog) {
        test::LanguageDialogDriver driver(dialog);
        // "*Kommentar" begins with an asterisk and is left out, so three of the four names are
        // offered.
        EXPECT_EQ(driver.sources()->count(), 3);
        driver.tick(u"Svenska (0)"_s);
        driver.tick(u"Deutsch (3)"_s);
        QTest::mouseClick(driver.ok(), Qt::LeftButton);
    });
    // The labels count from 0 over the full list, the answer counts from 1: "Svenska (0)" gives
    // column 1 and "Deutsch (3)" gives column 4. No step above picks a target, so 3, the column of
    // English, comes from the dialog itself.
    EXPECT_EQ(choice.TargetColumn, 3);
    EXPECT_EQ(choice.SourceColumns, (QVector<qint16>{1, 4}));
}

TEST_F(EngineWindowsTest, TheLanguageDialogClosedWithoutOkLeavesNoTarget)
{
    const LanguageChoice choice = runDialog({u"Svenska"_s, u"English"_s}, {{1}, 2},
                                            [](frmSelectLanguage& dialog) { dialog.close(); });
    // The start choice had target 2; -1 in its place is how a caller recognises a dialog left
    // without OK.
    EXPECT_EQ(choice.TargetColumn, -1);
}

TEST_F(EngineWindowsTest, TheProgressWindowIsABorderlessOwnerlessToolWindow)
{
    std::unique_ptr<ProgressWindow> window = createProgressWindow();
    frmProgress* form = progressForm();
    ASSERT_NE(form, nullptr);

    EXPECT_EQ(form->parentWidget(), nullptr);
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(form->windowType(), Qt::Tool);
    EXPECT_EQ(form->windowTitle(), u"Förlopp ritningsbearbetning..."_s);

    window->show();
    EXPECT_TRUE(form->isVisible());
    // The window must not block input elsewhere, as a modal one would.
    EXPECT_FALSE(form->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    window->close();
    EXPECT_FALSE(form->isVisible());
    // `close()` only hides the form; it is destroyed together with its `ProgressWindow`, and
    // `form` must not be used after this.
    window.reset();
    EXPECT_EQ(progressForm(), nullptr);
}

TEST_F(EngineWindowsTest, TheProgressWindowReportsItsSizeAndMovesInTwips)
{
    std::unique_ptr<ProgressWindow> window = createProgressWindow();
    const QSizeF size = window->sizeTwips();
    // The form has whole pixels, so converting back to twips may miss the design size by up to one
    // pixel.
    EXPECT_NEAR(size.width(), 9855, twipsPerPixel());
    EXPECT_NEAR(size.height(), 2100, twipsPerPixel());

    // 1072.5 twips is not a whole number of pixels at 15 twips each (71.5), so the move has to
    // round just as `twipsToPixels` does.
    window->moveTwips(1072.5, 3450);
    EXPECT_EQ(progressForm()->pos(), QPoint(twipsToPixels(1072.5), twipsToPixels(3450)));
}

// The job does not return to the event loop between steps: a line written and
// then repainted must have been drawn before repaint() returns.
TEST_F(EngineWindowsTest, RepaintDrawsPendingChangesAtOnce)
{
    std::unique_ptr<ProgressWindow> window = createProgressWindow();
    window->show();
    // Gets the first painting out of the way, so that the counter sees only what `repaint()`
    // causes.
    QCoreApplication::processEvents(); // the window is on screen, as after the job's first steps

    auto* line = progressForm()->findChild<QLabel*>(u"lbl1"_s);
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            // False passes the event on, so the label still paints itself.
            return false;
        }
    } counter;
    line->installEventFilter(&counter);

    window->setLine(1, u"2 av 3 - A.dwg..."_s);
    window->repaint();
    // At least one, since Qt may paint the label more than once. No event loop runs between
    // `setLine` and this check, so the count can only come from inside `repaint()`.
    EXPECT_GE(counter.paints, 1);
    line->removeEventFilter(&counter);
    window->close();
}

} // namespace
