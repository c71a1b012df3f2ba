// Drawings are read through a mapping of their file where that is safe. The
// mapping must show the drawing as it was opened for as long as it is open,
// also while the program writes the new content of that very file.
#include "platform/fileio/AtomicFile.h"
#include "platform/fileio/FileHandle.h"
#include "platform/fileio/FileMapping.h"

#include "CadTestSupport.h"

#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kalvento;
using namespace kalvento::cad;

namespace {

// Several times what a save gathers before its first write.
constexpr int TextCount = 40000;

class CadHostMappedDrawingTest : public test::CadHostTest {
protected:
    QString writeDrawing()
    {
        test::DrawingBuilder drawing(test::DxfVersion::R2000);
        for (int i = 0; i < TextCount; ++i)
            drawing.text(QStringLiteral("Text %1").arg(i));
        return drawing.write(test::makeTempFolder(), QStringLiteral("mapped.dxf"));
    }

    SelectionSetPtr allTexts(const DocumentPtr& document)
    {
        SelectionSetPtr set = document->selectionSets()->add(QStringLiteral("TEXTS"));
        set->select(5, std::nullopt, std::nullopt, {{0}, {QStringLiteral("TEXT")}});
        return set;
    }

    void expectTexts(const QString& path, const QString& prefix)
    {
        app->documents()->open(path);
        const DocumentPtr document = app->activeDocument();
        const SelectionSetPtr texts = allTexts(document);
        ASSERT_EQ(texts->count(), TextCount);
        for (int i = 0; i < TextCount; ++i)
            ASSERT_EQ(texts->item(i)->textString(), prefix + QStringLiteral("Text %1").arg(i));
        document->close(false);
    }

    ApplicationPtr app = startApplication(QStringLiteral("AutoCAD.Application"));
};

// A name added while the drawing is open makes the save write into the file
// itself. Every text grows, so the new content runs ahead of the old: read
// from the file being overwritten, the later texts would come out wrong.
TEST_F(CadHostMappedDrawingTest, SavingIntoTheOpenFileItselfWritesFromTheOldContent)
{
    const QString path = writeDrawing();
    app->documents()->open(path);
    const DocumentPtr document = app->activeDocument();
    const QString otherName = path + QStringLiteral(".link");
    ASSERT_EQ(::link(path.toUtf8().constData(), otherName.toUtf8().constData()), 0);

    const SelectionSetPtr texts = allTexts(document);
    for (int i = 0; i < texts->count(); ++i)
        texts->item(i)->setTextString(QStringLiteral("Översatt ") + texts->item(i)->textString());
    document->close(true);

    expectTexts(path, QStringLiteral("Översatt "));
    EXPECT_EQ(test::readFile(otherName), test::readFile(path)); // still one file
}

// Another save replaces the file while the drawing is open: the open drawing
// keeps what it read, and its own save writes its own content.
TEST_F(CadHostMappedDrawingTest, FileReplacedWhileOpenLeavesTheDrawingAsItWasRead)
{
    const QString path = writeDrawing();
    app->documents()->open(path);
    const DocumentPtr document = app->activeDocument();
    ASSERT_TRUE(fileio::writeFileAtomically(path, QByteArray(1 << 16, 'x')));

    const SelectionSetPtr texts = allTexts(document);
    ASSERT_EQ(texts->count(), TextCount);
    texts->item(0)->setTextString(QStringLiteral("Text 0"));
    texts->item(1)->setTextString(QStringLiteral("Ny text"));
    document->close(true);

    app->documents()->open(path);
    const SelectionSetPtr reread = allTexts(app->activeDocument());
    ASSERT_EQ(reread->count(), TextCount);
    EXPECT_EQ(reread->item(1)->textString(), QStringLiteral("Ny text"));
    EXPECT_EQ(reread->item(TextCount - 1)->textString(),
              QStringLiteral("Text %1").arg(TextCount - 1));
}

// A drawing of many megabytes gives back the pages of its file behind every
// pass over it (opening, reading, rewriting, saving) and reads them again
// when a later pass comes back: what it saves must be exactly what the same
// drawing saves when it was read into memory instead.
TEST_F(CadHostMappedDrawingTest, ALargeMappedDrawingSavesAsOneReadIntoMemory)
{
    constexpr int Texts = 120000;
    test::DrawingBuilder drawing(test::DxfVersion::R2000);
    for (int i = 0; i < Texts; ++i)
        drawing.text(QStringLiteral("Text %1").arg(i));
    const QString folder = test::makeTempFolder();
    const QString mapped = drawing.write(folder, QStringLiteral("mapped.dxf"));
    const QString read = drawing.write(folder, QStringLiteral("read.dxf"));
    ASSERT_GT(QFileInfo(mapped).size(), 8 << 20);
    ASSERT_EQ(::chmod(mapped.toUtf8().constData(), 0644), 0);
    ASSERT_EQ(::chmod(read.toUtf8().constData(), 0664), 0); // others may write: not mapped

    for (const QString& path : {mapped, read}) {
        app->documents()->open(path);
        const DocumentPtr document = app->activeDocument();
        const SelectionSetPtr texts = allTexts(document);
        ASSERT_EQ(texts->count(), Texts);
        for (int i = 0; i < Texts; ++i)
            texts->item(i)->setTextString(QStringLiteral("Översatt ") +
                                          texts->item(i)->textString());
        for (int i = 0; i < Texts; i += 997) // a second pass, after the first gave pages back
            ASSERT_EQ(texts->item(i)->textString(), QStringLiteral("Översatt Text %1").arg(i));
        document->close(true);
    }
    EXPECT_EQ(test::readFile(mapped), test::readFile(read));
    app->documents()->open(mapped);
    const SelectionSetPtr reread = allTexts(app->activeDocument());
    EXPECT_EQ(reread->item(Texts - 1)->textString(), QStringLiteral("Översatt Text 119999"));
}

// Only a file that every save of the program replaces by a rename is mapped.
TEST_F(CadHostMappedDrawingTest, OnlyFilesSavedByRenameAreMapped)
{
    const QString path = writeDrawing();
    const QByteArray name = path.toUtf8();
    const fileio::FileHandle file = fileio::FileHandle::open(name, O_RDONLY);
    ASSERT_TRUE(file.isOpen());
    ASSERT_EQ(::chmod(name.constData(), 0644), 0);
    const auto mapping = fileio::mapFileContent(file.fd(), name);
    ASSERT_TRUE(mapping);
    EXPECT_EQ(mapping->bytes(), test::readFile(path));

    // A file that others may write, as in a team folder, can be saved in
    // place by a colleague.
    for (const mode_t shared : {mode_t(0664), mode_t(0646)}) {
        ASSERT_EQ(::chmod(name.constData(), shared), 0);
        EXPECT_FALSE(fileio::mapFileContent(file.fd(), name)) << std::oct << shared;
    }
    ASSERT_EQ(::chmod(name.constData(), 0644), 0);

    const QByteArray otherName = name + ".link";
    ASSERT_EQ(::link(name.constData(), otherName.constData()), 0);
    EXPECT_FALSE(fileio::mapFileContent(file.fd(), name));

    const QString empty = test::makeTempFolder() + QStringLiteral("/empty.dxf");
    ASSERT_TRUE(test::writeFile(empty, QByteArray()));
    const fileio::FileHandle emptyFile = fileio::FileHandle::open(empty.toUtf8(), O_RDONLY);
    EXPECT_FALSE(fileio::mapFileContent(emptyFile.fd(), empty.toUtf8()));
}

} // namespace
