// A drawing read from a mapped file is written with its untouched bytes, and
// the tags of the entities whose changes need them, read from the file
// through a window rather than from the mapping. Whatever was changed and
// wherever the entity stands (across the window's edge, after a long
// untouched stretch, larger than the window), the result must be byte for
// byte what writing the same drawing from memory gives: also once the file
// has been replaced by a rename or written in place.
#include "platform/cad/dxf/DxfDrawing.h"
#include "platform/fileio/FileHandle.h"
#include "platform/fileio/FileMapping.h"

#include "DxfBuilder.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <iterator>
#include <random>

using namespace kalvento;
using namespace kalvento::cad::dxf;
using test::DxfEntity;

namespace {

std::unique_ptr<Drawing> open(const QByteArray& bytes,
                              std::shared_ptr<const fileio::FileMapping> mapping = {})
{
    OpenResult result = Drawing::fromBytes(bytes, std::move(mapping));
    EXPECT_TRUE(result.drawing) << (result.error ? result.error->toString().toStdString() : "");
    return std::move(result.drawing);
}

// Block references (some attributes coloured, some in true colour), texts
// with and without a colour, MTEXT short and in chunks, and runs of lines
// with no text: one of them over two megabytes long, before a chunked MTEXT;
// last, an MTEXT of more than a megabyte.
QVector<DxfEntity> entities(unsigned seed)
{
    std::mt19937 random(seed);
    const auto word = [&random] {
        return QString::number(random() % 1000);
    };
    QVector<DxfEntity> all;
    int handle = 0x100;
    const auto add = [&](const QString& type) -> DxfEntity& {
        DxfEntity& e = all.emplace_back();
        e.type = type;
        e.handle = QString::number(++handle, 16).toUpper();
        return e;
    };
    for (int i = 0; i < 12000; ++i) {
        switch (random() % 6) {
        case 0: {
            DxfEntity& e = add(QStringLiteral("INSERT"));
            e.blockName = QStringLiteral("TITLE");
            for (int a = 0; a < 4; ++a)
                e.attribs.append({QStringLiteral("T%1").arg(a), QStringLiteral("Värde ") + word(),
                                  a == 1 ? std::optional<int>(3) : std::nullopt,
                                  a == 2 ? std::optional<quint32>(0x112233) : std::nullopt});
            break;
        }
        case 1:
            add(QStringLiteral("TEXT")).text = QStringLiteral("Dörr ") + word();
            break;
        case 2: {
            DxfEntity& e = add(QStringLiteral("TEXT"));
            e.text = QStringLiteral("Färg ") + word();
            e.color = int(random() % 255) + 1;
            break;
        }
        case 3:
            add(QStringLiteral("MTEXT")).text =
                QString(int(random() % 700), u'ä') + QStringLiteral("\\Pslut ") + word();
            break;
        default:
            add(QStringLiteral("LINE"));
        }
        if (i == 6000) {
            for (int line = 0; line < 16000; ++line)
                add(QStringLiteral("LINE"));
            add(QStringLiteral("MTEXT")).text = QString(600, u'x');
        }
    }
    add(QStringLiteral("MTEXT")).text = QString(1200000, u'y') + QStringLiteral("slut");
    return all;
}

// The same changes in both drawings: new texts of every length (some the
// same as before), colours set and taken back to BYLAYER.
void change(Drawing& drawing, unsigned seed)
{
    std::mt19937 random(seed);
    for (int e = 0; e < std::ssize(drawing.entities()); ++e) {
        const std::optional<QString> old = drawing.text(e);
        if (old) {
            switch (random() % 5) {
            case 0:
                break;
            case 1:
                drawing.setText(e, *old);
                break;
            case 2:
                drawing.setText(e, QString(int(random() % 900), u'ö') + QStringLiteral("\\Pny"));
                break;
            default:
                drawing.setText(e, QStringLiteral("Ny ") + *old);
            }
        }
        if (random() % 5 == 0)
            drawing.setColor(e, random() % 2 ? qint16(256) : qint16(random() % 255 + 1));
    }
}

class MappedWriteTest : public ::testing::Test {
protected:
    // Writes `bytes` to a file and maps it.
    std::shared_ptr<fileio::FileMapping> mapped(const QByteArray& bytes)
    {
        path = (test::makeTempFolder() + QStringLiteral("/large.dxf")).toUtf8();
        EXPECT_TRUE(test::writeFile(QString::fromUtf8(path), bytes));
        const fileio::FileHandle file = fileio::FileHandle::open(path, O_RDONLY);
        EXPECT_TRUE(file.isOpen());
        auto mapping = fileio::mapFileContent(file.fd(), path);
        EXPECT_TRUE(mapping);
        return mapping;
    }

    // What the drawing read from the mapping writes after the changes of
    // `seed`, next to what the same drawing read from memory writes; `meanwhile`
    // happens to the file between the changes and the writing.
    std::pair<QByteArray, QByteArray> written(const QByteArray& bytes, unsigned seed,
                                              const std::function<void()>& meanwhile = {})
    {
        const auto mapping = mapped(bytes);
        if (!mapping)
            return {};
        const auto fromFile = open(mapping->bytes(), mapping);
        const auto fromMemory = open(bytes);
        if (!fromFile || !fromMemory)
            return {};
        change(*fromFile, seed);
        change(*fromMemory, seed);
        if (meanwhile)
            meanwhile();
        return {fromFile->serialize(), fromMemory->serialize()};
    }

    QByteArray path;
};

TEST_F(MappedWriteTest, EveryKindOfChangeIsWrittenAsFromMemory)
{
    for (const auto version : {test::DxfVersion::R2018, test::DxfVersion::R2000}) {
        const QByteArray bytes = test::buildDxf(version, entities(7));
        ASSERT_GT(bytes.size(), qsizetype(4) << 20);
        for (const unsigned seed : {1u, 2u}) {
            const auto [fromFile, fromMemory] = written(bytes, seed);
            ASSERT_FALSE(fromMemory.isEmpty());
            EXPECT_TRUE(fromFile == fromMemory) << "version " << int(version) << " seed " << seed;
            EXPECT_NE(fromMemory, bytes);
        }
    }
}

// Multi-line attributes rewrite their embedded text in chunks of its own;
// here they stand far behind the first window.
TEST_F(MappedWriteTest, MultilineAttributesAreWrittenAsFromMemory)
{
    QByteArray bytes =
        test::readFile(test::dataPath(QStringLiteral("dxf/r2018_multiline_attribs.dxf")));
    const qsizetype entities = bytes.indexOf("ENTITIES\n");
    ASSERT_GT(entities, 0);
    QByteArray lines;
    while (lines.size() < (qsizetype(5) << 19))
        lines += "  0\nLINE\n  8\n0\n 10\n0.0\n";
    bytes.insert(entities + 9, lines);
    for (const unsigned seed : {3u, 4u, 5u}) {
        const auto [fromFile, fromMemory] = written(bytes, seed);
        ASSERT_FALSE(fromMemory.isEmpty());
        EXPECT_TRUE(fromFile == fromMemory) << "seed " << seed;
    }
}

TEST_F(MappedWriteTest, AFileReplacedOrWrittenInPlaceStillGivesTheOldContent)
{
    const QByteArray bytes = test::buildDxf(test::DxfVersion::R2018, entities(9));
    const QByteArray other(bytes.size(), '#');
    const auto replace = [&] {
        const QByteArray replacement = path + ".new";
        ASSERT_TRUE(test::writeFile(QString::fromUtf8(replacement), other));
        ASSERT_EQ(::rename(replacement.constData(), path.constData()), 0);
    };
    const auto writeInPlace = [&] {
        const fileio::FileHandle writer = fileio::FileHandle::open(path, O_WRONLY);
        ASSERT_TRUE(writer.isOpen());
        fileio::keepMappingsOf(writer.fd());
        ASSERT_EQ(::pwrite(writer.fd(), other.constData(), size_t(other.size()), 0), other.size());
    };
    for (const auto& meanwhile :
         {std::function<void()>(replace), std::function<void()>(writeInPlace)}) {
        const auto [fromFile, fromMemory] = written(bytes, 6, meanwhile);
        ASSERT_FALSE(fromMemory.isEmpty());
        EXPECT_TRUE(fromFile == fromMemory);
    }
}

} // namespace
