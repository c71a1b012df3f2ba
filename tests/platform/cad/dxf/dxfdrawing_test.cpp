// The drawing layer on its own: what the index holds, that unchanged bytes
// survive a write, and that a change touches only the lines it must.
#include "platform/cad/dxf/DxfDrawing.h"

#include "DxfBuilder.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QRegularExpression>

#include <iterator>

#include <gtest/gtest.h>

using namespace kalvento;
using namespace kalvento::cad::dxf;

namespace {

// Most tests here open bytes, change a text or colour, and compare the serialized result with the
// original in which the expected lines were replaced by hand, so a stray change anywhere in the
// file shows up. This helper reports a failed open with its error text, but it returns a value and
// so cannot stop the test. It then hands back a null pointer, which is why callers assert on the
// drawing before they use it.
std::unique_ptr<Drawing> openBytes(const QByteArray& bytes)
{
    OpenResult result = Drawing::fromBytes(bytes);
    EXPECT_TRUE(result.drawing) << (result.error ? result.error->toString().toStdString() : "");
    return std::move(result.drawing);
}

std::unique_ptr<Drawing> openFixture(const char* name)
{
    return openBytes(test::readFile(test::dataPath(QStringLiteral("dxf/") + QLatin1String(name))));
}

// Entity numbers of the top-level entities of one type.
QVector<int> entitiesOfType(const Drawing& drawing, const QString& type)
{
    // The numbers are positions in entities(), the same that text(), setText() and setColor()
    // take. ATTRIBs are left out, so asking for that type gives an empty list; they are reached
    // through their INSERT.
    QVector<int> result;
    for (int i = 0; i < std::ssize(drawing.entities()); ++i)
        if (drawing.entities()[i].kind != EntityKind::Attrib && drawing.typeName(i) == type)
            result.append(i);
    return result;
}

// The entity number of the n-th attribute (from 1) of the first INSERT.
int attribute(const Drawing& drawing, int n)
{
    // The attributes come directly after their INSERT in the index: if the INSERT is entity 4,
    // attribute 2 is entity 6. The drawing must hold an INSERT, since first() on an empty list is
    // not allowed, and n is not checked against the attribute count.
    return entitiesOfType(drawing, QStringLiteral("INSERT")).first() + n;
}

QStringList texts(const Drawing& drawing, const QString& type)
{
    QStringList result;
    for (int entity : entitiesOfType(drawing, type))
        result << drawing.text(entity).value_or(QStringLiteral("<none>"));
    return result;
}

// Both ways of decoding are covered: drawings in a code page, with one and with two bytes to a
// character, and drawings in UTF-8.
const char* const Fixtures[] = {"r12_attribs.dxf",
                                "r2000_attribs.dxf",
                                "r2018_attribs.dxf",
                                "codepage_ansi_1251.dxf",
                                "codepage_ansi_932.dxf",
                                "r2018_escapes.dxf",
                                "r2018_multiline_attribs.dxf"};

TEST(DxfDrawing, UnchangedDrawingWritesBackByteForByte)
{
    for (const char* name : Fixtures) {
        SCOPED_TRACE(name);
        const QByteArray original =
            test::readFile(test::dataPath(QStringLiteral("dxf/") + QLatin1String(name)));
        auto drawing = openBytes(original);
        ASSERT_TRUE(drawing);
        EXPECT_FALSE(drawing->isModified());
        // With no edits the input must come out again to the byte, including line ends, padding
        // and tags that the index has no use for.
        EXPECT_EQ(drawing->serialize(), original);

        // Writing back the value a text already has is no change either,
        // however the file writes it (escapes in lower case included).
        for (int entity = 0; entity < std::ssize(drawing->entities()); ++entity)
            if (auto text = drawing->text(entity))
                drawing->setText(entity, *text);
        // The comparison has to be made on the decoded value. Encoding the text afresh could
        // change bytes: in a UTF-8 file an escape such as \U+0416 would come back as the character
        // itself.
        EXPECT_FALSE(drawing->isModified());
        EXPECT_EQ(drawing->serialize(), original);
    }
}

// Model space and the layouts are indexed, block definitions are not; the
// ATTRIBs follow their INSERT.
TEST(DxfDrawing, IndexHoldsModelSpaceAndLayoutsOnly)
{
    for (const char* name : {"r2000_attribs.dxf", "r2018_attribs.dxf"}) {
        SCOPED_TRACE(name);
        auto drawing = openFixture(name);
        ASSERT_TRUE(drawing);
        // The two layout texts and the block text separate the cases: the first two stand in
        // spaces that are indexed, the third inside a block definition. ATTDEFs belong to block
        // definitions, so none may turn up either.
        const QStringList allTexts = texts(*drawing, QStringLiteral("TEXT"));
        EXPECT_TRUE(allTexts.contains(QStringLiteral("Layout two")));
        EXPECT_TRUE(allTexts.contains(QStringLiteral("Aktiv pappersrymd")));
        EXPECT_FALSE(allTexts.contains(QStringLiteral("Block definition text")));
        EXPECT_EQ(entitiesOfType(*drawing, QStringLiteral("ATTDEF")).size(), 0);

        const QVector<int> inserts = entitiesOfType(*drawing, QStringLiteral("INSERT"));
        ASSERT_EQ(inserts.size(), 2);
        const int title = inserts[0];
        ASSERT_EQ(drawing->entities()[title].attribCount(), 3);
        QStringList tags;
        // Group 2 of an ATTRIB is its tag, so the three entities after the INSERT are identified
        // by tag and in file order. For the INSERT itself, group 2 is the name of the block.
        for (int a = 1; a <= 3; ++a) {
            EXPECT_EQ(drawing->entities()[title + a].kind, EntityKind::Attrib);
            tags << drawing->firstValue(title + a, 2).value_or(QString());
        }
        EXPECT_EQ(tags, (QStringList{QStringLiteral("PAGE"), QStringLiteral("TITLE"),
                                     QStringLiteral("DESC")}));
        EXPECT_EQ(drawing->firstValue(inserts[1], 2), QStringLiteral("Frame12"));
        EXPECT_EQ(drawing->layer(title), QStringLiteral("TITLE"));
    }
}

// Texts reach the boundary with every code unit above 0xFF escaped: decoded
// from UTF-8 from R2007 on, from the code page before; escapes that stand in
// an older file stay as they are.
TEST(DxfDrawing, ReadsTextsInTheEscapedForm)
{
    auto r12 = openFixture("r12_attribs.dxf");
    auto r2000 = openFixture("r2000_attribs.dxf");
    auto r2018 = openFixture("r2018_attribs.dxf");
    ASSERT_TRUE(r12 && r2000 && r2018);

    // The limit is the Unicode value, not the byte in the file. The euro sign is a single byte in
    // Windows-1252 but has the value 20AC, so it is escaped; ö is F6 and stays a plain character.
    EXPECT_EQ(texts(*r12, QStringLiteral("TEXT")),
              (QStringList{QStringLiteral("Dörr \\U+20AC"), QStringLiteral("Pappersrymd")}));
    EXPECT_EQ(r12->text(1), QStringLiteral("1"));
    EXPECT_EQ(r12->text(2), QStringLiteral("Ritning é"));
    EXPECT_EQ(r12->text(3), QStringLiteral("\\U+0416urnal"));

    EXPECT_EQ(r2000->text(attribute(*r2000, 3)),
              QStringLiteral("\\U+041F\\U+043B\\U+0430\\U+043D"));
    EXPECT_TRUE(
        texts(*r2000, QStringLiteral("TEXT")).contains(QStringLiteral("Dörr \\U+20AC \\U+0416")));

    EXPECT_EQ(r2018->text(attribute(*r2018, 3)),
              QStringLiteral(
                  "\\U+041F\\U+043B\\U+0430\\U+043D \\U+044D\\U+0442\\U+0430\\U+0436\\U+0430"));
    // A character beyond FFFF is two UTF-16 units and gets two escapes: U+1F600 becomes D83D and
    // DE00.
    EXPECT_TRUE(texts(*r2018, QStringLiteral("TEXT"))
                    .contains(QStringLiteral("Dörr \\U+20AC \\U+0416 \\U+95E8 \\U+D83D\\U+DE00")));

    // The long MTEXT comes back whole, its group 3 chunks joined with group 1.
    const QStringList mtexts = texts(*r2018, QStringLiteral("MTEXT"));
    ASSERT_EQ(mtexts.size(), 1);
    // More than 500 characters cannot fit into two pieces of 250, so a reader that lost a chunk or
    // kept only group 1 would fail here or at the checks of start and end.
    EXPECT_GT(mtexts[0].size(), 500);
    EXPECT_TRUE(mtexts[0].startsWith(QStringLiteral("Detta är en lång anmärkning")));
    EXPECT_TRUE(mtexts[0].endsWith(QStringLiteral("\\U+20AC-tecken.")));
    EXPECT_EQ(texts(*r2000, QStringLiteral("MTEXT")), mtexts)
        << "the same text in cp1252 and UTF-8";
}

// Texts whose tags stand in unusual places read as a scan of the entity
// finds them, also once the drawing is rewritten.
TEST(DxfDrawing, UnusualTextShapesReadAsTheirTagsSay)
{
    using test::dxfTags;
    // An empty optional means that the entity has no text, which differs from an empty text. The
    // cases fix the order of precedence: chunks come before the value wherever they stand, the
    // first group 1 wins, and tags after group 101 or in extended data do not count.
    const struct {
        const char* name;
        QByteArray entity;
        std::optional<QString> text;
    } cases[] = {
        {"value before its chunks",
         dxfTags({{0, "MTEXT"}, {8, "0"}, {1, "end"}, {3, "aa"}, {3, "bb"}}),
         QStringLiteral("aabbend")},
        {"chunks and no value", dxfTags({{0, "MTEXT"}, {8, "0"}, {3, "aa"}, {3, "bb"}}),
         QStringLiteral("aabb")},
        {"no value", dxfTags({{0, "MTEXT"}, {8, "0"}, {7, "Standard"}}), std::nullopt},
        {"two values", dxfTags({{0, "TEXT"}, {8, "0"}, {1, "first"}, {1, "second"}}),
         QStringLiteral("first")},
        {"embedded value after its own",
         dxfTags({{0, "TEXT"}, {1, "own"}, {101, "Embedded Object"}, {1, "embedded"}}),
         QStringLiteral("own")},
        {"embedded value only", dxfTags({{0, "TEXT"}, {101, "Embedded Object"}, {1, "embedded"}}),
         std::nullopt},
        {"value in extended data", dxfTags({{0, "TEXT"}, {1001, "APP"}, {1000, "x"}}),
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same neighbour stands on both sides, so the odd entity is number 1. If its tags were
        // read too far in either direction, or an edit hit the wrong place, entity 0 or 2 would
        // change.
        const QByteArray before = dxfTags({{0, "TEXT"}, {8, "0"}, {1, "neighbour"}});
        const QByteArray file = test::dxfDrawing("AC1032", before + c.entity + before);
        auto drawing = openBytes(file);
        ASSERT_TRUE(drawing);
        ASSERT_EQ(drawing->entities().size(), 3u);
        EXPECT_EQ(drawing->text(1), c.text);
        EXPECT_EQ(drawing->text(0), QStringLiteral("neighbour"));
        EXPECT_EQ(drawing->text(2), QStringLiteral("neighbour"));

        // Rewriting every text the drawing offers, then reading it back.
        for (int entity = 0; entity < 3; ++entity)
            if (const auto text = drawing->text(entity))
                drawing->setText(entity, QStringLiteral("ny ") + *text);
        auto reread = openBytes(drawing->serialize());
        ASSERT_TRUE(reread);
        EXPECT_EQ(reread->text(0), QStringLiteral("ny neighbour"));
        EXPECT_EQ(reread->text(2), QStringLiteral("ny neighbour"));
        // The new text is expected back only where the record has a value offset. Otherwise the
        // entity must read as before, whether that is its chunks or no text.
        if (c.text && drawing->entities()[1].valueOffset >= 0)
            EXPECT_EQ(reread->text(1), QStringLiteral("ny ") + *c.text);
        else
            EXPECT_EQ(reread->text(1), c.text);
    }
}

TEST(DxfDrawing, EntityLineIsCountedFromTheFile)
{
    const QByteArray lf = test::dxfDrawing(
        "AC1015", test::dxfTags({{0, "TEXT"}, {8, "0"}, {1, "a"}, {0, "TEXT"}, {8, "0"}, {1, "b"}}));
    const int first = int(lf.left(lf.indexOf("  0\nTEXT")).count('\n')) + 1;
    // The same numbers must hold with CR LF, so a line end of two bytes counts once.
    for (const QByteArray& file : {lf, QByteArray(lf).replace("\n", "\r\n")}) {
        auto drawing = openBytes(file);
        ASSERT_TRUE(drawing);
        EXPECT_EQ(drawing->line(0), first);
        EXPECT_EQ(drawing->line(1), first + 6);
    }
}

TEST(DxfDrawing, TextChangeReplacesOnlyTheValue)
{
    const QByteArray original =
        test::readFile(test::dataPath(QStringLiteral("dxf/r2000_attribs.dxf")));
    auto drawing = openBytes(original);
    ASSERT_TRUE(drawing);
    const int title = attribute(*drawing, 2);
    // Each part takes another way into Windows-1252: the Cyrillic letter is not in the code page
    // and stays an escape, ö becomes F6 and the euro sign 80. A caret starts a control code in
    // DXF, so a literal one is written with a space after it, yet reads back as "^x".
    ASSERT_TRUE(drawing->setText(title, QStringLiteral("Plan \\U+0416 ö € ^x")));
    EXPECT_TRUE(drawing->isModified());
    EXPECT_EQ(drawing->text(title), QStringLiteral("Plan \\U+0416 ö \\U+20AC ^x"));

    QByteArray expected = original;
    const QByteArray oldLine = "  1\r\nRitning \xE9\r\n";
    // replace() changes each match it finds, so the old line must occur exactly once for the
    // expected bytes to be right.
    ASSERT_EQ(expected.count(oldLine), 1);
    expected.replace(oldLine, "  1\r\nPlan \\U+0416 \xF6 \x80 ^ x\r\n");
    EXPECT_EQ(drawing->serialize(), expected);
}

TEST(DxfDrawing, TextChangeInUtf8Drawing)
{
    const QByteArray original =
        test::readFile(test::dataPath(QStringLiteral("dxf/r2018_attribs.dxf")));
    auto drawing = openBytes(original);
    ASSERT_TRUE(drawing);
    // The letter and the surrogate pair become UTF-8, the pair as one sequence of four bytes.
    // \U+00E9 stays as typed, because a character up to FF is not escaped in this form. The line
    // break becomes ^J: a raw one would end the value's line and shift the pairing of codes and
    // values after it.
    ASSERT_TRUE(
        drawing->setText(attribute(*drawing, 1),
                         QStringLiteral("\\U+0416 é \\U+D83D\\U+DE00 \\U+00E9 line\nbreak")));
    QByteArray expected = original;
    // A group 1 holding "1" is too common to search for alone; the marker that follows ties it to
    // this attribute.
    const QByteArray page = "  1\n1\n100\nAcDbAttribute";
    ASSERT_EQ(expected.count(page), 1);
    expected.replace(
        expected.indexOf(page), page.size(),
        "  1\n\xD0\x96 \xC3\xA9 \xF0\x9F\x98\x80 \\U+00E9 line^Jbreak\n100\nAcDbAttribute");
    EXPECT_EQ(drawing->serialize(), expected);
}

TEST(DxfDrawing, ColourIsWrittenAfterTheLayerAndDropsTrueColour)
{
    const QByteArray original =
        test::readFile(test::dataPath(QStringLiteral("dxf/r2000_attribs.dxf")));
    auto drawing = openBytes(original);
    ASSERT_TRUE(drawing);
    drawing->setColor(attribute(*drawing, 1), 5); // PAGE: no 62 yet
    drawing->setColor(attribute(*drawing, 2), 3); // TITLE: 62 = 2 and a true colour 420
    const QByteArray out = drawing->serialize();

    QByteArray expected = original;
    // The stretch from the layer to the value "1" identifies the PAGE attribute, as the layer tag
    // alone also occurs elsewhere. The new 62 goes directly after the layer, its value padded to
    // six characters.
    const QByteArray pageBefore = "  8\r\nTITLE\r\n100\r\nAcDbText\r\n 10\r\n1.0\r\n 20\r\n5.0\r\n "
                                  "30\r\n0.0\r\n 40\r\n2.5\r\n  1\r\n1\r\n";
    ASSERT_EQ(expected.count(pageBefore), 1);
    expected.replace(pageBefore,
                     "  8\r\nTITLE\r\n 62\r\n     5\r\n100\r\nAcDbText\r\n 10\r\n1.0\r\n "
                     "20\r\n5.0\r\n 30\r\n0.0\r\n 40\r\n2.5\r\n  1\r\n1\r\n");
    // Here the number is replaced where it stands and the 420 tag goes with both its lines.
    // Programs that read true colour prefer it to the number, so the new colour would not show if
    // it stayed.
    const QByteArray titleBefore = " 62\r\n     2\r\n420\r\n16711680\r\n";
    ASSERT_EQ(expected.count(titleBefore), 1);
    expected.replace(titleBefore, " 62\r\n     3\r\n");
    EXPECT_EQ(out, expected);
}

// Setting the colour an entity already shows is no change; a true colour
// beside the same number still goes, and the last colour set is the one
// that counts.
TEST(DxfDrawing, SameColourIsNoChange)
{
    const QByteArray plain = test::dxfTags({{0, "TEXT"}, {8, "0"}, {62, "     5"}, {1, "plain"}});
    const QByteArray overridden =
        test::dxfTags({{0, "TEXT"}, {8, "0"}, {62, "     5"}, {420, "255"}, {1, "true"}});
    const QByteArray original = test::dxfDrawing("AC1015", plain + overridden);
    // Colours are set one after another on one entity. Setting 3 and then 5 on the plain text ends
    // where the file began and counts as unmodified; 5 and then 3 does not. Entity 1 is modified
    // even by its own number 5, because its true colour is dropped.
    const struct {
        int entity;
        QVector<qint16> colors;
        bool modified;
    } cases[] = {
        {0, {5}, false},
        {0, {3, 5}, false},
        {0, {5, 3}, true},
        {1, {5}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entity);
        auto drawing = openBytes(original);
        ASSERT_TRUE(drawing);
        for (const qint16 color : c.colors)
            drawing->setColor(c.entity, color);
        EXPECT_EQ(drawing->isModified(), c.modified);
        const QByteArray out = drawing->serialize();
        EXPECT_EQ(out == original, !c.modified);
        // The 420 tag belongs to entity 1, so it must survive whatever is done to entity 0.
        EXPECT_EQ(out.contains("420\n255\n"), c.entity == 0);
    }
}

// A new colour number goes after the entity's own layer, else after its
// entity marker, else after its type; tags of an embedded object are not the
// entity's.
TEST(DxfDrawing, NewColourNumberFindsItsPlace)
{
    using test::dxfTags;
    // In the last case the embedded object already holds a 62 with the very number being set.
    // Taken for the entity's own, it would make the call look like no change, and the drawing
    // would stay unmodified.
    const struct {
        QByteArray before, after;
    } cases[] = {
        {dxfTags({{0, "TEXT"}, {100, "AcDbEntity"}, {8, "L"}, {1, "x"}}),
         dxfTags({{0, "TEXT"}, {100, "AcDbEntity"}, {8, "L"}, {62, "     1"}, {1, "x"}})},
        // written like its neighbour: "100" is not padded
        {dxfTags({{0, "TEXT"}, {100, "AcDbEntity"}, {1, "x"}}),
         dxfTags({{0, "TEXT"}, {100, "AcDbEntity"}}) + "62\n1\n" + dxfTags({{1, "x"}})},
        {dxfTags({{0, "TEXT"}, {1, "x"}}), dxfTags({{0, "TEXT"}, {62, "     1"}, {1, "x"}})},
        {dxfTags({{0, "TEXT"}, {1, "x"}, {101, "Embedded Object"}, {8, "E"}, {62, "     1"}}),
         dxfTags({{0, "TEXT"},
                  {62, "     1"},
                  {1, "x"},
                  {101, "Embedded Object"},
                  {8, "E"},
                  {62, "     1"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before.toStdString());
        auto drawing = openBytes(test::dxfDrawing("AC1032", c.before));
        ASSERT_TRUE(drawing);
        drawing->setColor(0, 1);
        EXPECT_TRUE(drawing->isModified());
        EXPECT_EQ(drawing->serialize(), test::dxfDrawing("AC1032", c.after));
    }
}

// A long MTEXT is written back as 250-character chunks in group 3 and the
// rest in group 1, never splitting an escape.
TEST(DxfDrawing, LongMTextIsRechunked)
{
    for (const char* name : {"r2000_attribs.dxf", "r2018_attribs.dxf"}) {
        SCOPED_TRACE(name);
        auto drawing = openFixture(name);
        ASSERT_TRUE(drawing);
        const int mtext = entitiesOfType(*drawing, QStringLiteral("MTEXT")).first();
        // The repeated piece is 18 characters as passed in, 1620 in all. In a UTF-8 file its two
        // escapes shrink to one character each, leaving 6 a piece and 540 in all, which still
        // takes two full chunks and a rest.
        QString value;
        for (int i = 0; i < 90; ++i)
            value += QStringLiteral("ab\\U+0416cd\\U+20AC");
        ASSERT_TRUE(drawing->setText(mtext, value));

        auto reread = openBytes(drawing->serialize());
        ASSERT_TRUE(reread);
        EXPECT_EQ(reread->text(mtext), value);

        const QByteArray out = drawing->serialize();
        // The record has to come from the reread drawing, since its offsets fit the new bytes;
        // those of the edited drawing's index need not. The entity number is the same in both, as
        // no entity was added or removed.
        const EntityRecord& record = reread->entities()[mtext];
        TagReader reader(out, record.begin, record.end());
        Tag tag;
        QStringList chunks;
        QString last;
        while (reader.next(tag)) {
            // The value is looked at as it stands in the file, with its escapes unresolved,
            // because both the length limit and the cuts concern that form.
            const QString v = reread->codec().bytesToFileForm(reader.value(tag));
            if (tag.code == 3)
                chunks << v;
            if (tag.code == 1)
                last = v;
        }
        ASSERT_GE(chunks.size(), 2);
        for (const QString& chunk : chunks) {
            EXPECT_LE(chunk.size(), 250);
            // The pattern finds a chunk that ends inside an escape: after the backslash, after U,
            // after the plus sign, or after up to three digits. A complete \U+0416 at the end has
            // four digits and does not match.
            EXPECT_FALSE(
                chunk.contains(QRegularExpression(QStringLiteral("\\\\(U(\\+[0-9A-F]{0,3})?)?$"))))
                << chunk.toStdString();
        }
        EXPECT_LE(last.size(), 250);
    }
}

// A short MTEXT that grows past 250 characters is split into chunks too.
TEST(DxfDrawing, ShortMTextGrowsIntoChunks)
{
    const QByteArray bytes = test::dxfDrawing(
        "AC1032", test::dxfTags({{0, "MTEXT"}, {8, "0"}, {1, "kort"}, {7, "Standard"}}));
    auto drawing = openBytes(bytes);
    ASSERT_TRUE(drawing);
    // As passed in this is 307 characters, but the escape becomes a single character in UTF-8.
    // That gives 301: 250 in the group 3 chunk, then 50 and the letter in group 1.
    const QString value = QString(300, QLatin1Char('x')) + QStringLiteral("\\U+0416");
    ASSERT_TRUE(drawing->setText(0, value));
    const QByteArray out = drawing->serialize();
    // The chunk stands before group 1, and both take the place of the old value, so the style in
    // group 7 still follows.
    const QByteArray expected =
        "  3\n" + QByteArray(250, 'x') + "\n  1\n" + QByteArray(50, 'x') + "\xD0\x96\n  7\n";
    EXPECT_TRUE(out.contains(expected)) << out.toStdString();
    auto reread = openBytes(out);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->text(0), value);
}

// A short value replaces the chunks with one group 1.
TEST(DxfDrawing, ShortMTextLeavesOnlyGroupOne)
{
    auto drawing = openFixture("r2018_attribs.dxf");
    ASSERT_TRUE(drawing);
    const int mtext = entitiesOfType(*drawing, QStringLiteral("MTEXT")).first();
    ASSERT_TRUE(drawing->setText(mtext, QStringLiteral("kort")));
    const QByteArray out = drawing->serialize();
    // The tags on either side are part of the search, which shows that the single group 1 stands
    // exactly where the chunks and the old value were.
    EXPECT_TRUE(out.contains(" 72\n     5\n  1\nkort\n  7\nStandard\n")) << out.toStdString();
    // The old text began with these words, so a chunk left behind would show here.
    EXPECT_FALSE(out.contains("Detta är"));
}

// A multi-line attribute takes a new text in its single-line value and in
// its embedded text alike; a new colour goes among its own tags; group 1 of
// its extended data is no text of it.
TEST(DxfDrawing, MultilineAttributeTextAndColour)
{
    using test::dxfTags;
    // Builds an INSERT, entity 0, with one attribute, entity 1, whose text appears twice: in its
    // own group 1 and in group 1 after the embedded object's marker. The colour tags go between
    // the layer and the first value, so the same function gives both the input and the expected
    // output.
    const auto attrib = [](const QByteArray& single, const QByteArray& embedded,
                           const QByteArray& color) -> QByteArray {
        return dxfTags({{0, "INSERT"}, {8, "0"}, {66, "1"}, {2, "B"}, {0, "ATTRIB"}, {8, "0"}}) +
               color +
               dxfTags({{1, single},
                        {2, "T"},
                        {71, "2"},
                        {101, "Embedded Object"},
                        {40, "2.5"},
                        {1, embedded},
                        {7, "Standard"},
                        {1001, "APP"},
                        {1000, "x"},
                        {0, "SEQEND"}});
    };
    auto drawing =
        openBytes(test::dxfDrawing("AC1032", attrib("Rad ett", "Rad ett\\PRad två", "")));
    ASSERT_TRUE(drawing);
    ASSERT_TRUE(drawing->entities()[1].multiline);
    // The embedded text is the one read, since the single-line value holds only its first line.
    EXPECT_EQ(drawing->text(1), QStringLiteral("Rad ett\\PRad två"));
    // The line break becomes the paragraph code \P here, not ^J as in a single-line value, and it
    // reads back in that form.
    ASSERT_TRUE(drawing->setText(1, QStringLiteral("Ett\nTvå \\U+0416")));
    drawing->setColor(1, 3);
    EXPECT_EQ(drawing->text(1), QStringLiteral("Ett\\PTvå \\U+0416"));
    // Both places hold the same new text, the embedded object has no colour of its own, and the
    // extended data behind it is untouched.
    EXPECT_EQ(drawing->serialize(), test::dxfDrawing("AC1032", attrib("Ett\\PTv\xC3\xA5 \xD0\x96",
                                                                      "Ett\\PTv\xC3\xA5 \xD0\x96",
                                                                      dxfTags({{62, "     3"}}))));
}

struct BadInput {
    const char* name;
    QByteArray bytes;
    int line; // expected error line, 0 = any
};

QByteArray insertWithoutSeqend()
{
    // Group 66 announces attributes, which must be closed by SEQEND; here a TEXT follows the
    // ATTRIB instead.
    return test::dxfDrawing("AC1015", test::dxfTags({{0, "INSERT"},
                                                     {8, "0"},
                                                     {66, "1"},
                                                     {2, "B"},
                                                     {0, "ATTRIB"},
                                                     {8, "0"},
                                                     {1, "v"},
                                                     {2, "T"},
                                                     {0, "TEXT"},
                                                     {8, "0"},
                                                     {1, "t"}}));
}

TEST(DxfDrawing, DamagedFilesDoNotOpen)
{
    const QByteArray good =
        test::dxfDrawing("AC1015", test::dxfTags({{0, "TEXT"}, {8, "0"}, {1, "t"}}));
    const QByteArray noEof = good.left(good.lastIndexOf("  0\nEOF"));
    const BadInput cases[] = {
        {"empty file", QByteArray(), 0},
        {"plain text", "hello world\n", 1},
        {"truncated", good.left(good.size() / 2), 0},
        {"odd number of lines", good.left(good.lastIndexOf("EOF")), 0},
        {"non-numeric group code", QByteArray(good).replace("  8\n0\n", "  x\n0\n"), 21},
        {"group code out of range", QByteArray(good).replace("  8\n0\n", "99999\n0\n"), 21},
        {"missing EOF", noEof, 0},
        {"NUL in a group code", QByteArray(good).replace("  8\n0\n", QByteArray("  8\0\n0\n", 7)),
         21},
        {"INSERT without SEQEND", insertWithoutSeqend(), 0},
        {"DWG file", test::readFile(test::dataPath(QStringLiteral("dxf/not_dxf.dwg"))), 1},
        {"binary DXF", test::readFile(test::dataPath(QStringLiteral("dxf/binary.dxf"))), 1},
        {"section without ENDSEC", QByteArray(good).replace("  0\nENDSEC\n  0\nEOF", "  0\nEOF"),
         0},
        {"unknown code page", QByteArray(good).replace("ANSI_1252", "ANSI_9999"), 1},
    };
    for (const BadInput& bad : cases) {
        SCOPED_TRACE(bad.name);
        const OpenResult result = Drawing::fromBytes(bad.bytes);
        // A failed open gives no drawing at all, not a partial one, together with an error that
        // has a message.
        EXPECT_FALSE(result.drawing);
        ASSERT_TRUE(result.error);
        EXPECT_FALSE(result.error->message.isEmpty());
        if (bad.line) {
            EXPECT_EQ(result.error->line, bad.line) << result.error->toString().toStdString();
        }
    }
}

// Odd but readable content opens, and writes back unchanged.
TEST(DxfDrawing, OddButReadableFilesOpen)
{
    // The length is given because a byte array made from a plain literal would end at the NUL.
    const QByteArray nulValue = test::dxfDrawing(
        "AC1015", test::dxfTags({{0, "TEXT"}, {8, "0"}, {1, QByteArray("a\0b", 3)}}));
    const QByteArray afterEof =
        test::dxfDrawing("AC1009", test::dxfTags({{0, "TEXT"}, {8, "0"}, {1, "t"}})) +
        "garbage after EOF\n\x01\x02";
    const QByteArray bom =
        "\xEF\xBB\xBF" +
        test::dxfDrawing("AC1032", test::dxfTags({{0, "TEXT"}, {8, "0"}, {1, "t"}}));
    // Without a header there is neither a version nor a code page to go by, and the drawing must
    // open all the same.
    const QByteArray noHeader = test::dxfTags({{999, "comment"},
                                               {0, "SECTION"},
                                               {2, "ENTITIES"},
                                               {0, "TEXT"},
                                               {8, "0"},
                                               {1, "t"},
                                               {0, "ENDSEC"},
                                               {0, "EOF"}});
    // Only the newline after EOF is taken off; writing must not add it back.
    const QByteArray lastLineWithoutNewline = test::dxfDrawing("AC1015", QByteArray()).chopped(1);
    for (const QByteArray& bytes : {nulValue, afterEof, bom, noHeader, lastLineWithoutNewline}) {
        auto drawing = openBytes(bytes);
        ASSERT_TRUE(drawing);
        EXPECT_EQ(drawing->serialize(), bytes);
    }
    // Surviving the round trip does not show how the value was read, so the text itself is
    // checked: three characters, with the NUL in the middle.
    auto drawing = openBytes(nulValue);
    EXPECT_EQ(drawing->text(0), QString::fromLatin1("a\0b", 3));
}

// A 100 MB value line is read without trouble; a 100 MB line where a group
// code belongs is an error, not a hang.
TEST(DxfDrawing, HugeLines)
{
    const QByteArray huge(100 * 1024 * 1024, 'x');
    auto drawing =
        openBytes(test::dxfDrawing("AC1015", test::dxfTags({{0, "TEXT"}, {8, "0"}, {1, huge}})));
    ASSERT_TRUE(drawing);
    // The value is plain ASCII, one character to a byte, so equal sizes mean that nothing was cut
    // off.
    EXPECT_EQ(drawing->text(0)->size(), huge.size());

    const QByteArray badCode = test::dxfTags({{0, "SECTION"}, {2, "ENTITIES"}}) + huge + "\n0\n";
    const OpenResult result = Drawing::fromBytes(badCode);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->line, 5);
}

} // namespace
