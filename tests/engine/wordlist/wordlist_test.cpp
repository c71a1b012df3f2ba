// The word-list steps through an in-memory spreadsheet: what is read, what is
// said, and that every instance is quit and the hourglass reset on every path.

#include "fakes/FakeSheet.h"
#include "JobFixture.h"

#include "engine/seams/LanguageDialog.h"
#include "engine/state/BuildConstants.h"
#include "engine/text/TextEscapes.h"
#include "engine/text/TranslationTable.h"
#include "engine/wordlist/WordList.h"
#include "engine/wordlist/WordListReading.h"

#include <QFile>

using namespace kalvento;
using namespace kalvento::test;

namespace {

// Builds expected pairs from UTF-8 literals, so a letter outside ASCII can be given as its bytes,
// such as \xC3\xB3 for ó.
QVector<TranslationPair> pairs(std::initializer_list<std::pair<const char*, const char*>> list)
{
    QVector<TranslationPair> result;
    for (const auto& [source, target] : list)
        result.push_back({QString::fromUtf8(source), QString::fromUtf8(target)});
    return result;
}

// Copies the table in index order, so that a comparison covers the order of the pairs as well as
// their contents.
QVector<TranslationPair> tableContents(const TranslationTable& table)
{
    QVector<TranslationPair> result;
    for (qsizetype i = 0; i < table.size(); ++i)
        result.push_back(table.at(i));
    return result;
}

// Runs the steps against a fake spreadsheet that keeps grids by path and records what was opened,
// shown, closed and quit. Messages, the busy pointer and the dialog runs are observed through
// members not declared here.
class WordListTest : public JobFixture {
protected:
    // The file has to exist on disk although its contents come from a grid, because each step
    // looks for it before starting the spreadsheet.
    WordListTest() { wordList = touch(QStringLiteral("Vendrak.xls")); }
    void useGrid(const Grid& grid) { sheets.workbooks[wordList] = grid; }

    QString wordList;
    // Holds the grids, the failures to simulate and, in record, the trace of calls that the tests
    // read.
    FakeSheetFactory sheets;
    LanguageChoice choice;
    TranslationTable Translations;
};

} // namespace

TEST_F(WordListTest, MissingWordListIsReportedByEveryStepWithoutStartingTheSpreadsheet)
{
    // Takes away the file the constructor made, so the path is still the current word list but
    // leads nowhere.
    QFile::remove(wordList);
    const QString expected =
        QStringLiteral("Ordlistefilen ") + wordList + QStringLiteral(" saknas.");

    EXPECT_FALSE(SelectLanguages(choice));
    EXPECT_FALSE(LoadWordList(choice, Translations));
    // With no path given, the current word list is meant, so the message names the same file as
    // for the other two steps.
    EditWordList(QString());

    ASSERT_EQ(desktop.boxes.size(), 3);
    for (const auto& box : desktop.boxes) {
        EXPECT_EQ(box.text, expected);
        EXPECT_EQ(box.buttons, desktop::Buttons::Ok);
        EXPECT_EQ(box.icon, desktop::Icon::Critical);
        EXPECT_EQ(box.title, QStringLiteral("Fel"));
    }
    // The check for the file comes before any instance is created, so there is nothing to quit
    // either.
    EXPECT_EQ(sheets.record.instances, 0);
    EXPECT_EQ(dialogRuns, 0);
}

TEST_F(WordListTest, HeaderRowEndsAtTheFirstBlankCellAndKeepsNotesAndLeadingBlanks)
{
    // The cell of three spaces counts as blank and ends the header, so Deutsch is never offered. "
    // English" is not blank and keeps its leading space in the list of names.
    useGrid({{QStringLiteral("Svenska"), QStringLiteral("*Kommentar"), QStringLiteral(" English"),
              QStringLiteral("   "), QStringLiteral("Deutsch")}});
    answerLanguageDialog(LanguageChoice{{1}, 3});

    EXPECT_TRUE(SelectLanguages(choice));

    const QStringList expected{QStringLiteral("Svenska"), QStringLiteral("*Kommentar"),
                               QStringLiteral(" English")};
    EXPECT_EQ(namesShownInDialog, expected);
    EXPECT_EQ(choice.SourceColumns, QVector<qint16>{1});
    EXPECT_EQ(choice.TargetColumn, 3);
    EXPECT_EQ(sheets.record.openedReadOnly, QVector<bool>{true});
    // Visibility was set once, to hidden; the instance is never shown while the header is read.
    EXPECT_EQ(sheets.record.visibility, QVector<bool>{false});
    EXPECT_EQ(sheets.record.closes, 1);
    EXPECT_EQ(sheets.record.quits, 1);
}

TEST_F(WordListTest, TheDialogRunsAfterTheWorkbookIsClosedAndWithTheNormalPointer)
{
    useGrid({{QStringLiteral("Svenska"), QStringLiteral("English")}});
    // The flags here start at the opposite of what is expected, and the counter at -1, so a
    // callback that never runs fails the test.
    bool busyWhileReading = false;
    sheets.onCellRead = [&] {
        busyWhileReading = window.busy;
    };
    bool busyInDialog = true;
    int quitsBeforeDialog = -1;
    setLanguageDialogRunner([&](const QStringList&, const LanguageChoice& start) {
        busyInDialog = window.busy;
        quitsBeforeDialog = sheets.record.quits;
        return start;
    });

    SelectLanguages(choice);

    EXPECT_TRUE(busyWhileReading);
    EXPECT_FALSE(busyInDialog);
    EXPECT_EQ(quitsBeforeDialog, 1);
}

TEST_F(WordListTest, CancelledDialogGivesFalseAlsoAfterAnEarlierChoice)
{
    useGrid({{QStringLiteral("Svenska"), QStringLiteral("English")}});
    // The runner hands the start value straight back, so an old target of 2 that was passed on
    // unchanged would look like an answer.
    choice = {{1}, 2}; // left from an earlier job
    // A dialog that never answers hands back what it was given.
    setLanguageDialogRunner([](const QStringList&, const LanguageChoice& start) { return start; });

    EXPECT_FALSE(SelectLanguages(choice));
    EXPECT_TRUE(desktop.boxes.isEmpty());
}

TEST_F(WordListTest, FailuresEndTheStepSilentlyAndCleanUp)
{
    struct Case {
        const char* name;
        Grid grid;
        bool failCreate;
        // Rows count from 1, and 0 means that no read fails.
        int failAtRow;
        // False leaves the path unknown to the fake, which stands for a file that exists but
        // cannot be opened as a workbook.
        bool registered;
        // An instance that was started is quit once, whatever failed later. Only the case where
        // creation fails has nothing to quit.
        int quits;
    };
    const Case cases[] = {
        {"no language in column 1", {{QString(), QStringLiteral("English")}}, false, 0, true, 1},
        {"a cell cannot be read", {{QStringLiteral("Svenska")}}, false, 1, true, 1},
        {"not a workbook", {}, false, 0, false, 1},
        {"spreadsheet cannot start", {}, true, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves all the cases, so grids, record, pointer history and dialog count are
        // cleared in each round.
        sheets.workbooks.clear();
        if (c.registered)
            useGrid(c.grid);
        sheets.failCreate = c.failCreate;
        sheets.failAtRow = c.failAtRow;
        sheets.record = {};
        window.pointerHistory.clear();
        dialogRuns = 0;

        EXPECT_FALSE(SelectLanguages(choice));
        EXPECT_EQ(dialogRuns, 0);
        EXPECT_EQ(sheets.record.quits, c.quits);
        // The pointer is set to busy once and reset once, even when the spreadsheet never started.
        EXPECT_EQ(window.pointerHistory, (QVector<bool>{true, false}));
        EXPECT_TRUE(desktop.boxes.isEmpty());
    }
}

// Column 1 alone sets the number of rows here. Pump has no English text but does have a target, so
// source 3 gives the pair "" and "Pompa". Lucka has no target and is skipped for both sources.
// Texts are trimmed, so " Motor " becomes "Motor", and ł is written as \U+0142 while ó stays as it
// is.
TEST(WordListReading, ByRowReadsEveryColumnDownToTheFirstEmptyCellOfColumnOne)
{
    const GridWorksheet sheet({
        {QStringLiteral("Svenska"), QStringLiteral("*Not"), QStringLiteral("English"),
         QStringLiteral("Polski")},
        {QStringLiteral(" Motor "), QStringLiteral("x"), QStringLiteral("Engine "),
         QStringLiteral("Silnik")},
        {QStringLiteral("Pump"), QString(), QString(), QStringLiteral("Pompa")},
        {QStringLiteral("Ventil"), QString(), QStringLiteral("Valve"), QStringLiteral("Zawór ł")},
        {QStringLiteral("Lucka"), QString(), QStringLiteral("Hatch"), QString()},
        {QStringLiteral("  "), QString(), QStringLiteral("Never"), QStringLiteral("Nigdy")},
        {QStringLiteral("Dold"), QString(), QStringLiteral("Hidden"), QString()},
    });

    // Sources 1 and 3 into column 4: pairs come column by column; escaped on
    // both sides; a row without a target adds nothing; rows below the first
    // blank cell of column 1 are never read.
    EXPECT_EQ(readPairsByRow(sheet, {1, 3}, 4), pairs({{"Svenska", "Polski"},
                                                       {"Motor", "Silnik"},
                                                       {"Pump", "Pompa"},
                                                       {"Ventil", "Zaw\xC3\xB3r \\U+0142"},
                                                       {"English", "Polski"},
                                                       {"Engine", "Silnik"},
                                                       {"", "Pompa"},
                                                       {"Valve", "Zaw\xC3\xB3r \\U+0142"}}));
}

// Column 1 stops at its blank in row 3, so Ventil below it is not read. Column 2 goes on to row 4
// and stops at the single space in row 5, so Gear is left out.
TEST(WordListReading, PerColumnEndsEachSourceColumnAtItsOwnFirstEmptyCell)
{
    const GridWorksheet sheet({
        {QStringLiteral("Svenska"), QStringLiteral("English"), QStringLiteral("Deutsch")},
        {QStringLiteral("Motor"), QStringLiteral("Engine"), QStringLiteral("Motor")},
        {QString(), QStringLiteral("Pump"), QStringLiteral("Pumpe")},
        {QStringLiteral("Ventil"), QStringLiteral("Valve"), QStringLiteral("Ventil")},
        {QStringLiteral("Lucka"), QStringLiteral(" "), QStringLiteral("Klappe")},
        {QStringLiteral("Dold"), QStringLiteral("Gear"), QStringLiteral("Getriebe")},
    });

    EXPECT_EQ(readPairsPerColumn(sheet, {1, 2}, 3), pairs({{"Svenska", "Deutsch"},
                                                           {"Motor", "Motor"},
                                                           {"English", "Deutsch"},
                                                           {"Engine", "Motor"},
                                                           {"Pump", "Pumpe"},
                                                           {"Valve", "Ventil"}}));
}

TEST(WordListReading, PerColumnFailsWhenItsSixteenBitCountersWouldOverflow)
{
    // A signed 16-bit counter ends at 32767. To find the end of 32767 filled rows it would have to
    // step to 32768, while 32766 rows need only 32767. The target column is blank, so the rows and
    // not the pairs are what reach the limit.
    Grid fullColumn(32767, {QStringLiteral("a"), QString()});
    EXPECT_FALSE(readPairsPerColumn(GridWorksheet(fullColumn), {1}, 2).has_value());

    Grid oneShort(32766, {QStringLiteral("a"), QString()});
    EXPECT_TRUE(readPairsPerColumn(GridWorksheet(oneShort), {1}, 2).has_value());

    // Two columns of 16384 filled rows give 32768 pairs: one too many.
    Grid twoColumns(16384, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // Each column is well within the row limit; it is the total of 2 x 16384 pairs that goes over.
    // One column alone gives 16384 and succeeds.
    EXPECT_FALSE(readPairsPerColumn(GridWorksheet(twoColumns), {1, 2}, 3).has_value());
    EXPECT_EQ(readPairsPerColumn(GridWorksheet(twoColumns), {1}, 3)->size(), 16384);
}

TEST_F(WordListTest, LoadUsesThisBuildsReading)
{
    // Column 1 ends at row 3; column 2 goes on to row 4.
    useGrid({{QStringLiteral("Svenska"), QStringLiteral("English"), QStringLiteral("Deutsch")},
             {QStringLiteral("Motor"), QStringLiteral("Engine"), QStringLiteral("Motor")},
             {QString(), QStringLiteral("Pump"), QStringLiteral("Pumpe")},
             {QString(), QStringLiteral("Valve"), QStringLiteral("Ventil")}});
    // Column 1 is not a source, yet it decides the length when reading by row: its blank in row 3
    // leaves two pairs. Reading per column follows column 2 and gives four.
    choice = {{2}, 3};

    EXPECT_TRUE(LoadWordList(choice, Translations));

    const QVector<TranslationPair> expected =
        buildConstants().pairsPerColumn ? pairs({{"English", "Deutsch"},
                                                 {"Engine", "Motor"},
                                                 {"Pump", "Pumpe"},
                                                 {"Valve", "Ventil"}})
                                        : pairs({{"English", "Deutsch"}, {"Engine", "Motor"}});
    EXPECT_EQ(tableContents(Translations), expected);
    EXPECT_EQ(sheets.record.openedReadOnly, QVector<bool>{true});
    EXPECT_EQ(sheets.record.closes, 1);
    EXPECT_EQ(sheets.record.quits, 1);
    EXPECT_EQ(window.pointerHistory, (QVector<bool>{true, false}));
}

TEST_F(WordListTest, OnlyTheHeaderPairSaysNoTranslationsFoundWithOneSourceLanguage)
{
    // The header row makes a pair like any other row, so this grid gives exactly one pair, Svenska
    // and English; the other two rows have blank targets.
    useGrid({{QStringLiteral("Svenska"), QStringLiteral("English")},
             {QStringLiteral("Motor"), QString()},
             {QStringLiteral("Pump"), QStringLiteral("  ")}});
    choice = {{1}, 2};
    // Both start at values the checks below reject, so the test also fails if no message appears.
    bool busyDuringMessage = false;
    int quitsDuringMessage = -1;
    desktop.onMessageBox = [&](const desktop::MessageBoxRequest&) {
        busyDuringMessage = window.busy;
        quitsDuringMessage = sheets.record.quits;
    };

    EXPECT_FALSE(LoadWordList(choice, Translations));

    ASSERT_EQ(desktop.boxes.size(), 1);
    EXPECT_EQ(desktop.boxes[0].text, QStringLiteral("Inga översättningar funna i ordlistan"));
    EXPECT_EQ(desktop.boxes[0].icon, desktop::Icon::Information);
    EXPECT_EQ(desktop.boxes[0].title, QStringLiteral("Fel"));
    // Said while the workbook is still open; cleaned up afterwards.
    EXPECT_TRUE(busyDuringMessage);
    EXPECT_EQ(quitsDuringMessage, 0);
    EXPECT_EQ(sheets.record.quits, 1);
    EXPECT_FALSE(window.busy);

    // With two source languages the two header pairs are enough.
    desktop.boxes.clear();
    // Sources 1 and 2 each give a header pair, Svenska with English and English with itself. Two
    // pairs pass the check although no word was translated.
    choice = {{1, 2}, 2};
    EXPECT_TRUE(LoadWordList(choice, Translations));
    EXPECT_TRUE(desktop.boxes.isEmpty());
}

TEST_F(WordListTest, FailedLoadLeavesAnEmptyTable)
{
    useGrid({{QStringLiteral("Svenska"), QStringLiteral("English")},
             {QStringLiteral("Motor"), QStringLiteral("Engine")}});
    // An entry from an earlier load, to show that a failure does not leave the old contents in
    // place.
    Translations.append({QStringLiteral("old"), QStringLiteral("gammal")});
    choice = {{1}, 2};
    // The header row can be read and the failure comes one row later, so the table must also not
    // keep the header pair.
    sheets.failAtRow = 2;

    EXPECT_FALSE(LoadWordList(choice, Translations));
    EXPECT_EQ(Translations.size(), 0);
    EXPECT_TRUE(desktop.boxes.isEmpty());
    EXPECT_EQ(sheets.record.quits, 1);
    EXPECT_FALSE(window.busy);
}

TEST_F(WordListTest, EditOpensTheCurrentWordListWritableAndLeavesItToTheUser)
{
    useGrid({{QStringLiteral("Svenska")}});

    EditWordList(QString());

    EXPECT_EQ(sheets.record.openedReadOnly, QVector<bool>{false});
    // Opened while hidden and then shown, in that order.
    EXPECT_EQ(sheets.record.visibility, (QVector<bool>{false, true}));
    EXPECT_EQ(sheets.record.closes, 0);
    // The instance is neither closed nor quit, because from here on it belongs to the user. Only
    // the pointer is set back.
    EXPECT_EQ(sheets.record.quits, 0);
    EXPECT_EQ(window.pointerHistory, (QVector<bool>{true, false}));
}

TEST_F(WordListTest, EditOfAnotherPathThatFailsToOpenQuitsTheHiddenInstance)
{
    const QString other = touch(QStringLiteral("other.xls"));
    // The path is found on disk but the fake refuses to open it, so the failure comes after the
    // instance has been started.
    sheets.unopenable.insert(other);

    EditWordList(other);

    EXPECT_EQ(sheets.record.openedReadOnly, QVector<bool>{false});
    EXPECT_EQ(sheets.record.visibility, QVector<bool>{false});
    // The instance was never made visible, so the user would have no way to end it; on this path
    // the step must quit it, and it does so without a message.
    EXPECT_EQ(sheets.record.quits, 1);
    EXPECT_TRUE(desktop.boxes.isEmpty());
    EXPECT_FALSE(window.busy);
}
