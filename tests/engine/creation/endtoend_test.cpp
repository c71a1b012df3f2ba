// The creation job from real drawing files to a real workbook: the drawings
// are DXF files opened by the built-in host, the texts go through the
// temporary database, and the workbook is read back from its .xls file.
#include "engine/creation/CreateWordList.h"
#include "engine/drawingjob/HostConnection.h"
#include "engine/settings/AppSettings.h"
#include "engine/text/TranslationTable.h"
#include "engine/wordlist/WordList.h"

#include "DxfBuilder.h"
#include "JobFixture.h"
#include "WorkbookReading.h"

#include "platform/sheet/xls/XlsFile.h"

using namespace kalvento;
using test::DrawingBuilder;
using test::HeaderRow;

namespace {

using EndToEnd = test::JobFixture;
using Attrs = DrawingBuilder::Attributes;
using V = test::DxfVersion;

// Takes UTF-16 literals, so letters such as "Ω" reach the test as single characters.
QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// A folder with every kind of drawing the job meets: one title block with the
// page tag, none, two, one without the page tag, and a file that is not a
// drawing at all.
class Drawings : public EndToEnd {
protected:
    void SetUp() override
    {
        // The page tag is written in lower case while the drawings use "PAGE", so finding page 3
        // also shows that case does not count there. The tag filter leaves out "OTHER", and its
        // value "Dold" must not turn up in the workbook.
        writeSettings(QStringLiteral("BlockNameFilter=SYM*\r\nPageBlock=RAM\r\nPageTag=page\r\n"
                                     "Texts=1\r\nTagFilter=TYPE,DESC\r\n"));
        // Holds the cases that meet within one drawing: one title block giving page 3, "Motor" and
        // "motor" as the same text in two spellings, a number that stays because IgnoreNumeric is
        // not set, a character outside code page 1252, and a text with outer spaces.
        DrawingBuilder(V::R12)
            .insert(QStringLiteral("RAM"), QStringLiteral("RAM"),
                    Attrs{{QStringLiteral("TITLE"), QStringLiteral("Ritning")},
                          {QStringLiteral("PAGE"), QStringLiteral("3")}})
            .insert(QStringLiteral("SYMBOL1"), QStringLiteral("EL"),
                    Attrs{{QStringLiteral("TYPE"), QStringLiteral("Motor")},
                          {QStringLiteral("DESC"), QStringLiteral("Pump [P1]")},
                          {QStringLiteral("OTHER"), QStringLiteral("Dold")}})
            .insert(QStringLiteral("SYMBOL2"), QStringLiteral("EL"),
                    Attrs{{QStringLiteral("TYPE"), QStringLiteral("motor")},
                          {QStringLiteral("TYPE"), QStringLiteral("123")}})
            .text(QStringLiteral("Ventil"), QStringLiteral("T"))
            .text(s(u"Ωmega"))
            .text(QStringLiteral("  Trimmad  "))
            .write(folder, QStringLiteral("a.dwg"));
        QFile::copy(test::dataPath(QStringLiteral("dxf/not_dxf.dwg")),
                    folder + QStringLiteral("/e.dwg"));
        // Has no title block at all, so its texts get an empty page. The MTEXT contains "\P", the
        // code for a paragraph break, and must reach the workbook with the backslash and the
        // letter still in it.
        DrawingBuilder(V::R2018)
            .insert(QStringLiteral("SYM"), QStringLiteral("0"),
                    Attrs{{QStringLiteral("TYPE"), QStringLiteral("MOTOR")}})
            .mtext(QStringLiteral("Anm\\Pärkning"))
            .text(QStringLiteral("Ventil"))
            .write(folder, QStringLiteral("b.dwg"));
        // Two title blocks with different pages leave the page undecided, so "Motor" is listed
        // under its layer EL2 and "Kabel" under TL.
        DrawingBuilder(V::R12)
            .insert(QStringLiteral("RAM"), QStringLiteral("L1"),
                    Attrs{{QStringLiteral("PAGE"), QStringLiteral("7")}})
            .insert(QStringLiteral("RAM"), QStringLiteral("L2"),
                    Attrs{{QStringLiteral("PAGE"), QStringLiteral("8")}})
            .insert(QStringLiteral("SYMBOL"), QStringLiteral("EL2"),
                    Attrs{{QStringLiteral("TYPE"), QStringLiteral("Motor")}})
            .text(QStringLiteral("Kabel"), QStringLiteral("TL"))
            .write(folder, QStringLiteral("c.dwg"));
        // The title block is there but lacks the page tag, which must count as an empty page and
        // not fall back to the layer as with two title blocks.
        DrawingBuilder(V::R12)
            .insert(QStringLiteral("RAM"), QStringLiteral("0"),
                    Attrs{{QStringLiteral("TITLE"), QStringLiteral("Utan sida")}})
            .insert(QStringLiteral("SYM"), QStringLiteral("0"),
                    Attrs{{QStringLiteral("TYPE"), QStringLiteral("Kabel")}})
            .write(folder, QStringLiteral("d.dwg"));
    }
};

TEST_F(Drawings, GathersEveryDrawingIntoTheNewWorkbook)
{
    // Taken before the job, so that the comparison at the end shows whether opening the drawings
    // changed a byte of them.
    const auto before = drawingHashes();
    selectDrawings({QStringLiteral("a.dwg"), QStringLiteral("e.dwg"), QStringLiteral("b.dwg"),
                    QStringLiteral("c.dwg"), QStringLiteral("d.dwg")});
    CreateWordListFromDrawings();

    // a.dwg: page 3 from its title block. b.dwg and d.dwg: no page. c.dwg: two
    // title blocks, so each text takes its entity's layer. Texts that differ
    // only in case are one row under their first spelling.
    EXPECT_EQ(test::workbookRows(workbook),
              (QStringList{HeaderRow, QStringLiteral("123||3"), s(u"Ωmega||3"),
                           QStringLiteral("Anm\\Pärkning||"), QStringLiteral("Kabel||,TL"),
                           QStringLiteral("Motor||,3,EL2"), QStringLiteral("Pump [P1]||3"),
                           QStringLiteral("Trimmad||3"), QStringLiteral("Ventil||,3")}));

    // One box for five drawings: e.dwg is reported and passed over, and the three after it are
    // still read.
    ASSERT_EQ(desktop.boxes.size(), 1);
    EXPECT_EQ(desktop.boxes[0].text,
              QStringLiteral("Filen ") + folder + QStringLiteral("/e.dwg kunde ej öppnas."));
    EXPECT_EQ(desktop.boxes[0].icon, desktop::Icon::Information);
    EXPECT_EQ(desktop.boxes[0].title, QStringLiteral("Filfel"));

    EXPECT_EQ(drawingHashes(), before) << "every drawing is closed without saving";
    EXPECT_EQ(GetAppSetting(QStringLiteral("WordList"), QString()), workbook);
    EXPECT_EQ(desktop.openedDocuments, QStringList{workbook}) << "handed to the user";

    ASSERT_EQ(progress.logs.size(), 1);
    const QStringList& log = progress.logs[0];
    EXPECT_EQ(log.first(), QStringLiteral("move=1072.5,3450"));
    EXPECT_TRUE(log.contains(QStringLiteral("line1=Bearbetar 5 ritningar. Vänta...")));
    // The count follows the selection, so the unreadable e.dwg keeps its place as number 2 and
    // b.dwg is the third.
    EXPECT_TRUE(log.contains(QStringLiteral("line1=3 av 5 - b.dwg...")));
    EXPECT_FALSE(log.contains(QStringLiteral("textline=0")));
    EXPECT_EQ(log.last(), QStringLiteral("close"));
}

// A second job starts from an empty database and exports only its own texts.
TEST_F(Drawings, SecondJobExportsOnlyItsOwnTexts)
{
    selectDrawings({QStringLiteral("a.dwg")});
    CreateWordListFromDrawings();
    // The path is copied before the fixture's workbook is pointed elsewhere, so that the first
    // file can be checked after the second job.
    const QString first = workbook;

    workbook = test::makeTempFolder(QStringLiteral("second")) + QStringLiteral("/andra.xls");
    selectDrawings({QStringLiteral("d.dwg")});
    CreateWordListFromDrawings();
    EXPECT_EQ(test::workbookRows(workbook), (QStringList{HeaderRow, QStringLiteral("Kabel||")}));
    // Seven rows are the header and the six different texts of a.dwg: Motor, Pump [P1], 123,
    // Ventil, Ωmega and Trimmad.
    EXPECT_EQ(test::workbookRows(first).size(), 7) << "the first workbook stays";
}

// The settings that change what is gathered, wired through the job.
TEST_F(EndToEnd, FilterSettingsShapeTheItems)
{
    writeSettings(QStringLiteral("BlockNameFilter=*\r\nStringPrefix=#\r\nMinLengthExport=6\r\n"
                                 "IgnoreNumeric=1\r\nBracketExport=1\r\nTexts=1\r\n"));
    // With prefix "#", minimum length 6 and bracket mode, "#Motor" leaves 5 characters and no
    // bracket, "Motor [X9]" lacks the prefix, and "#[ab]" leaves 4 characters; none of them gives
    // a row. "#[ab] cd" leaves 7 characters and gives "[ab]".
    DrawingBuilder(V::R2018)
        .insert(QStringLiteral("B"), QStringLiteral("0"),
                Attrs{{QStringLiteral("A"), QStringLiteral("#Motor [M1] och [M2]")},
                      {QStringLiteral("A"), QStringLiteral("#Motor")},
                      {QStringLiteral("A"), QStringLiteral("Motor [X9]")},
                      {QStringLiteral("A"), QStringLiteral("#[ab] cd")},
                      {QStringLiteral("A"), QStringLiteral("#[ab]")}})
        .text(QStringLiteral("#]xyzzy["))
        .text(QStringLiteral("#[1] 2,5"))
        .text(QStringLiteral("#[1]x[2]"))
        .write(folder, QStringLiteral("f.dwg"));
    selectDrawings({QStringLiteral("f.dwg")});
    CreateWordListFromDrawings();
    // "[1]" comes from two texts but has one row. It stays although numbers are ignored, because
    // the number test sees the whole text "[1] 2,5", which is not a number. "]xyzzy[" has both
    // brackets in the wrong order and is kept whole.
    EXPECT_EQ(test::workbookRows(workbook),
              (QStringList{HeaderRow, QStringLiteral("[1]||"), QStringLiteral("[2]||"),
                           QStringLiteral("[ab]||"), QStringLiteral("[M1]||"),
                           QStringLiteral("[M2]||"), QStringLiteral("]xyzzy[||")}));
}

// Bar 2 runs over the host's own indexes (0-based hosts refuse the maximum 0
// of a single block reference); bar 3 counts the texts from 1.
TEST_F(EndToEnd, ProgressBarsFollowTheHostsIndexes)
{
    writeSettings(QStringLiteral("BlockNameFilter=SYM\r\nTexts=1\r\n"));
    DrawingBuilder builder;
    // Three block references without attributes and three texts, so both bars have three steps and
    // the number base of the host shows in the log.
    for (int i = 0; i < 3; ++i)
        builder.insert(QStringLiteral("SYM"), QStringLiteral("0"))
            .text(QStringLiteral("t%1").arg(i));
    builder.write(folder, QStringLiteral("three.dwg"));
    DrawingBuilder()
        .insert(QStringLiteral("SYM"), QStringLiteral("0"))
        .write(folder, QStringLiteral("one.dwg"));
    selectDrawings({QStringLiteral("three.dwg"), QStringLiteral("one.dwg")});
    CreateWordListFromDrawings();

    ASSERT_EQ(progress.logs.size(), 1);
    // Keeps the entries of bars 2 and 3 alone; the bar for the drawings and the text lines would
    // blur the sequence that is compared.
    QStringList bars;
    for (const QString& entry : progress.logs[0])
        if (entry.startsWith(QLatin1String("max2")) || entry.startsWith(QLatin1String("value2")) ||
            entry.startsWith(QLatin1String("max3")) || entry.startsWith(QLatin1String("value3")))
            bars << entry;
    // With three block references a host counting from 1 gives maximum 3 and values 1 to 3, and
    // one counting from 0 gives maximum 2 and values 0 to 2. Both bars go back to 0 at the start
    // of each drawing. The second drawing has no texts, so no maximum for bar 3 follows there.
    const bool fromOne = buildHostKind() == HostKind::IntelliCad;
    const QString expected =
        fromOne ? QStringLiteral("value2=0 value3=0 max2=3 value2=1 value2=2 value2=3 max3=3 "
                                 "value3=1 value3=2 value3=3 value2=0 value3=0 max2=1 value2=1")
                : QStringLiteral("value2=0 value3=0 max2=2 value2=0 value2=1 value2=2 max3=3 "
                                 "value3=1 value3=2 value3=3 value2=0 value3=0 max2=0 value2=0");
    EXPECT_EQ(bars.join(QLatin1Char(' ')), expected);
    // The lines state the number of items, 3 on either kind of host, even where the bar's maximum
    // is 2.
    EXPECT_TRUE(progress.logs[0].contains(QStringLiteral("line2=Bearbetar 3 attributblock ...")));
    EXPECT_TRUE(progress.logs[0].contains(QStringLiteral("line3=Bearbetar 3 texter ...")));
}

// "Texts" above 0 runs the text pass; below 1 hides its progress line.
TEST_F(EndToEnd, TextsSettingDecidesTheTextPassAndItsLine)
{
    struct Case {
        const char* value;
        bool gathered;
        bool lineShown;
    };
    // The middle case separates the two effects: "0,5" is above 0, so the text is gathered, but
    // below 1, so the line is hidden. Missing and unreadable values act like 0.
    const Case cases[] = {{"", false, false},
                          {"0", false, false},
                          {"0,5", true, false},
                          {"1", true, true},
                          {"abc", false, false}};
    DrawingBuilder().text(QStringLiteral("Text")).write(folder, QStringLiteral("t.dwg"));
    for (const Case& c : cases) {
        writeSettings(QStringLiteral("Texts=") + QString::fromUtf8(c.value));
        selectDrawings({QStringLiteral("t.dwg")});
        CreateWordListFromDrawings();
        // A job that gathers nothing still writes a workbook with the header row, so the size is 1
        // and not 0.
        EXPECT_EQ(test::workbookRows(workbook).size(), c.gathered ? 2 : 1) << c.value;
        ASSERT_FALSE(progress.logs.isEmpty());
        // The entry "textline=0" is the hiding of the line, so it must be present exactly when the
        // line is not to be shown.
        EXPECT_EQ(progress.logs.last().contains(QStringLiteral("textline=0")), !c.lineShown)
            << c.value;
    }
}

// The new word list, once a translation is filled in, serves the translation
// job as its word list.
TEST_F(Drawings, NewWordListWorksAsAWordList)
{
    selectDrawings({QStringLiteral("a.dwg")});
    CreateWordListFromDrawings();
    {
        // The translator fills in column 2 (rows and columns from 0 here).
        sheet::WorksheetData data = sheet::readWorkbookFile(workbook);
        // The rows are sorted: header, 123, Ωmega, Motor, Pump [P1] and so on, which puts these
        // two at 2 and 4. The checks stop the test if that order changes, before a translation
        // lands beside the wrong text.
        ASSERT_EQ(data.cell(2, 0), s(u"Ωmega"));
        data.setCell(2, 1, QStringLiteral("Omega"));
        ASSERT_EQ(data.cell(4, 0), QStringLiteral("Pump [P1]"));
        data.setCell(4, 1, QStringLiteral("Pump [P1] EN"));
        sheet::writeWorkbookFile(workbook, data);
    }
    shared().WordListPath = workbook;
    TranslationTable Translations;
    // These column numbers count from 1, so column 2 is the one filled in above as index 1.
    ASSERT_TRUE(LoadWordList({{1}, 2}, Translations));
    // Rows without a translation are left out, and the header row counts as a pair because both
    // its cells are filled. "Ωmega" comes back as \U+03A9mega, the escaped form in which R12
    // drawings carry it.
    EXPECT_EQ(
        Translations.pairs(),
        (QVector<TranslationPair>{{QStringLiteral("Ursprunglig text"), s(u"Nytt språk")},
                                  {QStringLiteral("\\U+03A9mega"), QStringLiteral("Omega")},
                                  {QStringLiteral("Pump [P1]"), QStringLiteral("Pump [P1] EN")}}));
}

} // namespace
