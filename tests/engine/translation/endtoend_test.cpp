// The translation job on real files: DXF drawings generated into a folder, a
// real .xls word list written through the spreadsheet layer and a settings
// file, run through the built-in drawing host of this build's dialect. The
// drawings are checked afterwards from their bytes and by reopening them.

#include "BuildHostClass.h"
#include "DxfBuilder.h"
#include "readback/EzdxfDump.h"
#include "JobFixture.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "engine/drawingjob/HostConnection.h"
#include "engine/files/AppPaths.h"
#include "engine/state/BuildConstants.h"
#include "engine/state/SharedState.h"
#include "engine/translation/TranslateDrawings.h"
#include "engine/wordlist/WordList.h"
#include "platform/cad/CadAutomation.h"
#include "platform/sheet/SheetAutomation.h"

#include <QFile>

using namespace kalvento;
using namespace kalvento::test;
using namespace Qt::StringLiterals;

namespace {

// A letter outside Latin-1. The R2000 drawing and the host's answers show it as the escape
// \U+03A9, while the scan of the R2018 drawing gives the letter itself.
const QString Omega = QString(QChar(0x03A9));

// Asks by trying to attach; an AutomationError is taken to mean that no host is running.
bool hostRunning()
{
    try {
        cad::attachApplication(buildHostClass());
        return true;
    } catch (const AutomationError&) {
        return false;
    }
}

// The values of every entity of `type` (attributes for INSERT) as the host
// reports them, read through a fresh instance of this build's host.
QStringList hostValues(const QString& path, const QString& type)
{
    // The two families of hosts take different first arguments to select and count the items of a
    // selection set from different bases.
    const bool icad = buildHostKind() == HostKind::IntelliCad;
    cad::ApplicationPtr app = cad::startApplication(buildHostClass());
    cad::DocumentPtr document = app->documents()->open(path);
    cad::SelectionSetPtr set = document->selectionSets()->add(QStringLiteral("CHECK"));
    // The filter pairs group code 0, which holds the entity type in DXF, with the wanted type.
    set->select(icad ? 11 : 5, std::nullopt, std::nullopt, {{0}, {type}});
    QStringList values;
    // With three entities the loop visits 1, 2, 3 on IntelliCad and 0, 1, 2 elsewhere.
    const int first = icad ? 1 : 0;
    for (int i = first; i < first + set->count(); ++i) {
        const cad::EntityPtr entity = set->item(i);
        if (type != QLatin1String("INSERT")) {
            values << entity->textString();
            continue;
        }
        if (!entity->hasAttributes())
            continue;
        const cad::AttributeListPtr list = entity->getAttributes();
        // Attributes arrive either as an array with its own bounds or as a list that is read item
        // by item. The upper bound of the array belongs to it, hence the <= in the loop.
        if (list->isArray()) {
            for (int a = list->lowerBound(); a <= list->upperBound(); ++a)
                values << list->element(a)->tagString() + QLatin1Char('=') +
                              list->element(a)->textString();
            continue;
        }
        // Going from 0 up to and including count covers lists that start at 0 and lists that start
        // at 1. With two attributes the indexes 0, 1 and 2 are tried; the one outside the list
        // throws and is skipped.
        for (int a = 0; a <= list->count(); ++a) {
            try {
                const cad::AttributePtr attribute = list->item(a);
                values << attribute->tagString() + QLatin1Char('=') + attribute->textString();
            } catch (const AutomationError&) {
            }
        }
    }
    // The instance started here has to go again, or a later hostRunning() would find it and the
    // check that the job quit its own host would fail.
    document->close(false);
    app->quit();
    return values;
}

// In the scan results an attribute is found under the handle of its insert, the letter A and its
// position from 0. The fourth attribute of insert 10 is therefore 10A3, which tells apart
// attributes that share a tag.
DxfEntity insert(const QString& handle, const QString& block, QVector<DxfAttrib> attribs)
{
    DxfEntity e;
    e.type = QStringLiteral("INSERT");
    e.handle = handle;
    e.blockName = block;
    e.attribs = std::move(attribs);
    return e;
}

// Also serves for LINE, with an empty text, to put an entity without any text into a drawing.
DxfEntity textEntity(const QString& type, const QString& handle, const QString& text,
                     std::optional<int> color = std::nullopt)
{
    DxfEntity e;
    e.type = type;
    e.handle = handle;
    e.text = text;
    e.color = color;
    return e;
}

class EndToEndTest : public JobFixture {
protected:
    EndToEndTest()
    {
        // Host classes and running objects outlive a single test, so they are reset first;
        // otherwise a host left by another test could be attached to.
        cad::restoreDefaultClasses();
        cad::clearRunningObjects();
        writeWordList();
        // Svenska and English into Deutsch.
        answerLanguageDialog(LanguageChoice{{1, 3}, 4});
        // The starting point for all tests. Only texts that begin with $ are taken, and the $ goes
        // when a text is translated: "$Motor" becomes "Antrieb". With Exact empty, a source may be
        // a part of the text.
        writeSettings({{QStringLiteral("BlockNameFilter"), QStringLiteral("TITLE*")},
                       {QStringLiteral("StringPrefix"), QStringLiteral("$")},
                       {QStringLiteral("TagFilter"), QStringLiteral("DESC,TYPE")},
                       {QStringLiteral("NewColor"), QStringLiteral("1")},
                       {QStringLiteral("Texts"), QStringLiteral("1")},
                       {QStringLiteral("Exact"), QString()},
                       {QStringLiteral("SingleTranslation"), QString()}});
    }
    ~EndToEndTest() override { cad::clearRunningObjects(); }

    void writeWordList()
    {
        // The language dialog's answer counts these columns from 1: Svenska is 1, English 3 and
        // Deutsch 4. The remark column takes no part but keeps its number. The spaces around
        // "Lucka" test trimming, since a drawing has "$Lucka 2" and expects "Klappe 2".
        const QStringList rows[] = {
            {QStringLiteral("Svenska"), QStringLiteral("*Kommentar"), QStringLiteral("English"),
             QStringLiteral("Deutsch")},
            {QStringLiteral("Motor"), QStringLiteral("not"), QStringLiteral("Engine"),
             QStringLiteral("Antrieb")},
            {QStringLiteral("Pump"), QString(), QStringLiteral("Feed pump"),
             QStringLiteral("Pumpe")},
            {QStringLiteral("Ventil"), QString(), QStringLiteral("Valve"),
             QStringLiteral("Absperrventil")},
            {QStringLiteral(" Lucka "), QString(), QStringLiteral("Hatch"),
             QStringLiteral("Klappe")},
            {QStringLiteral("Spänning ") + Omega, QString(), QStringLiteral("Voltage"),
             QStringLiteral("Spannung ") + Omega},
            {QStringLiteral("släckare"), QString(), QStringLiteral("extinguisher"),
             QStringLiteral("Feuerlöscher")},
            // Column 1 ends above this row; the English column goes on.
            {QString(), QString(), QStringLiteral("Hidden"), QStringLiteral("Versteckt")},
        };
        sheet::ApplicationPtr app = sheet::createApplication();
        sheet::WorkbookPtr book = app->workbooks()->add();
        sheet::WorksheetPtr ws = book->worksheet(1);
        int r = 1;
        for (const QStringList& row : rows) {
            for (int c = 0; c < row.size(); ++c)
                if (!row.at(c).isEmpty())
                    ws->setCellText(r, c + 1, row.at(c));
            ++r;
        }
        // The job and EditWordList both look for the word list at this shared path.
        book->saveAs(shared().WordListPath);
        book->close();
        app->quit();
    }

    // Puts a drawing on disk and lists it in the window. Everything listed is selected again after
    // each addition, so the next job takes all drawings written so far in this order. The file is
    // closed when the function returns, before a job can read it.
    QString writeDrawing(const QString& name, const QByteArray& bytes)
    {
        const QString path = joinPath(folder, name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        window.files << name;
        window.selectAll();
        return path;
    }
};

} // namespace

TEST_F(EndToEndTest, TranslatesEveryDrawingThatOpensAndReportsTheOneThatDoesNot)
{
    // Builds differ in how far they read a source column. If each column is read to its own end,
    // the pair for "Hidden" exists; otherwise it is cut off where column 1 ends.
    const bool perColumn = buildConstants().pairsPerColumn;
    // With "$Ventil " in front the text has 308 characters, more than the 250 that DXF keeps in
    // one piece of an MTEXT. Translation must work across the pieces and lose nothing of the tail.
    const QString longTail = QString(300, QLatin1Char('x'));
    // Each entity meets the conditions for translation or breaks just one of them: tag, block
    // name, prefix, or a word that is in the list. The second list goes to paper space and the
    // third into a block definition.
    const QString a = writeDrawing(
        QStringLiteral("A.dwg"),
        buildDxf(
            DxfVersion::R2018,
            {insert(QStringLiteral("10"), QStringLiteral("TITLE"),
                    {{QStringLiteral("DESC"), QStringLiteral("$Motor")},
                     {QStringLiteral("TYPE"), QStringLiteral("$Pump"), 5, 0x00FF00},
                     {QStringLiteral("NOTE"), QStringLiteral("$Motor")},
                     {QStringLiteral("DESC"), QStringLiteral("$Lucka 2")},
                     {QStringLiteral("DESC"), QStringLiteral("$Okänd")}}),
             insert(QStringLiteral("20"), QStringLiteral("FRAME"),
                    {{QStringLiteral("DESC"), QStringLiteral("$Motor")}}),
             textEntity(QStringLiteral("TEXT"), QStringLiteral("30"),
                        QStringLiteral("$Spänning ") + Omega),
             textEntity(QStringLiteral("MTEXT"), QStringLiteral("31"),
                        QStringLiteral("$Ventil ") + longTail, 7),
             textEntity(QStringLiteral("TEXT"), QStringLiteral("32"), QStringLiteral("Motor")),
             textEntity(QStringLiteral("LINE"), QStringLiteral("33"), QString())},
            {textEntity(QStringLiteral("TEXT"), QStringLiteral("40"), QStringLiteral("$Pump"))},
            {textEntity(QStringLiteral("TEXT"), QStringLiteral("50"), QStringLiteral("$Motor"))}));
    // The length 23 is given because the data holds zero bytes, at which a plain C string would
    // end. The file stands second in the list, so the job has to carry on after the failure.
    const QString broken =
        writeDrawing(QStringLiteral("broken.dwg"), QByteArray("AC1032\0\0\0binary drawing", 23));
    // The block name is in lower case and must still fit TITLE*. Both attributes use words from
    // the English column, the second source language.
    const QString b = writeDrawing(
        QStringLiteral("B.dwg"),
        buildDxf(DxfVersion::R2000, {insert(QStringLiteral("10"), QStringLiteral("title_b"),
                                            {{QStringLiteral("DESC"), QStringLiteral("$Hidden")},
                                             {QStringLiteral("TYPE"), QStringLiteral("$Engine")}}),
                                     textEntity(QStringLiteral("TEXT"), QStringLiteral("30"),
                                                QStringLiteral("$Spänning ") + Omega)}));
    // The word is in the list but the prefix is missing, so the job opens this drawing and finds
    // nothing to change.
    const QString c = writeDrawing(
        QStringLiteral("C.dwg"),
        buildDxf(DxfVersion::R2018, {textEntity(QStringLiteral("TEXT"), QStringLiteral("30"),
                                                QStringLiteral("Motor"))}));
    // Kept from before the job, to show afterwards that these two files are byte for byte the
    // same.
    const QByteArray brokenBefore = readFile(broken);
    const QByteArray cBefore = readFile(c);

    TranslateDrawings();

    EXPECT_EQ(namesShownInDialog,
              (QStringList{QStringLiteral("Svenska"), QStringLiteral("*Kommentar"),
                           QStringLiteral("English"), QStringLiteral("Deutsch")}));
    // Must be fatal, because the next lines read the first box. A single box also means that the
    // other three drawings opened without complaint.
    ASSERT_EQ(desktop.boxes.size(), 1);
    EXPECT_EQ(desktop.boxes[0].text,
              QStringLiteral("Filen ") + broken + QStringLiteral(" kunde ej öppnas."));
    EXPECT_EQ(desktop.boxes[0].title, QStringLiteral("Filfel"));
    EXPECT_EQ(readFile(broken), brokenBefore);

    // A (R2018, UTF-8): attributes of TITLE blocks with a listed tag and the
    // prefix, texts and MTEXT, model and paper space; nothing else.
    const auto sa = scanDxfEntities(readFile(a), DxfVersion::R2018);
    EXPECT_EQ(sa[QStringLiteral("10A0")].text, QStringLiteral("Antrieb"));
    EXPECT_EQ(sa[QStringLiteral("10A0")].color, 1);
    EXPECT_EQ(sa[QStringLiteral("10A1")].text, QStringLiteral("Pumpe"));
    EXPECT_EQ(sa[QStringLiteral("10A1")].color, 1);
    // A true colour takes precedence over the colour number in DXF. If it stayed, the attribute
    // would go on showing 0x00FF00 in spite of its new number 1.
    EXPECT_FALSE(sa[QStringLiteral("10A1")].hasTrueColor);
    EXPECT_EQ(sa[QStringLiteral("10A2")].text, QStringLiteral("$Motor")); // tag not listed
    EXPECT_EQ(sa[QStringLiteral("10A2")].color, std::nullopt);
    EXPECT_EQ(sa[QStringLiteral("10A3")].text, QStringLiteral("Klappe 2"));
    EXPECT_EQ(sa[QStringLiteral("10A4")].text, QStringLiteral("$Okänd")); // no pair
    EXPECT_EQ(sa[QStringLiteral("10A4")].color, std::nullopt);
    EXPECT_EQ(sa[QStringLiteral("20A0")].text, QStringLiteral("$Motor")); // FRAME filtered out
    EXPECT_EQ(sa[QStringLiteral("30")].text, QStringLiteral("Spannung ") + Omega);
    EXPECT_EQ(sa[QStringLiteral("30")].color, 1);
    EXPECT_EQ(sa[QStringLiteral("31")].text, QStringLiteral("Absperrventil ") + longTail);
    EXPECT_EQ(sa[QStringLiteral("31")].color, 1);
    EXPECT_EQ(sa[QStringLiteral("32")].text, QStringLiteral("Motor"));
    EXPECT_EQ(sa[QStringLiteral("40")].text, QStringLiteral("Pumpe"));  // paper space
    EXPECT_EQ(sa[QStringLiteral("50")].text, QStringLiteral("$Motor")); // block definition
    EXPECT_TRUE(sa.contains(QStringLiteral("33")));

    // The order within the selection set is not what is tested, so the values are sorted. The text
    // inside the block definition is missing here, as the set reaches model and paper space only.
    QStringList texts = hostValues(a, QStringLiteral("TEXT"));
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Motor"), QStringLiteral("Pumpe"),
                                  QStringLiteral("Spannung \\U+03A9")}));

    // B (R2000, code page): the escape stays an escape; "Hidden" is only in
    // the part of the English column below the end of column 1.
    const auto sb = scanDxfEntities(readFile(b), DxfVersion::R2000);
    EXPECT_EQ(sb[QStringLiteral("10A0")].text,
              perColumn ? QStringLiteral("Versteckt") : QStringLiteral("$Hidden"));
    EXPECT_EQ(sb[QStringLiteral("10A1")].text, QStringLiteral("Antrieb"));
    EXPECT_EQ(sb[QStringLiteral("30")].text, QStringLiteral("Spannung \\U+03A9"));
    EXPECT_EQ(hostValues(b, QStringLiteral("INSERT")),
              (QStringList{QStringLiteral("DESC=") + (perColumn ? QStringLiteral("Versteckt")
                                                                : QStringLiteral("$Hidden")),
                           QStringLiteral("TYPE=Antrieb")}));

    // C: nothing matched; closing with saving leaves the same bytes.
    EXPECT_EQ(readFile(c), cBefore);

    // Kinds 1 and 2 had to start the host and quit it; kind 0's first start
    // succeeded, so that host stays.
    EXPECT_EQ(hostRunning(), buildHostKind() == HostKind::IntelliCad);
    // Checked first because the log is read by index.
    ASSERT_EQ(progress.logs.size(), 1);
    // The total of 4 includes the broken drawing, and B is the third although only one drawing
    // before it could be opened: a failure keeps its place in the count.
    EXPECT_TRUE(progress.logs[0].contains(QStringLiteral("line1=Bearbetar 4 ritningar. Vänta...")));
    EXPECT_TRUE(progress.logs[0].contains(QStringLiteral("line1=3 av 4 - B.dwg...")));
}

TEST_F(EndToEndTest, SwitchesChangeWhatIsRewritten)
{
    struct Case {
        const char* name;
        QList<QPair<QString, QString>> settings;
        // The attribute starts as "$Motor 1" with colour 5 and a true colour, the text as "$Pump".
        // With Exact set, "Motor 1" equals no source and stays whole, prefix and colours included,
        // while "Pump" matches entirely and becomes "Pumpe".
        QString attribute; // after the job
        std::optional<int> attributeColor;
        bool trueColorKept;
        QString text;
    };
    const Case cases[] = {
        {"texts off",
         {{QStringLiteral("Texts"), QStringLiteral("0")}},
         QStringLiteral("Antrieb 1"),
         1,
         false,
         QStringLiteral("$Pump")},
        {"no new colour",
         {{QStringLiteral("NewColor"), QString()}},
         QStringLiteral("Antrieb 1"),
         5,
         true,
         QStringLiteral("Pumpe")},
        {"exact",
         {{QStringLiteral("Exact"), QStringLiteral("1")}},
         QStringLiteral("$Motor 1"),
         5,
         true,
         QStringLiteral("Pumpe")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeSettings(c.settings);
        // Without this the job would take the drawings of the earlier cases again.
        window.files.clear();
        // The case name without its spaces gives each case a file of its own, such as
        // nonewcolour.dwg.
        const QString path = writeDrawing(
            QStringLiteral("%1.dwg").arg(QString::fromLatin1(c.name).remove(QLatin1Char(' '))),
            buildDxf(DxfVersion::R2018,
                     {insert(QStringLiteral("10"), QStringLiteral("TITLE"),
                             {{QStringLiteral("DESC"), QStringLiteral("$Motor 1"), 5, 0x0000FF}}),
                      textEntity(QStringLiteral("TEXT"), QStringLiteral("30"),
                                 QStringLiteral("$Pump"))}));

        TranslateDrawings();

        const auto s = scanDxfEntities(readFile(path), DxfVersion::R2018);
        EXPECT_EQ(s[QStringLiteral("10A0")].text, c.attribute);
        EXPECT_EQ(s[QStringLiteral("10A0")].color, c.attributeColor);
        EXPECT_EQ(s[QStringLiteral("10A0")].hasTrueColor, c.trueColorKept);
        EXPECT_EQ(s[QStringLiteral("30")].text, c.text);
        EXPECT_TRUE(desktop.boxes.isEmpty());
        // All cases share one fixture, so the switches go back to their starting values. Otherwise
        // Texts=0 from the first case would leave "$Pump" untouched in the second.
        writeSettings({{QStringLiteral("Texts"), QStringLiteral("1")},
                       {QStringLiteral("NewColor"), QStringLiteral("1")},
                       {QStringLiteral("Exact"), QString()}});
    }
}

TEST_F(EndToEndTest, AHostFoundRunningIsLeftRunning)
{
    if (buildHostKind() == HostKind::IntelliCad)
        GTEST_SKIP() << "this host is never attached to";
    const QString path = writeDrawing(
        QStringLiteral("A.dwg"),
        buildDxf(DxfVersion::R2018, {textEntity(QStringLiteral("TEXT"), QStringLiteral("30"),
                                                QStringLiteral("$Pump"))}));
    // Started before the job and held for the whole test, so that there is a host to find.
    const cad::ApplicationPtr running = cad::startApplication(buildHostClass());

    TranslateDrawings();

    EXPECT_TRUE(hostRunning());
    // Comparing the instances shows that the job did not quit this host and leave another in its
    // place.
    EXPECT_EQ(cad::attachApplication(buildHostClass()), running);
    EXPECT_EQ(scanDxfEntities(readFile(path), DxfVersion::R2018)[QStringLiteral("30")].text,
              QStringLiteral("Pumpe"));
}

TEST_F(EndToEndTest, EditingHandsTheWorkbookToTheDesktop)
{
    EditWordList(QString());

    // Exactly one document may be handed over, and the path must be that of the word list.
    EXPECT_EQ(desktop.openedDocuments, QStringList{shared().WordListPath});
    EXPECT_FALSE(window.busy);
}

// A workbook the program cannot read itself (a password, a newer format
// under an .xls name) is still the user's to edit: the spreadsheet
// application opens it with its own prompt or warning.
TEST_F(EndToEndTest, EditingHandsOverWorkbooksTheProgramCannotRead)
{
    for (const char* fixture : {"encrypted.xls", "ooxml.xls"}) {
        SCOPED_TRACE(fixture);
        desktop.openedDocuments.clear();
        // QFile::copy refuses to overwrite, and the fixture has already written a word list at
        // this path.
        QFile::remove(shared().WordListPath);
        ASSERT_TRUE(
            QFile::copy(dataPath(u"xls/"_s + QLatin1String(fixture)), shared().WordListPath));

        EditWordList(QString());

        EXPECT_EQ(desktop.openedDocuments, QStringList{shared().WordListPath});
        EXPECT_TRUE(desktop.boxes.isEmpty());
        EXPECT_FALSE(window.busy);
    }
}

// Drawings that another program wrote in a code page carry the Western
// letters the code page lacks as escapes; they match the word list like any
// other text, and the translation is written as CAD programs read it.
TEST_F(EndToEndTest, WesternLettersOfCodePageDrawingsAreTranslated)
{
    // The texts in these fixture drawings carry no prefix, so none may be required. The block
    // filter stays at TITLE*.
    writeSettings({{QStringLiteral("StringPrefix"), QString()},
                   {QStringLiteral("TagFilter"), QStringLiteral("DESC")}});
    QStringList paths;
    for (const char* fixture : {"codepage_ansi_1251.dxf", "codepage_ansi_949.dxf"}) {
        // The job gets the fixtures under .dwg names, like the other drawings here; their content
        // remains DXF.
        const QString name = QString::fromLatin1(fixture).replace(u".dxf"_s, u".dwg"_s);
        paths << writeDrawing(name, readFile(dataPath(u"dxf/"_s + QLatin1String(fixture))));
    }

    TranslateDrawings();

    EXPECT_TRUE(desktop.boxes.isEmpty());
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        // Looks at the raw bytes, where a text value follows a line with group code 1. Both code
        // pages lack ö, so it must be written as \U+00F6. The two places are the text and the DESC
        // attribute that are read below.
        EXPECT_EQ(readFile(path).count("  1\nFeuerl\\U+00F6scher\n"), 2);
        if (!ezdxfAvailable())
            GTEST_SKIP() << "python3-ezdxf is not installed";
        QString error;
        // No dump means that the reader rejected the file, and error then says why. The check must
        // be fatal because the dump is used right after it.
        const auto dump = dumpWithEzdxf(path, &error);
        ASSERT_TRUE(dump) << error.toStdString();
        // A second reader, independent of this program, has to turn the escape back into ö.
        EXPECT_EQ(onlyTextOnLayer(*dump, u"WESTERN"_s), u"Feuerlöscher"_s);
        EXPECT_EQ(attributesOnLayer(*dump, u"TITLE"_s)[u"DESC"_s].value(u"text"_s).toString(),
                  u"Feuerlöscher"_s);
    }
}
