// Opening, changing, saving and closing drawings through the object model.
#include "platform/fileio/AtomicFile.h"

#include "CadTestSupport.h"
#include "ChildProcess.h"
#include "FolderChecks.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <utility>

using namespace kalvento;
using namespace kalvento::cad;
using test::errorNumber;

namespace {

namespace Err = AutomationErrorNumber;

// Runs an AutoCAD application for each test. Tests get a drawing with open, mostly change it
// through titleAttributes, and then check the error number raised, the bytes of the file and which
// drawings stay open. An error number of 0 means the call raised nothing.
class CadHostDocumentTest : public test::CadHostTest {
protected:
    void TearDown() override
    {
        // The hook is set by a free function and not held by the fixture, so it must be cleared
        // here, or a test that ends early would let writes fail in the next one.
        fileio::setWriteFaultHook({});
        test::CadHostTest::TearDown();
    }

    // An error from the first call leaves before the active drawing is asked for. Without readOnly
    // the host's default applies, under which changes can still be saved.
    DocumentPtr open(const QString& path, std::optional<bool> readOnly = std::nullopt)
    {
        app->documents()->open(path, readOnly);
        return app->activeDocument();
    }

    // The first block reference's attributes, AutoCAD style.
    AttributeListPtr titleAttributes(const DocumentPtr& document)
    {
        // Each call adds a set of the same name, so the tests call this once per opened drawing.
        SelectionSetPtr set = document->selectionSets()->add(QStringLiteral("SS"));
        set->select(5, std::nullopt, std::nullopt,
                    {{0, 2}, {QStringLiteral("INSERT"), QStringLiteral("TITLEBLOCK")}});
        return set->item(0)->getAttributes();
    }

    // gtest builds a new fixture for each test, so this starts the application before SetUp and
    // with no drawing open.
    ApplicationPtr app = startApplication(QStringLiteral("AutoCAD.Application"));
};

TEST_F(CadHostDocumentTest, FullNameIsTheAbsolutePath)
{
    const QString path =
        test::copyFixture(QStringLiteral("r12_attribs.dxf"), QStringLiteral("A-101.DWG"));
    const QString relative = QDir::current().relativeFilePath(path);
    const DocumentPtr document = open(relative);
    EXPECT_EQ(document->fullName(), path);
    EXPECT_EQ(app->documents()->count(), 1);
    // Opening it again gives the same drawing, active again.
    const QString other =
        test::copyFixture(QStringLiteral("r2000_attribs.dxf"), QStringLiteral("B.dwg"));
    open(other);
    // The same object comes back although another drawing was active, and the count below is 2,
    // not 3.
    EXPECT_EQ(open(path), document);
    EXPECT_EQ(app->documents()->count(), 2);
}

// A file that does not open raises, and the active drawing stays what it was.
TEST_F(CadHostDocumentTest, FailedOpenKeepsTheActiveDrawing)
{
    const QString good =
        test::copyFixture(QStringLiteral("r2018_attribs.dxf"), QStringLiteral("good.dwg"));
    const DocumentPtr active = open(good);
    const QString folder = test::makeTempFolder();
    const QString damaged = folder + QStringLiteral("/damaged.dwg");
    ASSERT_TRUE(test::writeFile(damaged, test::readFile(good).left(1000)));
    // A folder counts as not found, while a file that exists but cannot be read as a drawing is a
    // bad format.
    const struct {
        QString path;
        int number;
    } cases[] = {
        {folder + QStringLiteral("/missing.dwg"), Err::FileNotFound},
        {folder, Err::FileNotFound},
        {test::dataPath(QStringLiteral("dxf/not_dxf.dwg")), Err::BadFileFormat},
        {test::dataPath(QStringLiteral("dxf/binary.dxf")), Err::BadFileFormat},
        {damaged, Err::BadFileFormat},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // A failed open must not leave a half-read document in the list.
        EXPECT_EQ(errorNumber([&] { app->documents()->open(c.path, false); }), c.number);
        EXPECT_EQ(app->activeDocument(), active);
        EXPECT_EQ(app->documents()->count(), 1);
    }
}

TEST_F(CadHostDocumentTest, DamagedFileErrorNamesTheLine)
{
    const QString path = test::makeTempFolder() + QStringLiteral("/bad.dxf");
    ASSERT_TRUE(test::writeFile(
        path, test::dxfTags({{0, "SECTION"}, {2, "ENTITIES"}, {0, "TEXT"}}) + "eight\nvalue\n"));
    try {
        app->documents()->open(path);
        FAIL() << "opened";
    } catch (const AutomationError& error) {
        EXPECT_EQ(error.number(), Err::BadFileFormat);
        EXPECT_TRUE(error.description().contains(QStringLiteral("line 7"))) << error.what();
    }
}

TEST_F(CadHostDocumentTest, CloseWithSavingWritesTheChanges)
{
    for (const char* fixture : {"r12_attribs.dxf", "r2000_attribs.dxf", "r2018_attribs.dxf"}) {
        SCOPED_TRACE(fixture);
        const QString path =
            test::copyFixture(QLatin1String(fixture), QStringLiteral("drawing.dwg"));
        const QFile::Permissions mode = QFile::permissions(path);
        DocumentPtr document = open(path, false);
        AttributeListPtr attributes = titleAttributes(document);
        // The ö stands as itself and characters above 0xFF as escapes. The text must read back in
        // this form from each fixture, however its file encodes it.
        const QString translated = QStringLiteral("Plan \\U+0416\\U+0416 ö \\U+20AC");
        attributes->element(1)->setTextString(translated);
        attributes->element(1)->setColor(4);
        document->close(true);
        // Both pointers are still held, but the objects behind them count as gone once the drawing
        // is closed.
        EXPECT_EQ(errorNumber([&] { document->fullName(); }), Err::ObjectMissing);
        EXPECT_EQ(errorNumber([&] { attributes->element(1)->textString(); }), Err::ObjectMissing);

        document = open(path);
        attributes = titleAttributes(document);
        EXPECT_EQ(attributes->element(1)->textString(), translated);
        EXPECT_EQ(attributes->element(0)->textString(), QStringLiteral("1"));
        EXPECT_EQ(QFile::permissions(path), mode) << "the file keeps its mode";
        document->close(false);
    }
}

TEST_F(CadHostDocumentTest, CloseWithoutSavingDropsTheChanges)
{
    const QString path =
        test::copyFixture(QStringLiteral("r2000_attribs.dxf"), QStringLiteral("d.dwg"));
    const QByteArray original = test::readFile(path);
    DocumentPtr document = open(path);
    titleAttributes(document)->element(0)->setTextString(QStringLiteral("changed"));
    document->close(false);
    EXPECT_EQ(test::readFile(path), original);
    EXPECT_EQ(errorNumber([&] { app->activeDocument(); }), Err::ObjectMissing);
}

TEST_F(CadHostDocumentTest, UnchangedDrawingIsNotRewritten)
{
    const QString path =
        test::copyFixture(QStringLiteral("r12_attribs.dxf"), QStringLiteral("d.dwg"));
    const QByteArray original = test::readFile(path);
    // With this hook every write step fails, so the Close below can succeed only if it does not
    // write at all. Comparing bytes alone would miss a rewrite with the same content.
    fileio::setWriteFaultHook([](fileio::WriteStep, const QString&) { return true; });
    DocumentPtr document = open(path);
    // Writing a value a text already has changes nothing.
    titleAttributes(document)->element(1)->setTextString(QStringLiteral("Ritning é"));
    EXPECT_EQ(errorNumber([&] { document->close(true); }), 0);
    EXPECT_EQ(test::readFile(path), original);
}

// A save that fails at any step leaves the file as it was and the drawing
// open with its changes, so a second Close can still save them.
TEST_F(CadHostDocumentTest, FailedSaveKeepsFileAndDrawing)
{
    for (auto failing :
         {fileio::WriteStep::Open, fileio::WriteStep::Write, fileio::WriteStep::Commit}) {
        const QString path =
            test::copyFixture(QStringLiteral("r2018_attribs.dxf"), QStringLiteral("d.dwg"));
        const QByteArray original = test::readFile(path);
        DocumentPtr document = open(path);
        titleAttributes(document)->element(0)->setTextString(QStringLiteral("99"));
        fileio::setWriteFaultHook(
            [failing](fileio::WriteStep step, const QString&) { return step == failing; });
        EXPECT_EQ(errorNumber([&] { document->close(true); }), Err::DeviceIoError);
        EXPECT_EQ(test::readFile(path), original);
        // No temporary file may be left beside the drawing.
        EXPECT_EQ(test::folderEntries(QFileInfo(path).path()),
                  QStringList{QStringLiteral("d.dwg")});
        EXPECT_EQ(app->activeDocument(), document);

        fileio::setWriteFaultHook({});
        // The same document object is used again: with the fault gone its kept change, 1 to 99,
        // reaches the file.
        document->close(true);
        EXPECT_NE(test::readFile(path), original);
        // Only the value of this one attribute may differ. The copy is needed as replace changes
        // its array in place, and the AcDbAttribute marker ties the match to an attribute's text.
        EXPECT_EQ(test::readFile(path),
                  QByteArray(original).replace("  1\n1\n100\nAcDbAttribute",
                                               "  1\n99\n100\nAcDbAttribute"));
    }
}

// A full disk (a file-size limit in a child process) stops the save part way:
// error 57 names the system's reason, and the drawing keeps every byte, for a
// save cut at its last write as well as one cut in the middle.
TEST_F(CadHostDocumentTest, FullDiskKeepsTheDrawingAndSaysWhy)
{
    const QString path =
        test::copyFixture(QStringLiteral("r2018_attribs.dxf"), QStringLiteral("d.dwg"));
    // A large drawing: the fixture's entities many times over, so that the
    // save takes several writes (of 1 MiB each).
    QByteArray large = test::readFile(path);
    // The 9 skips ENTITIES and its line feed. The body is then the section's tags up to ENDSEC,
    // and each insert at the same offset puts one more copy in front, giving 1501 in all.
    const qsizetype entities = large.indexOf("ENTITIES\n") + 9;
    const qsizetype end = large.indexOf("  0\nENDSEC", entities);
    const QByteArray body = large.mid(entities, end - entities);
    for (int i = 0; i < 1500; ++i)
        large.insert(entities, body);
    const QString largePath = QFileInfo(path).path() + QStringLiteral("/large.dwg");
    {
        QFile file(largePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(large);
    }
    // The limits cut the small drawing at 2048 bytes, the large one half way, and the large one
    // again close to its end.
    for (const auto& [drawing, limit] :
         {std::pair{path, rlim_t(2048)}, std::pair{largePath, rlim_t(large.size() / 2)},
          std::pair{largePath, rlim_t(large.size() - 100)}}) {
        const QByteArray original = test::readFile(drawing);
        // The file-size limit binds the whole process, so it is set in a child, and only once the
        // drawing is open and changed; the parent can go on writing. The child's outcome comes
        // back as text: error number and description, or "saved", which fails the checks below.
        const test::ChildOutcome outcome = test::runInChild([&, drawing = drawing] {
            DocumentPtr document = open(drawing);
            titleAttributes(document)->element(0)->setTextString(QStringLiteral("99"));
            test::limitFileSize(limit);
            try {
                document->close(true);
            } catch (const AutomationError& error) {
                return QStringLiteral("%1 %2").arg(error.number()).arg(error.description());
            }
            return QStringLiteral("saved");
        });
        EXPECT_TRUE(outcome.report.startsWith(QStringLiteral("57 ")))
            << outcome.report.toStdString();
        EXPECT_TRUE(outcome.report.contains(qt_error_string(EFBIG)))
            << outcome.report.toStdString();
        EXPECT_EQ(test::readFile(drawing), original);
    }
    // None of the three failed saves may leave a part-written file in the folder.
    EXPECT_EQ(test::folderEntries(QFileInfo(path).path()),
              (QStringList{QStringLiteral("d.dwg"), QStringLiteral("large.dwg")}));
}

TEST_F(CadHostDocumentTest, ReadOnlyDrawingCannotBeSavedWithChanges)
{
    const QString path =
        test::copyFixture(QStringLiteral("r2018_attribs.dxf"), QStringLiteral("d.dwg"));
    const QByteArray original = test::readFile(path);
    DocumentPtr document = open(path, true);
    // Changing the text in memory is allowed; only saving is refused, and the drawing stays open,
    // so it can still be closed without saving.
    titleAttributes(document)->element(0)->setTextString(QStringLiteral("2"));
    EXPECT_EQ(errorNumber([&] { document->close(true); }), Err::PermissionDenied);
    EXPECT_EQ(test::readFile(path), original);
    document->close(false);
}

TEST_F(CadHostDocumentTest, QuitDropsOpenDrawings)
{
    const QString path =
        test::copyFixture(QStringLiteral("r2018_attribs.dxf"), QStringLiteral("d.dwg"));
    const QByteArray original = test::readFile(path);
    DocumentPtr document = open(path);
    titleAttributes(document)->element(0)->setTextString(QStringLiteral("2"));
    // Quit must neither save the change nor leave a document that a later Close could save.
    app->quit();
    EXPECT_EQ(test::readFile(path), original);
    EXPECT_EQ(errorNumber([&] { document->close(true); }), Err::ObjectMissing);
}

} // namespace
