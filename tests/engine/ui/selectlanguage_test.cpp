/*
 * Tests the dialog that picks source and target languages from the header names of a word list. A
 * test opens the dialog over a starting choice, ticks and selects entries through a driver, then
 * presses OK or closes it and reads the choice back. Entries carry the zero-based header position
 * in parentheses, while the stored columns count from 1, so "English (2)" becomes column 3. Error
 * messages are collected by a fake desktop instead of being shown. The parameterized suites cover
 * OK presses, ways of closing and injected failures.
 */
#include "engine/settings/AppSettings.h"
#include "engine/ui/frmSelectLanguage.h"
#include "platform/automation/AutomationError.h"

#include "LanguageDialogDriver.h"
#include "fakes/FakeDesktop.h"
#include "fakes/FakeMainWindow.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

// The note at index 1 is left out of both lists but still takes a number, so the entries read 0, 2
// and 3.
const QStringList kWordList = {u"Svenska"_s, u"*Kommentar"_s, u"English"_s, u"Deutsch"_s};

// Members are destroyed in reverse order: the driver first, since it was built over the dialog,
// then the dialog, and the fake desktop last.
class SelectLanguageTest : public ::testing::Test {
protected:
    // The hook is static and so outlives the dialog. The fault tests install a lambda that refers
    // to locals of the test body, which are gone by now, so it must be cleared before another test
    // presses OK.
    void TearDown() override { frmSelectLanguage::setOkStepFaultHook({}); }

    // Loads the dialog over `start` and fills it, as the word-list step does
    // before showing it.
    void open(const QStringList& languageNames, const LanguageChoice& start = {})
    {
        dialog = std::make_unique<frmSelectLanguage>(start);
        dialog->fillLists(languageNames);
        driver = std::make_unique<test::LanguageDialogDriver>(*dialog);
    }

    const LanguageChoice& choice() const { return dialog->choice(); }

    test::FakeDesktop desktop;
    std::unique_ptr<frmSelectLanguage> dialog;
    std::unique_ptr<test::LanguageDialogDriver> driver;
};

TEST_F(SelectLanguageTest, LoadingSetsNoChoiceAndFillingLeavesNotesOutKeepingIndexes)
{
    // Starts with target column 3 to show that loading drops an earlier target: it reads -1 before
    // anything is selected.
    open(kWordList, {{}, 3});

    EXPECT_EQ(choice().TargetColumn, -1);
    const QStringList expected = {u"Svenska (0)"_s, u"English (2)"_s, u"Deutsch (3)"_s};
    EXPECT_EQ(test::LanguageDialogDriver::entries(driver->sources()), expected);
    EXPECT_EQ(test::LanguageDialogDriver::entries(driver->targets()), expected);
    for (int row = 0; row < driver->sources()->count(); ++row)
        EXPECT_EQ(driver->sources()->item(row)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(driver->selectedTargets().isEmpty());
    EXPECT_FALSE(driver->ok()->isEnabled());

    // Tx holds the indexes of the ticked sources as text. It is looked up by object name because
    // it stays hidden and disabled.
    const auto* tx = dialog->findChild<QLineEdit*>(u"Tx"_s);
    EXPECT_TRUE(tx->isHidden());
    EXPECT_FALSE(tx->isEnabled());
    EXPECT_TRUE(tx->text().isEmpty());
}

// One press of OK after ticking sources (in the order given) and choosing a
// target: what Tx reads and the choice the dialog leaves.
struct OkCase {
    const char* name;
    QStringList languageNames;
    // Entries as the list shows them, number included, such as "Svenska (0)".
    QStringList ticks;
    QString target;
    QString expectedTx;
    // Columns counted from 1, so each is one more than the number in the entry: " (0) (3)" in Tx
    // gives {1, 4}.
    QVector<qint16> expectedSources;
    qint16 expectedTarget;
};

class SelectLanguageOkTest : public SelectLanguageTest,
                             public ::testing::WithParamInterface<OkCase> {};

TEST_P(SelectLanguageOkTest, OkWritesTheColumnsOfTheChosenEntries)
{
    const OkCase& c = GetParam();
    // Three earlier sources, more than any case expects, so columns that were appended or only
    // partly overwritten would show up in the comparison.
    open(c.languageNames, {{9, 9, 9}, -1});

    for (const QString& entry : c.ticks)
        driver->tick(entry);
    // The target is chosen after all the ticks, because each tick rebuilds the target list and
    // drops the selection.
    driver->choose(c.target);
    EXPECT_EQ(driver->tx(), c.expectedTx);
    // A click on a disabled button does nothing, so without this stop the later checks would fail
    // for a reason that is hard to see.
    ASSERT_TRUE(driver->ok()->isEnabled());

    QTest::mouseClick(driver->ok(), Qt::LeftButton);

    EXPECT_EQ(choice().SourceColumns, c.expectedSources);
    EXPECT_EQ(choice().TargetColumn, c.expectedTarget);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(desktop.boxes.isEmpty());
}

// Gives names L0, L1 and so on, so that the number in a name equals its index: numbered(12) ends
// with "L11", listed as "L11 (11)".
QStringList numbered(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(u"L"_s + QString::number(i));
    return names;
}

// The first two cases differ only in the order of ticking and expect the same {1, 4}. "Engelska
// (UK) (3)" has two opening parentheses, and only the text after the last one is a number, giving
// column 4. In the fourth case the targets left are "Svenska (0)" and "Engelska (1)"; the selected
// second one gives 2, where the first would give 1. The last case needs both digits to be read: 10
// becomes 11 and 11 becomes 12.
INSTANTIATE_TEST_SUITE_P(Choices, SelectLanguageOkTest,
                         ::testing::Values(OkCase{"NoteColumnSkippedInTheNumbering",
                                                  kWordList,
                                                  {u"Svenska (0)"_s, u"Deutsch (3)"_s},
                                                  u"English (2)"_s,
                                                  u" (0) (3)"_s,
                                                  {1, 4},
                                                  3},
                                           OkCase{"SourcesInListOrderNotTickOrder",
                                                  kWordList,
                                                  {u"Deutsch (3)"_s, u"Svenska (0)"_s},
                                                  u"English (2)"_s,
                                                  u" (0) (3)"_s,
                                                  {1, 4},
                                                  3},
                                           OkCase{"NumberTakenAfterTheLastParenthesis",
                                                  {u"Svenska"_s, u"Engelska"_s, u"Tyska"_s,
                                                   u"Engelska (UK)"_s},
                                                  {u"Svenska (0)"_s},
                                                  u"Engelska (UK) (3)"_s,
                                                  u" (0)"_s,
                                                  {1},
                                                  4},
                                           OkCase{"SelectedEntryCountsNotTheFirst",
                                                  {u"Svenska"_s, u"Engelska"_s, u"Tyska"_s},
                                                  {u"Tyska (2)"_s},
                                                  u"Engelska (1)"_s,
                                                  u" (2)"_s,
                                                  {3},
                                                  2},
                                           OkCase{"TwoDigitIndexes",
                                                  numbered(12),
                                                  {u"L1 (1)"_s, u"L10 (10)"_s},
                                                  u"L11 (11)"_s,
                                                  u" (1) (10)"_s,
                                                  {2, 11},
                                                  12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectLanguageTest, TickingRebuildsTheTargetListWithoutTheSourcesAndForgetsTheTarget)
{
    // Twelve names give indexes 10 and 11, which share digits with index 1 and would expose a
    // match on part of the number.
    open(numbered(12));
    driver->tick(u"L1 (1)"_s);
    // "(1)" must not take "(11)" or "(10)" with it.
    EXPECT_EQ(driver->targets()->count(), 11);
    EXPECT_FALSE(test::LanguageDialogDriver::entries(driver->targets()).contains(u"L1 (1)"_s));

    driver->choose(u"L5 (5)"_s);
    EXPECT_TRUE(driver->ok()->isEnabled());

    // The second tick takes the list from 11 to 10 entries. L5 is still among them, but its
    // selection is lost with the rebuild, and OK is disabled again until a target is chosen anew.
    driver->tick(u"L2 (2)"_s);
    EXPECT_EQ(driver->targets()->count(), 10);
    EXPECT_TRUE(driver->selectedTargets().isEmpty());
    EXPECT_FALSE(driver->ok()->isEnabled());
    EXPECT_EQ(driver->tx(), u" (1) (2)"_s);
}

TEST_F(SelectLanguageTest, ASingleCandidateIsSelectedAndEnablesOkAtOnce)
{
    // Of the three listed languages two become sources, so the one left is selected without a call
    // to choose().
    open(kWordList);
    driver->tick(u"Svenska (0)"_s);
    driver->tick(u"English (2)"_s);

    EXPECT_EQ(driver->selectedTargets(), QStringList{u"Deutsch (3)"_s});
    EXPECT_TRUE(driver->ok()->isEnabled());
}

TEST_F(SelectLanguageTest, TickingEveryLanguageEmptiesTheTargetListAndOkStaysDisabled)
{
    open(kWordList);
    // With the last tick no candidate remains, so there is nothing to select automatically and OK
    // has no target.
    for (const QString& entry : {u"Svenska (0)"_s, u"English (2)"_s, u"Deutsch (3)"_s})
        driver->tick(entry);

    EXPECT_EQ(driver->targets()->count(), 0);
    EXPECT_FALSE(driver->ok()->isEnabled());
}

TEST_F(SelectLanguageTest, UntickingTheLastSourceDisablesOkEvenWithASelectedSingleTarget)
{
    // The note is not listed, which leaves a single language that serves as the only source and
    // the only possible target.
    open({u"Svenska"_s, u"*Kommentar"_s});
    driver->tick(u"Svenska (0)"_s);
    EXPECT_EQ(driver->targets()->count(), 0);

    // Unticking puts Svenska back as the sole target, and it is selected automatically. OK needs a
    // source as well as a target, and Tx is now empty.
    driver->tick(u"Svenska (0)"_s, false);
    EXPECT_TRUE(driver->tx().isEmpty());
    EXPECT_EQ(driver->selectedTargets(), QStringList{u"Svenska (0)"_s});
    EXPECT_FALSE(driver->ok()->isEnabled());
}

TEST_F(SelectLanguageTest, ATargetWithoutASourceLeavesOkDisabled)
{
    open(kWordList);
    driver->choose(u"English (2)"_s);
    EXPECT_FALSE(driver->ok()->isEnabled());
}

TEST_F(SelectLanguageTest, WorksFromTheKeyboard)
{
    open(kWordList);
    dialog->show();
    driver->sources()->setFocus();
    // Rows count only the listed entries, so row 2 is "Deutsch (3)" and not the header name at
    // index 2.
    driver->sources()->setCurrentRow(2);
    QTest::keyClick(driver->sources(), Qt::Key_Space);
    EXPECT_EQ(driver->tx(), u" (3)"_s);

    driver->targets()->setFocus();
    // Ticking Deutsch leaves two targets, so none was selected automatically. Clearing the current
    // row makes the Down key land on the first entry.
    driver->targets()->setCurrentRow(-1);
    QTest::keyClick(driver->targets(), Qt::Key_Down);
    ASSERT_EQ(driver->selectedTargets(), QStringList{u"Svenska (0)"_s});
    // Return in the target list acts as OK. Index 0 gives target column 1, and the source at index
    // 3 gives column 4.
    QTest::keyClick(driver->targets(), Qt::Key_Return);

    EXPECT_EQ(choice().TargetColumn, 1);
    EXPECT_EQ(choice().SourceColumns, (QVector<qint16>{4}));
}

// Every way of closing without OK leaves TargetColumn at -1 and the earlier
// sources alone, and saves the placement.
struct CloseCase {
    const char* name;
    // A plain function pointer, so the lambdas given for it cannot capture anything; they get the
    // dialog and the driver as arguments.
    void (*close)(frmSelectLanguage&, test::LanguageDialogDriver&);
};

class SelectLanguageCloseTest : public SelectLanguageTest,
                                public ::testing::WithParamInterface<CloseCase> {};

TEST_P(SelectLanguageCloseTest, ClosingWithoutOkMakesNoChoice)
{
    // Removed first, so that a width saved by an earlier test cannot satisfy the last check, where
    // "missing" is the fallback value.
    DeleteAppSetting(u"Width"_s, u"SelectLanguage"_s);
    open(kWordList, {{2, 3}, -1});
    dialog->show();
    // A valid source and target are picked before closing. They must not reach the choice, which
    // shows that the columns are written by OK and not while ticking.
    driver->tick(u"Svenska (0)"_s);
    driver->choose(u"English (2)"_s);

    GetParam().close(*dialog, *driver);

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(choice().TargetColumn, -1);
    // Still the sources the dialog was opened with; the ticked Svenska would have given {1}.
    EXPECT_EQ(choice().SourceColumns, (QVector<qint16>{2, 3}));
    EXPECT_NE(GetAppSetting(u"Width"_s, u"missing"_s, u"SelectLanguage"_s), u"missing"_s);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SelectLanguageCloseTest,
    ::testing::Values(CloseCase{"CancelButton",
                                [](frmSelectLanguage&, test::LanguageDialogDriver& d) {
                                    QTest::mouseClick(d.cancel(), Qt::LeftButton);
                                }},
                      CloseCase{"CloseBox",
                                [](frmSelectLanguage& dlg, test::LanguageDialogDriver&) {
                                    dlg.close();
                                }},
                      CloseCase{"Escape",
                                [](frmSelectLanguage& dlg, test::LanguageDialogDriver&) {
                                    QTest::keyClick(&dlg, Qt::Key_Escape);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectLanguageTest, AHeaderOfNotesOnlyLeavesBothListsEmptyAndOnlyCancelEnds)
{
    // Both names start with an asterisk, so nothing can be ticked or selected and OK can never
    // become enabled.
    open({u"*A"_s, u"*B"_s});
    EXPECT_EQ(driver->sources()->count(), 0);
    EXPECT_EQ(driver->targets()->count(), 0);
    EXPECT_FALSE(driver->ok()->isEnabled());

    QTest::mouseClick(driver->cancel(), Qt::LeftButton);
    EXPECT_EQ(choice().TargetColumn, -1);
}

TEST_F(SelectLanguageTest, OkSavesThePlacement)
{
    // Cleared so that the check below sees only what this press of OK saves.
    DeleteAppSetting(u"Top"_s, u"SelectLanguage"_s);
    open(kWordList);
    driver->tick(u"Svenska (0)"_s);
    driver->choose(u"Deutsch (3)"_s);
    dialog->cmdOK_Click();
    EXPECT_NE(GetAppSetting(u"Top"_s, u"missing"_s, u"SelectLanguage"_s), u"missing"_s);
}

// A source at index 32767 has column 32768, which does not fit the 16-bit
// column list: the conversion fails each time it is tried, so one press runs
// into the limit of seven errors. The dialog is closed before the seventh
// message; the target set by the step before stays.
TEST_F(SelectLanguageTest, ASourceColumnBeyondTheColumnRangeFailsSevenTimesThenCloses)
{
    // Svenska takes index 0, the notes take 1 to 32766 and Sista gets 32767. The notes add no
    // entries, so the lists hold just two languages while the numbering runs to its limit.
    QStringList names{u"Svenska"_s};
    for (int i = 1; i < 32767; ++i)
        names.append(u"*"_s);
    names.append(u"Sista"_s);
    open(names, {{5}, -1});
    dialog->show();

    // Records at the moment of each message whether the dialog is still visible, which tells when
    // it was closed in relation to the seventh.
    QVector<bool> openWhileShown;
    desktop.onMessageBox = [&](const desktop::MessageBoxRequest&) {
        openWhileShown.append(dialog->isVisible());
    };
    driver->tick(u"Sista (32767)"_s);
    // With Sista ticked, Svenska is the only candidate left and is selected automatically, so OK
    // is enabled for the click.
    ASSERT_EQ(driver->selectedTargets(), QStringList{u"Svenska (0)"_s});
    QTest::mouseClick(driver->ok(), Qt::LeftButton);

    ASSERT_EQ(desktop.boxes.size(), 7);
    for (const desktop::MessageBoxRequest& box : desktop.boxes) {
        EXPECT_EQ(box.text, u"*ERROR*: 6 - Overflow"_s);
        EXPECT_EQ(box.icon, desktop::Icon::Critical);
        EXPECT_EQ(box.buttons, desktop::Buttons::Ok);
        EXPECT_TRUE(box.title.isEmpty());
    }
    // Six messages come up over the open dialog and the seventh after it has closed.
    EXPECT_EQ(openWhileShown, (QVector<bool>{true, true, true, true, true, true, false}));
    // The target column 1 was written before the sources were tried. The sources keep the {5} from
    // the start, so a failed conversion leaves no partial list behind.
    EXPECT_EQ(choice().TargetColumn, 1);
    EXPECT_EQ(choice().SourceColumns, (QVector<qint16>{5}));
}

// Failures injected into one step: the message names the error, the step is
// tried again, and the seventh failure of the press ends the handling.
struct FaultCase {
    const char* name;
    // Step 0 writes the target column and step 1 the source columns, in that order.
    int step;
    // How many times the step throws before it is let through. 100 lies far above the limit of
    // seven, so such a step never succeeds.
    int failures;
    int number;
    // Error 68 has a message of its own that leaves out the description. Other numbers read
    // "*ERROR*: ", the number and the description.
    QString expectedText;
    qint16 expectedTarget;
    QVector<qint16> expectedSources;
    int expectedResult;
};

class SelectLanguageFaultTest : public SelectLanguageTest,
                                public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SelectLanguageFaultTest, AFailingStepIsReportedAndTriedAgain)
{
    const FaultCase& c = GetParam();
    // If both steps succeed, "English (2)" replaces the source {7} with {3} and "Deutsch (3)" sets
    // the target to 4.
    open(kWordList, {{7}, -1});
    driver->tick(u"English (2)"_s);
    driver->choose(u"Deutsch (3)"_s);

    int left = c.failures;
    // The hook is told which step is about to count. It throws only for the step of the case and
    // counts down, so the retry after the last planned failure goes through.
    frmSelectLanguage::setOkStepFaultHook([&](int step) {
        if (step == c.step && left > 0) {
            --left;
            throw AutomationError(c.number, u"Enheten är inte klar"_s);
        }
    });
    dialog->cmdOK_Click();

    // One message for each failure, up to seven: 2 failures give 2 messages, 100 give 7.
    EXPECT_EQ(desktop.boxes.size(), std::min(c.failures, 7));
    for (const desktop::MessageBoxRequest& box : desktop.boxes)
        EXPECT_EQ(box.text, c.expectedText);
    EXPECT_EQ(choice().TargetColumn, c.expectedTarget);
    EXPECT_EQ(choice().SourceColumns, c.expectedSources);
    EXPECT_EQ(dialog->result(), c.expectedResult);
}

// Six failures are the most a press survives, since the seventh try then succeeds. When the target
// step gives up, the source step is not reached and both old values, -1 and {7}, remain. When the
// source step gives up, the target is already 4 while the sources are still {7}.
INSTANTIATE_TEST_SUITE_P(Faults, SelectLanguageFaultTest,
                         ::testing::Values(FaultCase{"PathNotAvailableTwiceThenDone",
                                                     0,
                                                     2,
                                                     68,
                                                     u"Sökvägen är ej tillgänglig."_s,
                                                     4,
                                                     {3},
                                                     QDialog::Accepted},
                                           FaultCase{"OtherErrorSixTimesThenDone",
                                                     1,
                                                     6,
                                                     71,
                                                     u"*ERROR*: 71 - Enheten är inte klar"_s,
                                                     4,
                                                     {3},
                                                     QDialog::Accepted},
                                           FaultCase{"TargetStepNeverSucceeds",
                                                     0,
                                                     100,
                                                     68,
                                                     u"Sökvägen är ej tillgänglig."_s,
                                                     -1,
                                                     {7},
                                                     QDialog::Rejected},
                                           FaultCase{"SourceStepNeverSucceeds",
                                                     1,
                                                     100,
                                                     5,
                                                     u"*ERROR*: 5 - Enheten är inte klar"_s,
                                                     4,
                                                     {7},
                                                     QDialog::Rejected}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectLanguageTest, OkWithoutASelectedTargetFailsInsteadOfGuessing)
{
    open(kWordList);
    // Two candidates remain, Svenska and Deutsch, so none is selected automatically.
    driver->tick(u"English (2)"_s);
    dialog->cmdOK_Click(); // the button is disabled; the handler is called anyway

    // The missing selection is an error on every try, so the press runs to the limit of seven and
    // the target stays -1.
    ASSERT_EQ(desktop.boxes.size(), 7);
    EXPECT_EQ(desktop.boxes.first().text, u"*ERROR*: 5 - Invalid procedure call or argument"_s);
    EXPECT_EQ(choice().TargetColumn, -1);
}

} // namespace

namespace {

TEST_F(SelectLanguageTest, AScreenReaderNamesEachListByItsLabel)
{
    open(kWordList);
    // The accessible name has to be the visible label text, colon included.
    EXPECT_EQ(driver->sources()->accessibleName(), u"Översätt från språk:"_s);
    EXPECT_EQ(driver->targets()->accessibleName(), u"Översätt till språk:"_s);
}

} // namespace
