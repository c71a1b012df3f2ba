// The translation job against an in-memory host and spreadsheet: the order of
// its steps, its messages and progress lines, the host's lifecycle and the
// per-entity rules. The end-to-end tests run the same job on real files.

#include "BuildHostClass.h"
#include "fakes/FakeCadHost.h"
#include "fakes/FakeSheet.h"
#include "JobFixture.h"

#include "engine/drawingjob/HostConnection.h"
#include "engine/files/AppPaths.h"
#include "engine/state/BuildConstants.h"
#include "engine/state/JobGuard.h"
#include "engine/state/SharedState.h"
#include "engine/translation/TranslateDrawings.h"

using namespace kalvento;
using namespace kalvento::test;

namespace {

// The default name TB passes the `*` block filter that the fixture sets, so a test names a block
// only when the filter itself is under test.
FakeEntityPtr blockWith(QVector<FakeAttributePtr> attributes,
                        const QString& name = QStringLiteral("TB"))
{
    auto entity = std::make_shared<FakeEntity>();
    entity->type = QStringLiteral("INSERT");
    entity->blockName = name;
    entity->attributes = std::move(attributes);
    // The flag follows the host kind this test program is built for, so one test body covers each
    // kind without setting it.
    entity->collectionForm = buildHostKind() == HostKind::IntelliCad;
    return entity;
}

FakeAttributePtr attribute(const QString& tag, const QString& text)
{
    auto a = std::make_shared<FakeAttribute>();
    a->tag = tag;
    a->text = text;
    return a;
}

// `type` is free, so a test can also give text to an entity that the job must leave alone, such as
// a LINE.
FakeEntityPtr text(const QString& type, const QString& value)
{
    auto entity = std::make_shared<FakeEntity>();
    entity->type = type;
    entity->text = value;
    return entity;
}

// Prepares a job that would succeed: a word list with two pairs, an answered language dialog, a
// block filter that lets every name through and the text pass switched on. A test then adds its
// drawings and changes only the answer, setting or fake that its rule depends on.
class TranslateDrawingsTest : public JobFixture {
protected:
    TranslateDrawingsTest()
    {
        // The fake workbook is filed under the path of a touched file, which ties the word list in
        // the job's folder to these rows.
        const QString wordList = touch(QStringLiteral("Vendrak.xls"));
        // Row 1 holds the language names and each later row one term pair. "Pump EN" differs from
        // "Pump", so a test can tell a translated text from an untouched one.
        sheets.workbooks[wordList] = {{QStringLiteral("Svenska"), QStringLiteral("English")},
                                      {QStringLiteral("Motor"), QStringLiteral("Engine")},
                                      {QStringLiteral("Pump"), QStringLiteral("Pump EN")}};
        // Columns count from 1: source column 1 is Svenska and target column 2 is English, which
        // turns "Motor" into "Engine".
        answerLanguageDialog(LanguageChoice{{1}, 2});
        writeSettings({{QStringLiteral("BlockNameFilter"), QStringLiteral("*")},
                       {QStringLiteral("Texts"), QStringLiteral("1")}});
    }

    // A drawing `name` in the folder, listed and selected in the grid.
    std::shared_ptr<FakeDrawing> addDrawing(const QString& name,
                                            QVector<FakeEntityPtr> entities = {})
    {
        // The host knows the drawing by its full path while the grid lists the bare name, so the
        // job has to join the folder and the name to open it.
        auto drawing = host.addDrawing(joinPath(folder, name), std::move(entities));
        window.files << name;
        // Selecting again after each row keeps the newest one included. A test that wants another
        // selection must set it after its last call of this method.
        window.selectAll();
        return drawing;
    }

    // A host instance running before the job.
    std::shared_ptr<FakeCadHost> startHostBeforeJob()
    {
        // Goes through the same start call and class name as the host fake expects, so this start
        // also counts in `host.startedClasses`. The returned pointer lets a test check later
        // whether the job used this instance or made another.
        cad::startApplication(buildHostClass());
        return host.last;
    }

    // Gives the log of the latest instance only. It is empty when no host was started, so a test
    // can search it without a null check.
    QStringList hostLog() const { return host.last ? host.last->log : QStringList(); }

    // Members are built before the constructor body runs, which is why the constructor can already
    // fill `sheets`. Each test gets fresh fakes, so no log or instance carries over.
    FakeSheetFactory sheets;
    FakeCadClasses host;
};

} // namespace

// An empty grid and a grid without a selection must end alike: one warning, before the language
// dialog runs and before a spreadsheet instance is created.
TEST_F(TranslateDrawingsTest, WithoutASelectedDrawingTheJobSaysSoAndStops)
{
    for (const bool listed : {false, true}) {
        SCOPED_TRACE(listed ? "listed, none selected" : "empty grid");
        // Both rounds share one fake desktop; without this the second round would count the first
        // one's box too.
        desktop.boxes.clear();
        window.setFiles(listed ? QStringList{QStringLiteral("A.dwg")} : QStringList{}, {});

        TranslateDrawings();

        // An assertion that ends the test, because the lines below index the first box.
        ASSERT_EQ(desktop.boxes.size(), 1);
        EXPECT_EQ(desktop.boxes[0].text, QStringLiteral("Inga filer att bearbeta"));
        EXPECT_EQ(desktop.boxes[0].buttons, desktop::Buttons::Ok);
        EXPECT_EQ(desktop.boxes[0].icon, desktop::Icon::Warning);
        EXPECT_TRUE(desktop.boxes[0].title.isEmpty());
        EXPECT_EQ(dialogRuns, 0);
        EXPECT_EQ(sheets.record.instances, 0);
    }
}

// Both endings come after the busy pointer is switched on, so the pointer must be put back, while
// the progress window, the host and the drawing stay untouched.
TEST_F(TranslateDrawingsTest, CancelOrAFailedLoadEndsBeforeTheProgressWindowAndTheHost)
{
    auto drawing = addDrawing(QStringLiteral("A.dwg"));
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "dialog cancelled" : "no term pair");
        if (cancel) {
            answerLanguageDialog(std::nullopt);
        } else {
            answerLanguageDialog(LanguageChoice{{1}, 2});
            // Leaves only the row of language names, so the load finds no pair. The change lasts,
            // which is why the cancelled round runs first, with the full word list still in place.
            sheets.workbooks[shared().WordListPath] = {
                {QStringLiteral("Svenska"), QStringLiteral("English")}};
        }
        // Cleared per round so that `first()` below reads this round's first pointer change: busy
        // on, with `window.busy` showing that it is off again at the end.
        window.pointerHistory.clear();

        TranslateDrawings();

        EXPECT_EQ(progress.created, 0);
        EXPECT_TRUE(host.startedClasses.isEmpty());
        EXPECT_EQ(drawing->closes, 0);
        EXPECT_FALSE(window.busy);
        EXPECT_EQ(window.pointerHistory.first(), true);
    }
}

TEST_F(TranslateDrawingsTest, ProgressLinesFollowTheDrawingsAndTheirEntities)
{
    // A.dwg alone has entities: two blocks, one of them without attributes, and one text that no
    // pair matches. The counts in the expected lines below come from these three.
    addDrawing(QStringLiteral("A.dwg"),
               {blockWith({attribute(QStringLiteral("T"), QStringLiteral("Motor"))}), blockWith({}),
                text(QStringLiteral("TEXT"), QStringLiteral("x"))});
    addDrawing(QStringLiteral("B.dwg"));
    addDrawing(QStringLiteral("C.dwg"));

    TranslateDrawings();

    ASSERT_EQ(progress.logs.size(), 1);
    const QStringList& log = progress.logs[0];
    // The whole opening text is set and repainted before the window is shown, so it never appears
    // with blank lines.
    const QStringList start{QStringLiteral("line1=Bearbetar 3 ritningar. Vänta..."),
                            QStringLiteral("line2="), QStringLiteral("max1=3"),
                            QStringLiteral("repaint"), QStringLiteral("show")};
    // The expected run is found by its first line and then compared as a slice. Lines before and
    // after it are free, but a line slipped in between, a missing one or a changed order fails.
    const qsizetype at = log.indexOf(start.first());
    ASSERT_GE(at, 0);
    EXPECT_EQ(log.mid(at, start.size()), start);
    // The window is placed before anything else happens to it, so it does not jump on the screen.
    EXPECT_TRUE(log.first().startsWith(QStringLiteral("move=")));

    const QStringList secondDrawing{QStringLiteral("line1=2 av 3 - B.dwg..."),
                                    QStringLiteral("value1=2"),
                                    QStringLiteral("value2=0"),
                                    QStringLiteral("value3=0"),
                                    QStringLiteral("line2="),
                                    QStringLiteral("line3="),
                                    QStringLiteral("repaint")};
    const qsizetype second = log.indexOf(secondDrawing.first());
    ASSERT_GE(second, 0);
    EXPECT_EQ(log.mid(second, secondDrawing.size()), secondDrawing);

    // Steps are counted per entity, not per translated text: the block without attributes still
    // moves bar 2 from 1 to 2, and the text "x" moves bar 3 to 1 although no pair matches it. The
    // blocks are finished before the texts begin.
    const QStringList blocks{QStringLiteral("max2=2"),
                             QStringLiteral("line2=Bearbetar 2 attributblock ..."),
                             QStringLiteral("value2=1"),
                             QStringLiteral("repaint"),
                             QStringLiteral("line2=Bearbetar 2 attributblock ..."),
                             QStringLiteral("value2=2"),
                             QStringLiteral("repaint"),
                             QStringLiteral("max3=1"),
                             QStringLiteral("line3=Bearbetar 1 texter ..."),
                             QStringLiteral("value3=1"),
                             QStringLiteral("repaint")};
    const qsizetype pass = log.indexOf(blocks.first());
    ASSERT_GE(pass, 0);
    EXPECT_EQ(log.mid(pass, blocks.size()), blocks);
    // The third line is hidden only when the text pass is off, and the fixture has switched it on.
    EXPECT_FALSE(log.contains(QStringLiteral("textline=0")));
    EXPECT_EQ(log.last(), QStringLiteral("close"));
}

// With one drawing the opening line uses the singular "ritning", and with Texts at 0 the TEXT
// entity keeps "Motor" although the word list has a pair for it.
TEST_F(TranslateDrawingsTest, OneDrawingWithoutTheTextPassHidesTheThirdLine)
{
    writeSettings({{QStringLiteral("Texts"), QStringLiteral("0")}});
    auto t = text(QStringLiteral("TEXT"), QStringLiteral("Motor"));
    auto drawing = addDrawing(QStringLiteral("A.dwg"), {t});

    TranslateDrawings();

    const QStringList& log = progress.logs.value(0);
    EXPECT_TRUE(log.contains(QStringLiteral("line1=Bearbetar 1 ritning. Vänta...")));
    EXPECT_LT(log.indexOf(QStringLiteral("textline=0")), log.indexOf(QStringLiteral("show")));
    EXPECT_EQ(t->text, QStringLiteral("Motor"));
    // The text pass is the step that deletes and re-adds the set SS, so a log without the deletion
    // shows that the pass did not run.
    EXPECT_FALSE(hostLog().contains(QStringLiteral("Delete SS")));
    EXPECT_EQ(drawing->saves, 1); // saved although nothing changed
}

// One attribute (and one TEXT) run through a whole job per case: the prefix,
// tag, exact and colour rules of the entity steps.
struct EntityCase {
    // Also becomes the test's name through the lambda at the end of the list, so it must differ
    // from the other cases' names.
    const char* name;
    QList<QPair<QString, QString>> settings;
    // Used for the attribute only; the text entity in the same drawing has no tag.
    QString tag;
    QString value;
    QString expectedValue;
    // Empty means that the job must not have set a colour at all, which is different from setting
    // some default colour.
    std::optional<qint16> expectedColor;
};

class EntityStepsTest : public TranslateDrawingsTest,
                        public ::testing::WithParamInterface<EntityCase> {};

// The attribute is what the expectations read. The MTEXT with the same value goes through the same
// job, and the empty box list shows that the run had nothing to report.
TEST_P(EntityStepsTest, RewritesOnlyWhatPassesTheTests)
{
    const EntityCase& c = GetParam();
    writeSettings(c.settings);
    auto a = attribute(c.tag, c.value);
    auto t = text(QStringLiteral("MTEXT"), c.value);
    addDrawing(QStringLiteral("A.dwg"), {blockWith({a}), t});

    TranslateDrawings();

    EXPECT_EQ(a->text, c.expectedValue);
    EXPECT_EQ(a->color, c.expectedColor);
    EXPECT_TRUE(desktop.boxes.isEmpty());
}

using S = QList<QPair<QString, QString>>;
// Names of the settings that the cases vary. A case lists only those its own rule depends on.
const QString kPrefix = QStringLiteral("StringPrefix");
const QString kTags = QStringLiteral("TagFilter");
const QString kColor = QStringLiteral("NewColor");
const QString kExact = QStringLiteral("Exact");
const QString kSingle = QStringLiteral("SingleTranslation");
const QString T = QStringLiteral("TYPE");

// The pairs are easiest to follow by example. With prefix `$`, "$Motor" loses the prefix and
// becomes "Engine", while "$Lucka" has no pair and keeps it. The tag test looks for the tag inside
// the whole filter string, so "YPE" passes "TYPE,DESC" but "type" does not. With Exact at 1, "
// motor " still matches, since outer blanks and letter case are ignored, and "Motor 1" does not.
// With SingleTranslation at 1 the first pair that hits ends the work, so "Pump" stays in "Engine
// och Pump".
INSTANTIATE_TEST_SUITE_P(
    Rules, EntityStepsTest,
    ::testing::Values(
        EntityCase{"prefix removed on a hit", S{{kPrefix, QStringLiteral("$")}}, T,
                   QStringLiteral("$Motor"), QStringLiteral("Engine"), std::nullopt},
        EntityCase{"no prefix, not touched", S{{kPrefix, QStringLiteral("$")}}, T,
                   QStringLiteral("Motor"), QStringLiteral("Motor"), std::nullopt},
        EntityCase{"prefix case counts", S{{kPrefix, QStringLiteral("x")}}, T,
                   QStringLiteral("XMotor"), QStringLiteral("XMotor"), std::nullopt},
        EntityCase{"no pair keeps prefix and colour",
                   S{{kPrefix, QStringLiteral("$")}, {kColor, QStringLiteral("1")}}, T,
                   QStringLiteral("$Lucka"), QStringLiteral("$Lucka"), std::nullopt},
        EntityCase{"tag inside the list", S{{kTags, QStringLiteral("TYPE,DESC")}},
                   QStringLiteral("YPE"), QStringLiteral("Motor"), QStringLiteral("Engine"),
                   std::nullopt},
        EntityCase{"tag case counts", S{{kTags, QStringLiteral("TYPE,DESC")}},
                   QStringLiteral("type"), QStringLiteral("Motor"), QStringLiteral("Motor"),
                   std::nullopt},
        EntityCase{"new colour on a hit", S{{kColor, QStringLiteral("1")}}, T,
                   QStringLiteral("Motor"), QStringLiteral("Engine"), qint16(1)},
        EntityCase{"colour blank", S{{kColor, QStringLiteral("   ")}}, T, QStringLiteral("Motor"),
                   QStringLiteral("Engine"), std::nullopt},
        EntityCase{"colour not a number", S{{kColor, QStringLiteral("red")}}, T,
                   QStringLiteral("Motor"), QStringLiteral("Engine"), std::nullopt},
        EntityCase{"exact 1 needs the whole text", S{{kExact, QStringLiteral("1")}}, T,
                   QStringLiteral("Motor 1"), QStringLiteral("Motor 1"), std::nullopt},
        EntityCase{"exact empty matches parts", S{{kExact, QString()}}, T,
                   QStringLiteral("Motor 1"), QStringLiteral("Engine 1"), std::nullopt},
        EntityCase{"exact 1 whole text", S{{kExact, QStringLiteral("1")}}, T,
                   QStringLiteral(" motor "), QStringLiteral("Engine"), std::nullopt},
        EntityCase{"every pair applies", S{{kSingle, QStringLiteral("0")}}, T,
                   QStringLiteral("Motor och Pump"), QStringLiteral("Engine och Pump EN"),
                   std::nullopt},
        EntityCase{"single translation", S{{kSingle, QStringLiteral("1")}}, T,
                   QStringLiteral("Motor och Pump"), QStringLiteral("Engine och Pump"),
                   std::nullopt}),
    [](const ::testing::TestParamInfo<EntityCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "no
        // prefix, not touched" becomes "no_prefix_not_touched". Another kind of punctuation in a
        // case name would need its own replacement here.
        QString name = QString::fromLatin1(info.param.name);
        name.replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(','));
        return name.toStdString();
    });

// The filter NONE does not contain the tag TYPE, so the attribute stays as it is. TEXT and MTEXT
// have no tag and are translated all the same, and the LINE is left alone because of its type.
TEST_F(TranslateDrawingsTest, TextsAreTranslatedWithoutTheTagTestAndOthersKeepTheirColour)
{
    writeSettings({{kTags, QStringLiteral("NONE")}, {kColor, QStringLiteral("3")}});
    auto tagged = attribute(T, QStringLiteral("Motor"));
    auto t = text(QStringLiteral("TEXT"), QStringLiteral("Pump"));
    // `\P` is the paragraph code of MTEXT. Matching parts of a text replaces the word behind it
    // and leaves the code in place.
    auto m = text(QStringLiteral("MTEXT"), QStringLiteral("\\PMotor"));
    auto untouched = text(QStringLiteral("TEXT"), QStringLiteral("Lucka"));
    auto line = text(QStringLiteral("LINE"), QStringLiteral("Motor"));
    addDrawing(QStringLiteral("A.dwg"), {blockWith({tagged}), t, m, untouched, line});

    TranslateDrawings();

    EXPECT_EQ(tagged->text, QStringLiteral("Motor"));
    EXPECT_EQ(t->text, QStringLiteral("Pump EN"));
    EXPECT_EQ(t->color, qint16(3));
    EXPECT_EQ(m->text, QStringLiteral("\\PEngine"));
    // The new colour marks translated texts only; "Lucka" has no pair and so gets none.
    EXPECT_EQ(untouched->color, std::nullopt);
    EXPECT_EQ(line->text, QStringLiteral("Motor"));
}

// The filter is a wildcard pattern that ignores letter case: `TITLE*` lets "title_a" through and
// stops "FRAME".
TEST_F(TranslateDrawingsTest, OnlyBlocksPassingTheFilterAreVisitedAndUnreadableAttributesSkipped)
{
    writeSettings({{QStringLiteral("BlockNameFilter"), QStringLiteral("TITLE*")}});
    auto inTitle = attribute(T, QStringLiteral("Motor"));
    auto broken = attribute(T, QStringLiteral("Motor"));
    broken->unreadable = true;
    auto other = attribute(T, QStringLiteral("Motor"));
    // The unreadable attribute stands first on purpose: if the job gave up on the block there, the
    // second attribute would stay "Motor".
    addDrawing(QStringLiteral("A.dwg"), {blockWith({broken, inTitle}, QStringLiteral("title_a")),
                                         blockWith({other}, QStringLiteral("FRAME"))});

    TranslateDrawings();

    EXPECT_EQ(inTitle->text, QStringLiteral("Engine"));
    EXPECT_EQ(other->text, QStringLiteral("Motor"));
}

// The failing drawing lies between two good ones, so the test shows both that the earlier one is
// finished and that the loop goes on after the box.
TEST_F(TranslateDrawingsTest, ADrawingThatDoesNotOpenIsReportedAndTheOthersAreProcessed)
{
    auto first = addDrawing(QStringLiteral("A.dwg"));
    // Listed in the grid but never added to the host, so opening it fails. The `addDrawing` call
    // after it selects this row as well.
    window.files << QStringLiteral("missing.dwg");
    auto third = addDrawing(QStringLiteral("C.dwg"));
    const QString missing = joinPath(folder, QStringLiteral("missing.dwg"));

    TranslateDrawings();

    ASSERT_EQ(desktop.boxes.size(), 1);
    EXPECT_EQ(desktop.boxes[0].text,
              QStringLiteral("Filen ") + missing + QStringLiteral(" kunde ej öppnas."));
    EXPECT_EQ(desktop.boxes[0].buttons, desktop::Buttons::Ok);
    EXPECT_EQ(desktop.boxes[0].icon, desktop::Icon::Information);
    EXPECT_EQ(desktop.boxes[0].title, QStringLiteral("Filfel"));
    EXPECT_EQ(first->saves, 1);
    EXPECT_EQ(third->saves, 1);
    // One saving close for each drawing that opened, and none for the missing one.
    EXPECT_EQ(hostLog().count(QStringLiteral("Close save=1")), 2);
}

// After opening, the job compares the full name that the host reports with the path it asked for.
// A different file name counts as a failed opening and gives the same kind of box.
TEST_F(TranslateDrawingsTest, FullNameCheckIgnoresLetterCaseOnly)
{
    auto same = addDrawing(QStringLiteral("A.dwg"));
    auto other = addDrawing(QStringLiteral("B.dwg"));
    // A.dwg reports its own path in capitals, which must pass. B.dwg reports B2.dwg, which must
    // not, so the job may neither change nor close that drawing.
    host.reportedNames[joinPath(folder, QStringLiteral("A.dwg"))] =
        joinPath(folder, QStringLiteral("A.dwg")).toUpper();
    host.reportedNames[joinPath(folder, QStringLiteral("B.dwg"))] =
        joinPath(folder, QStringLiteral("B2.dwg"));

    TranslateDrawings();

    EXPECT_EQ(same->saves, 1);
    EXPECT_EQ(other->closes, 0); // neither processed nor closed
    ASSERT_EQ(desktop.boxes.size(), 1);
    EXPECT_TRUE(desktop.boxes[0].text.contains(QStringLiteral("B.dwg")));
}

// The two passes treat a set left over from before differently: the block pass fetches and empties
// it, and the text pass fetches, deletes and adds it anew.
TEST_F(TranslateDrawingsTest, AnExistingSetSSIsClearedForBlocksAndReplacedForTexts)
{
    auto drawing =
        addDrawing(QStringLiteral("A.dwg"), {blockWith({attribute(T, QStringLiteral("Motor"))})});
    drawing->setNames = {QStringLiteral("Other"), QStringLiteral("SS")};

    TranslateDrawings();

    const QStringList log = hostLog();
    const qsizetype clear = log.indexOf(QStringLiteral("Clear SS"));
    const qsizetype remove = log.indexOf(QStringLiteral("Delete SS"));
    ASSERT_GE(clear, 0);
    ASSERT_GT(remove, clear);
    EXPECT_EQ(log.at(clear - 1), QStringLiteral("Item SS"));
    // `remove` is at least 1 here because it was just shown to lie after `clear`, so the slice can
    // start one entry earlier.
    EXPECT_EQ(log.mid(remove - 1, 3),
              (QStringList{QStringLiteral("Item SS"), QStringLiteral("Delete SS"),
                           QStringLiteral("Add SS")}));
    // One addition in total shows that the block pass reused the set it found instead of adding
    // its own.
    EXPECT_EQ(log.count(QStringLiteral("Add SS")), 1);
    EXPECT_TRUE(drawing->setNames.contains(QStringLiteral("SS"))); // left in the drawing
    EXPECT_TRUE(desktop.boxes.isEmpty());
}

// The log positions around Open matter, not just the entries. `ro=0` opens the drawing for
// writing, which the save at the end needs.
TEST_F(TranslateDrawingsTest, OpeningFollowsTheHostKind)
{
    addDrawing(QStringLiteral("A.dwg"));

    TranslateDrawings();

    const QStringList log = hostLog();
    const qsizetype open = log.indexOf(QStringLiteral("Open A.dwg ro=0"));
    ASSERT_GE(open, 0);
    if (buildHostKind() == HostKind::IntelliCad) {
        // This host kind gets no window state at all and is made visible right after opening. The
        // others get the state both before and after Open, and only then become visible. The
        // number handed to Select also depends on the kind: 11 here, 5 for the others.
        EXPECT_FALSE(log.contains(QStringLiteral("WindowState=2")));
        EXPECT_EQ(log.at(open + 1), QStringLiteral("Visible=1"));
        EXPECT_TRUE(log.contains(QStringLiteral("Select 11")));
    } else {
        EXPECT_EQ(log.at(open - 1), QStringLiteral("WindowState=2"));
        EXPECT_EQ(log.at(open + 1), QStringLiteral("WindowState=2"));
        EXPECT_EQ(log.at(open + 2), QStringLiteral("Visible=1"));
        EXPECT_TRUE(log.contains(QStringLiteral("Select 5")));
    }
}

TEST_F(TranslateDrawingsTest, AHostRunningBeforeTheJobKeepsRunning)
{
    writeSettings({{QStringLiteral("Texts"), QString()}});
    auto drawing = addDrawing(QStringLiteral("A.dwg"));
    // Must come before the job. The pointer is kept so that the instance in use afterwards can be
    // compared with it.
    auto running = startHostBeforeJob();

    TranslateDrawings();

    EXPECT_EQ(drawing->saves, 1);
    if (buildHostKind() == HostKind::IntelliCad) {
        // This host is never attached to: the job's own first start succeeded.
        EXPECT_NE(host.last, running);
        EXPECT_FALSE(host.last->quitCalled);
    } else {
        EXPECT_EQ(host.last, running); // attached: no second instance
        EXPECT_FALSE(running->quitCalled);
        // The one start recorded is the fixture's own, so the job started nothing itself.
        EXPECT_EQ(host.startedClasses.size(), 1);
    }
}

TEST_F(TranslateDrawingsTest, AHostTheJobHadToReachIsQuitAtTheEnd)
{
    // Kinds 1 and 2: nothing runs, so the job starts one. Kind 0: the first
    // start fails and the user is asked to start the editor.
    const bool icad = buildHostKind() == HostKind::IntelliCad;
    // The list is used up one entry per start: the first start fails with this error, and the
    // second finds the list empty and succeeds.
    if (icad)
        host.startErrors = {AutomationErrorNumber::CannotCreate};
    auto drawing = addDrawing(QStringLiteral("A.dwg"));

    TranslateDrawings();

    // Ends the test if no host came up, since the next line follows the pointer.
    ASSERT_TRUE(host.last);
    EXPECT_TRUE(host.last->quitCalled);
    EXPECT_EQ(drawing->saves, 1);
    EXPECT_EQ(desktop.boxes.size(), icad ? 1 : 0);
    if (icad) {
        EXPECT_EQ(desktop.boxes[0].title, QStringLiteral("Riteditor"));
        EXPECT_TRUE(desktop.boxes[0].foreground);
    }
}

// No drawing may be touched when every attempt fails, but the progress window is already open by
// then and must still be closed.
TEST_F(TranslateDrawingsTest, NoHostGivesTheStartFailureAndTouchesNoDrawing)
{
    // The number shown is the one of the last attempt: the start after a
    // failed attach (429), or kind 0's second start.
    host.startErrors = {AutomationErrorNumber::MethodFailed,
                        AutomationErrorNumber::PermissionDenied};
    auto drawing = addDrawing(QStringLiteral("A.dwg"));

    TranslateDrawings();

    const bool icad = buildHostKind() == HostKind::IntelliCad;
    ASSERT_EQ(desktop.boxes.size(), icad ? 2 : 1);
    if (icad) {
        EXPECT_EQ(desktop.boxes[0].text,
                  QStringLiteral("Tessmark ic är ej startad.\rStarta eller gå till Tessmark ic "
                                 "riteditor.\rKlicka OK när riteditorn är igång"));
        EXPECT_EQ(desktop.boxes[0].icon, desktop::Icon::Warning);
    }
    const auto& failure = desktop.boxes.last();
    EXPECT_EQ(failure.text, QStringLiteral("Fel %1: Kan inte starta ").arg(icad ? 70 : 440) +
                                buildConstants().hostName);
    EXPECT_EQ(failure.buttons, desktop::Buttons::Ok);
    EXPECT_EQ(failure.icon, desktop::Icon::Warning);
    EXPECT_EQ(failure.title, QStringLiteral("Fel i Programstart"));
    EXPECT_EQ(progress.logs.value(0).last(), QStringLiteral("close"));
    EXPECT_EQ(drawing->closes, 0);
    // Failed starts are recorded as well, so the list has one class name per attempt: two for kind
    // 0, one for the others.
    EXPECT_EQ(host.startedClasses, QStringList(icad ? 2 : 1, buildHostClass()));
}

TEST_F(TranslateDrawingsTest, TheJobCountsAsRunningWhileItsBoxesAreOpen)
{
    window.files << QStringLiteral("missing.dwg");
    // The row was put into the grid directly, without `addDrawing`, so it still has to be
    // selected.
    window.selectAll();
    bool runningInBox = false;
    // The handler runs while the box is open, which is the only moment when the running state can
    // be seen from inside the job.
    desktop.onMessageBox = [&](const desktop::MessageBoxRequest&) {
        runningInBox = isJobRunning();
    };

    TranslateDrawings();

    ASSERT_EQ(desktop.boxes.size(), 1);
    EXPECT_TRUE(runningInBox);
    EXPECT_FALSE(isJobRunning());
}

TEST_F(TranslateDrawingsTest, SelectionIsReadPerDrawingWhileTheFolderIsTakenOnce)
{
    // A command that slipped through while a box was open changes both; the
    // job keeps its folder but follows the grid's selection.
    window.files << QStringLiteral("missing.dwg");
    auto a = addDrawing(QStringLiteral("A.dwg"));
    auto b = addDrawing(QStringLiteral("B.dwg"));
    // Rows count from 1 in the order they were listed. This has to follow the `addDrawing` calls,
    // which select everything.
    window.selectedRows = {1, 2}; // missing.dwg, A.dwg
    desktop.onMessageBox = [&](const desktop::MessageBoxRequest&) {
        shared().CurrentFolder = QStringLiteral("/elsewhere");
        // The box for row 1 comes up before the job reaches row 2. By then A.dwg is no longer
        // selected and is skipped, while B.dwg in row 3 is selected and gets processed.
        window.selectedRows = {1, 3}; // missing.dwg, B.dwg
    };

    TranslateDrawings();

    EXPECT_EQ(a->closes, 0);
    EXPECT_EQ(b->saves, 1);
    // Only the box for missing.dwg: B.dwg was found in the folder taken at the start, because in
    // the changed folder it would have failed to open and raised a second box.
    EXPECT_EQ(desktop.boxes.size(), 1);
}
