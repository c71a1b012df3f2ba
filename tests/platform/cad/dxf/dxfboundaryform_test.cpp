// Drawings written by another program (python3-ezdxf, see
// tests/data/dxf/make_ezdxf_fixtures.py) in the code pages CAD programs use
// and in UTF-8, read and rewritten through the host, and read back with
// ezdxf. Whatever the file holds, texts reach the program in one form:
// characters up to 0xFF as themselves, above 0xFF as upper-case "\U+XXXX"
// escapes.
#include "CadTestSupport.h"
#include "readback/EzdxfDump.h"

#include <QMap>

using namespace kalvento;
using namespace kalvento::cad;

namespace {

struct CodePageCase {
    const char* fixture;
    const char16_t* native;      // the NATIVE text as the program sees it
    const char16_t* western;     // the WESTERN text
    const char16_t* other;       // the OTHER text: a character the code page lacks
    const char16_t* plainNative; // the NATIVE text in plain characters
    const char16_t* plainOther;
};

const CodePageCase CodePages[] = {
    {"codepage_ansi_1250.dxf", u"\\U+0141\\U+0105ka", u"Västerås", u"\\U+03A9", u"Łąka", u"Ω"},
    {"codepage_ansi_1251.dxf", u"\\U+0416\\U+0443\\U+043A", u"släckare", u"\\U+03A9", u"Жук", u"Ω"},
    {"codepage_ansi_1253.dxf", u"\\U+03A9\\U+03BC\\U+03AD\\U+03B3\\U+03B1", u"släckare",
     u"\\U+0E01", u"Ωμέγα", u"ก"},
    {"codepage_ansi_1257.dxf", u"\\U+0105\\U+010D\\U+0117", u"España", u"\\U+03A9", u"ąčė", u"Ω"},
    {"codepage_ansi_874.dxf", u"\\U+0E01\\U+0E02", u"släckare", u"\\U+03A9", u"กข", u"Ω"},
    {"codepage_ansi_932.dxf", u"\\U+65E5\\U+672C", u"släckare", u"\\U+20AC", u"日本", u"€"},
    {"codepage_ansi_936.dxf", u"\\U+4E2D\\U+6587", u"släckare", u"\\U+0E01", u"中文", u"ก"},
    {"codepage_ansi_949.dxf", u"\\U+D55C\\U+AD6D", u"släckare", u"\\U+0E01", u"한국", u"ก"},
    {"codepage_ansi_950.dxf", u"\\U+53F0\\U+7063", u"släckare", u"\\U+0E01", u"台灣", u"ก"},
};

QString text(const char16_t* value)
{
    return QString::fromUtf16(value);
}

class DxfCodePageTest : public test::CadHostTest,
                        public ::testing::WithParamInterface<CodePageCase> {
protected:
    void SetUp() override
    {
        test::CadHostTest::SetUp();
        app = startApplication(QStringLiteral("AutoCAD.Application"));
        path = test::copyFixture(QString::fromLatin1(GetParam().fixture),
                                 QStringLiteral("Ritning.dwg"));
    }

    DocumentPtr open()
    {
        app->documents()->open(path, false);
        return app->activeDocument();
    }

    ApplicationPtr app;
    QString path;
};

TEST_P(DxfCodePageTest, TextsReachTheProgramInTheBoundaryForm)
{
    const CodePageCase& c = GetParam();
    const DocumentPtr document = open();
    const QMap<QString, EntityPtr> byLayer = test::textsByLayer(document);
    ASSERT_EQ(byLayer.size(), 3);
    EXPECT_EQ(byLayer.value(QStringLiteral("NATIVE"))->textString(), text(c.native));
    EXPECT_EQ(byLayer.value(QStringLiteral("WESTERN"))->textString(), text(c.western));
    EXPECT_EQ(byLayer.value(QStringLiteral("OTHER"))->textString(), text(c.other));
    EXPECT_EQ(test::attributesByTag(document).value(QStringLiteral("DESC"))->textString(),
              text(c.western));
    document->close(false);
}

// A text rewritten through the host holds characters of the code page, of
// Latin-1 and beyond it: it reads back the same through the host, and ezdxf
// reads the characters themselves, so every escape was written as CAD
// programs read it.
TEST_P(DxfCodePageTest, RewrittenTextsReadBackThroughTheHostAndEzdxf)
{
    const CodePageCase& c = GetParam();
    const QString boundary = text(c.native) + QStringLiteral(" släckare Dörr ") + text(c.other);
    DocumentPtr document = open();
    test::textsByLayer(document).value(QStringLiteral("NATIVE"))->setTextString(boundary);
    test::attributesByTag(document)
        .value(QStringLiteral("DESC"))
        ->setTextString(text(c.western) + u'!');
    document->close(true);

    document = open();
    EXPECT_EQ(test::textsByLayer(document).value(QStringLiteral("NATIVE"))->textString(), boundary);
    EXPECT_EQ(test::attributesByTag(document).value(QStringLiteral("DESC"))->textString(),
              text(c.western) + u'!');
    document->close(false);

    if (!test::ezdxfAvailable())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    QString error;
    const auto dump = test::dumpWithEzdxf(path, &error);
    ASSERT_TRUE(dump) << error.toStdString();
    EXPECT_EQ(
        test::onlyTextOnLayer(*dump, QStringLiteral("NATIVE")),
        QString(text(c.plainNative) + QStringLiteral(" släckare Dörr ") + text(c.plainOther)));
    EXPECT_EQ(test::attributesOnLayer(*dump, QStringLiteral("TITLE"))
                  .value(QStringLiteral("DESC"))
                  .value(QLatin1String("text"))
                  .toString(),
              text(c.western) + u'!');
}

INSTANTIATE_TEST_SUITE_P(CodePages, DxfCodePageTest, ::testing::ValuesIn(CodePages),
                         [](const auto& info) {
                             return QString::fromLatin1(info.param.fixture)
                                 .section(QLatin1Char('.'), 0, 0)
                                 .toStdString();
                         });

// The Cyrillic drawing names the Western letter by an escape; the host writes
// it back the same way, and the file keeps the bytes of what was not changed.
using CodePageHostTest = test::CadHostTest;

TEST_F(CodePageHostTest, EscapesAreWrittenAsCadProgramsWriteThem)
{
    ApplicationPtr app = startApplication(QStringLiteral("AutoCAD.Application"));
    const QString path =
        test::copyFixture(QStringLiteral("codepage_ansi_1251.dxf"), QStringLiteral("R.dwg"));
    const QByteArray before = test::readFile(path);
    app->documents()->open(path, false);
    DocumentPtr document = app->activeDocument();
    SelectionSetPtr set = document->selectionSets()->add(QStringLiteral("SS"));
    set->select(5, std::nullopt, std::nullopt,
                {{0, 8}, {QStringLiteral("TEXT"), QStringLiteral("WESTERN")}});
    ASSERT_EQ(set->count(), 1);
    set->item(0)->setTextString(QStringLiteral("\\U+0416-släckare \\U+03A9 \\u+0416"));
    document->close(true);

    QByteArray expected = before;
    const QByteArray old = "  1\nsl\\U+00E4ckare\n";
    ASSERT_EQ(expected.count(old), 2); // the TEXT and the attribute
    expected.replace(expected.indexOf(old), old.size(),
                     "  1\n\xC6-sl\\U+00E4ckare \\U+03A9 \xC6\n");
    EXPECT_EQ(test::readFile(path), expected);
}

// A UTF-8 drawing may hold escapes too, and a value may begin with U+FEFF,
// which is a character there, not a byte-order mark.
TEST_F(CodePageHostTest, Utf8DrawingsTakeEscapesAndKeepALeadingFeff)
{
    ApplicationPtr app = startApplication(QStringLiteral("AutoCAD.Application"));
    const QString path =
        test::copyFixture(QStringLiteral("r2018_escapes.dxf"), QStringLiteral("U.dwg"));
    const auto open = [&] {
        app->documents()->open(path, false);
        DocumentPtr document = app->activeDocument();
        return std::make_pair(document, test::textsByLayer(document));
    };
    auto [document, texts] = open();
    EXPECT_EQ(texts.value(QStringLiteral("ESCAPES"))->textString(),
              QStringLiteral("släckare \\U+03A9 \\U+03A9"));
    EXPECT_EQ(texts.value(QStringLiteral("BOM"))->textString(),
              QStringLiteral("\\U+FEFFBOM först"));
    texts.value(QStringLiteral("BOM"))->setTextString(QStringLiteral("\\U+FEFFBOM \\U+0416"));
    document->close(true);

    EXPECT_TRUE(test::readFile(path).contains("  1\n\xEF\xBB\xBF"
                                              "BOM \xD0\x96\n"));
    std::tie(document, texts) = open();
    EXPECT_EQ(texts.value(QStringLiteral("BOM"))->textString(),
              QStringLiteral("\\U+FEFFBOM \\U+0416"));
    document->close(false);

    if (!test::ezdxfAvailable())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    QString error;
    const auto dump = test::dumpWithEzdxf(path, &error);
    ASSERT_TRUE(dump) << error.toStdString();
    EXPECT_EQ(test::onlyTextOnLayer(*dump, QStringLiteral("BOM")),
              QChar(0xFEFF) + QStringLiteral("BOM Ж"));
}

} // namespace
