// Multi-line attributes of R2018 drawings (written by python3-ezdxf, see
// tests/data/dxf/make_ezdxf_fixtures.py): CAD programs show the embedded
// multi-line text, so the host reads the attribute's text from there and
// rewrites it there too, in its own chunks, as well as the single-line value.
#include "platform/cad/dxf/DxfDrawing.h"

#include "CadTestSupport.h"
#include "readback/EzdxfDump.h"

#include <QMap>

#include <iterator>

using namespace kalvento;
using namespace kalvento::cad;

namespace {

const QString LongNote = [] {
    QStringList sentences;
    for (int i = 1; i <= 12; ++i)
        sentences << QStringLiteral("Anmärkning %1 om pumpen och ventilen.").arg(i);
    return sentences.join(u' ');
}();

class MultilineAttributeTest : public test::CadHostTest {
protected:
    void SetUp() override
    {
        test::CadHostTest::SetUp();
        path = test::copyFixture(QStringLiteral("r2018_multiline_attribs.dxf"),
                                 QStringLiteral("Ritning.dwg"));
    }

    // The title block's attributes by tag, in a freshly opened drawing.
    QMap<QString, AttributePtr> attributes()
    {
        app->documents()->open(path, false);
        document = app->activeDocument();
        return test::attributesByTag(document);
    }

    // The values of `code` in the embedded text of the attribute `tag`.
    QStringList embeddedValues(const QString& tag, int code) const
    {
        const QByteArray bytes = test::readFile(path);
        auto opened = dxf::Drawing::fromBytes(bytes);
        const dxf::Drawing& drawing = *opened.drawing;
        QStringList values;
        for (int e = 0; e < std::ssize(drawing.entities()); ++e) {
            const dxf::EntityRecord& record = drawing.entities()[e];
            if (record.kind != dxf::EntityKind::Attrib || drawing.firstValue(e, 2) != tag)
                continue;
            dxf::TagReader reader(bytes, record.begin, record.end());
            dxf::Tag t;
            bool embedded = false;
            while (reader.next(t)) {
                embedded = embedded || t.code == 101;
                if (embedded && t.code == code)
                    values << QString::fromUtf8(reader.value(t));
            }
        }
        return values;
    }

    ApplicationPtr app = startApplication(QStringLiteral("AutoCAD.Application"));
    QString path;
    DocumentPtr document;
};

TEST_F(MultilineAttributeTest, TheTextIsWhatCadProgramsShow)
{
    const QMap<QString, AttributePtr> byTag = attributes();
    ASSERT_EQ(byTag.size(), 3);
    EXPECT_EQ(byTag.value(QStringLiteral("PAGE"))->textString(), QStringLiteral("1"));
    // The single-line value holds "Rad ett" only.
    EXPECT_EQ(byTag.value(QStringLiteral("DESC"))->textString(),
              QStringLiteral("Rad ett\\PRad två \\U+0416"));
    EXPECT_EQ(byTag.value(QStringLiteral("NOTE"))->textString(), LongNote);
}

TEST_F(MultilineAttributeTest, ARewrittenTextIsShownAndReadBackByEzdxf)
{
    const QString longText = QStringLiteral("Lång rad om \\U+0416-pumpen. ").repeated(40).trimmed();
    QMap<QString, AttributePtr> byTag = attributes();
    byTag.value(QStringLiteral("DESC"))
        ->setTextString(QStringLiteral("Första raden\nAndra raden \\U+03A9\r\nTredje"));
    byTag.value(QStringLiteral("NOTE"))->setTextString(longText);
    document->close(true);

    // Line breaks as the multi-line text writes them.
    const QString desc = QStringLiteral("Första raden\\PAndra raden \\U+03A9\\PTredje");
    byTag = attributes();
    EXPECT_EQ(byTag.value(QStringLiteral("DESC"))->textString(), desc);
    EXPECT_EQ(byTag.value(QStringLiteral("NOTE"))->textString(), longText);
    EXPECT_EQ(byTag.value(QStringLiteral("PAGE"))->textString(), QStringLiteral("1"));
    document->close(false);

    // The long text is chunked in the embedded object's own groups.
    const QStringList chunks = embeddedValues(QStringLiteral("NOTE"), 3);
    ASSERT_GE(chunks.size(), 2);
    for (const QString& chunk : chunks)
        EXPECT_LE(chunk.size(), 250);
    EXPECT_EQ(embeddedValues(QStringLiteral("DESC"), 3), QStringList());

    if (!test::ezdxfAvailable())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    QString error;
    const auto dump = test::dumpWithEzdxf(path, &error);
    ASSERT_TRUE(dump) << error.toStdString();
    const QMap<QString, QJsonObject> read = test::attributesOnLayer(*dump, QStringLiteral("TITLE"));
    ASSERT_EQ(read.size(), 3);
    const QString plainDesc = QStringLiteral("Första raden\\PAndra raden Ω\\PTredje");
    const QString plainLong =
        QString(longText).replace(QStringLiteral("\\U+0416"), QStringLiteral("Ж"));
    for (const auto& [tag, expected] : {std::pair{QStringLiteral("DESC"), plainDesc},
                                        std::pair{QStringLiteral("NOTE"), plainLong}}) {
        SCOPED_TRACE(tag.toStdString());
        EXPECT_EQ(read.value(tag).value(QLatin1String("multiline")).toString(), expected);
        EXPECT_EQ(read.value(tag).value(QLatin1String("text")).toString(), expected);
    }
    EXPECT_TRUE(read.value(QStringLiteral("PAGE")).value(QLatin1String("multiline")).isNull());
}

// Writing back the text an attribute already shows changes nothing, even
// where its single-line value says less.
TEST_F(MultilineAttributeTest, TheSameTextIsNoChange)
{
    const QByteArray before = test::readFile(path);
    for (const auto& attribute : attributes())
        attribute->setTextString(attribute->textString());
    document->close(true);
    EXPECT_EQ(test::readFile(path), before);
}

} // namespace
