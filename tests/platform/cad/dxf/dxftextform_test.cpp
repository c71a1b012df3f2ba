#include "platform/cad/dxf/DxfTextCodec.h"
#include "platform/cad/dxf/DxfTextForm.h"

#include <QRandomGenerator>
#include <QString>

#include <gtest/gtest.h>

using namespace kalvento::cad::dxf;
namespace memory = kalvento::memory;

namespace {

QByteArray bytesOf(const memory::BulkBytes& bytes)
{
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// Whatever a file holds, the boundary form has each code unit one way only:
// the character up to 0xFF, an upper-case escape above it.
TEST(DxfTextForm, BoundaryFormOfFileText)
{
    const struct {
        const char16_t* file;
        const char16_t* boundary;
    } read[] = {
        {u"aé\u0416\u20ac\U0001F600", u"aé\\U+0416\\U+20AC\\U+D83D\\U+DE00"},
        {u"sl\\U+00E4ckare", u"släckare"},                   // an escape of the file
        {u"sl\\u+00e4ckare \\U+03a9", u"släckare \\U+03A9"}, // either case
        {u"\\U+D83D\\U+de00 \\U+D83D", u"\\U+D83D\\U+DE00 \\U+D83D"},
        {u"\\U+005C\\U+0041 \\U+000A", u"\\A \n"},              // read once, not again
        {u"\\U+04 \\U+041G \\ \\U", u"\\U+04 \\U+041G \\ \\U"}, // no escapes
    };
    for (const auto& c : read)
        EXPECT_EQ(boundaryForm(QString::fromUtf16(c.file)), QString::fromUtf16(c.boundary))
            << QString::fromUtf16(c.file).toStdString();
    const struct {
        const char16_t* boundary;
        const char16_t* plain;
    } cases[] = {
        {u"\\U+0416\\u+20ac", u"\u0416\u20ac"}, // either case
        {u"\\U+D83D\\U+DE00", u"\U0001F600"},   // a pair
        {u"\\U+D83D x", u"\\U+D83D x"},         // a lone surrogate stays escaped
        {u"\\U+00E9", u"\\U+00E9"},             // 0xFF and below is text of its own
        {u"\\U+04", u"\\U+04"},                 // too short
        {u"\\U+041G", u"\\U+041G"},
        {u"\\\\U+0416", u"\\\u0416"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unescapeAbove0xFF(QString::fromUtf16(c.boundary)), QString::fromUtf16(c.plain))
            << QString::fromUtf16(c.boundary).toStdString();
}

TEST(DxfTextForm, CaretForm)
{
    EXPECT_EQ(caretDecode(QStringLiteral("a^Jb^Ic^ d^x^")), QStringLiteral("a\nb\tc^d^x^"));
    EXPECT_EQ(caretEncode(QStringLiteral("a\nb\tc^d")), QStringLiteral("a^Jb^Ic^ d"));
    const QString controls = QStringLiteral("\x01\x1f^^ end");
    EXPECT_EQ(caretDecode(caretEncode(controls)), controls);
}

TEST(DxfTextForm, MTextChunksNeverSplitAUnit)
{
    EXPECT_EQ(chunkMText(QString()), QStringList{QString()});
    const QString exact(250, QLatin1Char('a'));
    EXPECT_EQ(chunkMText(exact), QStringList{exact});
    EXPECT_EQ(chunkMText(exact + QLatin1Char('b')), (QStringList{exact, QStringLiteral("b")}));

    // An escape that would straddle the limit moves whole into the next chunk.
    const QString units[] = {QStringLiteral("\\U+0416"), QStringLiteral("\\M+18140"),
                             QStringLiteral("^J"), QString::fromUtf16(u"\U0001F600")};
    for (const QString& unit : units) {
        SCOPED_TRACE(unit.toStdString());
        const QString text = QString(248, QLatin1Char('a')) + unit + QStringLiteral("tail");
        const QStringList chunks = chunkMText(text);
        ASSERT_EQ(chunks.size(), 2);
        EXPECT_EQ(chunks.join(QString()), text);
        EXPECT_NE(chunks[0].contains(unit), chunks[1].contains(unit))
            << "the unit stands whole in one chunk";
        if (unit.size() > 2) {
            EXPECT_EQ(chunks[0].size(), 248) << "the chunk ends before the escape";
        }
    }
    // A surrogate pair counts as one character.
    const QString emoji = QString::fromUtf16(u"\U0001F600").repeated(250);
    EXPECT_EQ(chunkMText(emoji).size(), 1);
}

TEST(DxfTextCodec, CodePagesAndUtf8)
{
    auto cp1252 = TextCodec::forDrawing(1015, "ANSI_1252");
    auto legacyDefault = TextCodec::forDrawing(1009, "");
    auto cp1251 = TextCodec::forDrawing(1015, "ANSI_1251");
    auto utf8 = TextCodec::forDrawing(1032, "ANSI_1252");
    ASSERT_TRUE(cp1252 && legacyDefault && cp1251 && utf8);
    EXPECT_FALSE(TextCodec::forDrawing(1015, "ANSI_9999"));
    EXPECT_TRUE(utf8->isUtf8());

    const QString boundary = QStringLiteral("é \\U+20AC \\U+0416 \\U+00E9 ^ \\U+D83D\\U+DE00");
    EXPECT_EQ(cp1252->encode(boundary),
              QByteArray("\xE9 \x80 \\U+0416 \\U+00E9 ^  \\U+D83D\\U+DE00"));
    EXPECT_EQ(legacyDefault->encode(boundary), cp1252->encode(boundary));
    EXPECT_EQ(cp1251->encode(boundary),
              QByteArray("\\U+00E9 \x88 \xC6 \\U+00E9 ^  \\U+D83D\\U+DE00"));
    EXPECT_EQ(utf8->encode(boundary),
              QByteArray("\xC3\xA9 \xE2\x82\xAC \xD0\x96 \\U+00E9 ^  \xF0\x9F\x98\x80"));

    // Reading back gives the boundary form, escapes of the file included.
    EXPECT_EQ(cp1252->decode("\xE9 \x80 \\U+0416 ^ "), QStringLiteral("é \\U+20AC \\U+0416 ^"));
    EXPECT_EQ(cp1251->decode("\xC6"), QStringLiteral("\\U+0416"));
    EXPECT_EQ(cp1251->decode("sl\\U+00E4ckare \\U+03a9"), QStringLiteral("släckare \\U+03A9"));
    EXPECT_EQ(utf8->decode("\xD0\x96 \\U+0416"), QStringLiteral("\\U+0416 \\U+0416"));
    // In a UTF-8 value U+FEFF is a character like any other, also first.
    EXPECT_EQ(utf8->decode("\xEF\xBB\xBFx\xEF\xBB\xBF"), QStringLiteral("\\U+FEFFx\\U+FEFF"));
    EXPECT_EQ(utf8->encode(QStringLiteral("\\U+FEFFx")), QByteArray("\xEF\xBB\xBFx"));
    // A best fit is no fit: A-macron is escaped, not written as "A".
    EXPECT_EQ(cp1252->encode(QStringLiteral("\\U+0100")), QByteArray("\\U+0100"));
}

// The one-pass writer for UTF-8 drawings must write what the general path writes.
TEST(DxfTextCodec, OnePassUtf8WriterMatchesTheGeneralPath)
{
    auto utf8 = TextCodec::utf8();
    const char16_t* const cases[] = {
        u"",
        u"plain ascii",
        u"Dörr é",
        u"\\U+0416 \\u+20ac \\U+00E9 \\U+04 \\U+041G \\",
        u"\\U+D83D\\U+DE00 pair, \\U+D83D lone, \\U+DE00 lone",
        u"raw \U0001F600 \u0416 \xE9",
        u"caret ^ and\ncontrol\t\x01",
    };
    for (const char16_t* text : cases) {
        const QString boundary = QString::fromUtf16(text);
        memory::BulkBytes out;
        memory::appendTo(out, "prefix");
        utf8->encodeInto(out, boundary);
        EXPECT_EQ(bytesOf(out), "prefix" + utf8->encode(boundary)) << boundary.toStdString();
    }
    // A lone raw surrogate is written as QString::toUtf8 writes it.
    memory::BulkBytes lone;
    utf8->encodeInto(lone, QString(QChar(0xD800)));
    EXPECT_EQ(bytesOf(lone), QString(QChar(0xD800)).toUtf8());
}

// The same for texts made at random of the pieces writing tells apart, in
// runs long and short, so that each falls on every position of the units
// the writer takes at a time.
TEST(DxfTextCodec, OnePassUtf8WriterMatchesTheGeneralPathAtRandom)
{
    static const char16_t* const pieces[] = {u"\\U+0416", u"\\U+D83D", u"\\U+DE00", u"\\U+12G4",
                                             u"\\",        u"\\P",      u"^",         u"\t",
                                             u"\x1F",      u"\x7F",      u"\x80",      u"\xFF",
                                             u"\u0416",    u"\xD800",    u"\xDE00",    u"\U0001F600"};
    auto utf8 = TextCodec::utf8();
    QRandomGenerator random(20261218);
    for (int i = 0; i < 20000; ++i) {
        QString text;
        for (int n = int(random.bounded(12)); n > 0; --n) {
            if (random.bounded(2) == 0)
                text += QString(int(random.bounded(20)), QChar(u' ' + random.bounded(0x5F)));
            else
                text += QString::fromUtf16(pieces[random.bounded(int(std::size(pieces)))]);
        }
        memory::BulkBytes out;
        utf8->encodeInto(out, text);
        ASSERT_EQ(bytesOf(out), utf8->encode(text)) << text.toStdString();
    }
}

// Texts of UTF-8 drawings are decoded in one pass; whatever the bytes, the
// result must be what the general path (decoding, carets, escapes) gives.
TEST(DxfTextCodec, OnePassUtf8ReaderMatchesTheGeneralPath)
{
    auto utf8 = TextCodec::utf8();
    QStringDecoder keepingBom(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                        QStringDecoder::Flag::ConvertInitialBom);
    const QByteArray cases[] = {
        "",
        "plain ascii",
        "D\xC3\xB6rr \xC3\xA9 \xC3\xBF",               // at most 0xFF: plain
        "\xC4\x80 \xD0\x96 \xE2\x82\xAC \xEF\xBF\xBD", // above 0xFF: escaped
        "\xF0\x9F\x98\x80 pair",                       // an escaped surrogate pair
        "caret ^J^I^ ^x^@^_^` end^",                   // caret forms and lone carets
        "^\xC3\xA9 ^",
        "\\U+0416 \\u+20ac \\U+00e4 \\U+005E^J \\U+D83D\\U+DE00 \\U+04 \\U+041G \\",
        "\xEF\xBB\xBF"
        "after a byte-order mark",
        "\xEF\xBF\xBE noncharacter",
        // Not well-formed: overlong, surrogate, beyond U+10FFFF, cut short,
        // stray continuation bytes, bytes that never start a sequence.
        "a\xC0\x80z",
        "a\xE0\x80\x80z",
        "a\xED\xA0\x80z",
        "a\xF4\x90\x80\x80z",
        "cut \xE2\x82",
        "stray \x80\xBF",
        "\xF8\xFF\xFE",
        QByteArray(300, 'a') + "\xF0\x9F\x98\x80" + QByteArray(300, '\xC4'),
    };
    for (const QByteArray& bytes : cases) {
        const QString general = boundaryForm(caretDecode(keepingBom.decode(bytes)));
        EXPECT_EQ(utf8->decode(bytes), general) << bytes.toHex().toStdString();
    }
}

// The same for values made at random of the pieces decoding tells apart,
// in runs long and short, so that each falls on every position of the
// blocks the reader takes at a time.
TEST(DxfTextCodec, OnePassUtf8ReaderMatchesTheGeneralPathAtRandom)
{
    static const QByteArray pieces[] = {"^J",       "^ ",       "^",        "\\U+0416", "\\u+20ac",
                                        "\\U+D83D", "\\U+DE00", "\\U+00E9", "\\U+12G4", "\\",
                                        "\\P",      "\t",       "\x7F",     "\xEF\xBB\xBF"};
    const auto utf8Of = [](char32_t c) { return QString::fromUcs4(&c, 1).toUtf8(); };
    static const char32_t ranges[][2] = {
        {0x80, 0xFF}, {0x100, 0x7FF}, {0x800, 0xD7FF}, {0xE000, 0xFFFF}, {0x10000, 0x10FFFF}};
    auto utf8 = TextCodec::utf8();
    QStringDecoder keepingBom(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                        QStringDecoder::Flag::ConvertInitialBom);
    QRandomGenerator random(20261217);
    for (int i = 0; i < 20000; ++i) {
        QByteArray bytes;
        for (int n = int(random.bounded(12)); n > 0; --n) {
            switch (random.bounded(4)) {
            case 0: // ASCII that stands for itself
                bytes += QByteArray(int(random.bounded(40)), char('A' + random.bounded(26)));
                break;
            case 1:
                bytes += pieces[random.bounded(int(std::size(pieces)))];
                break;
            case 2: { // a character of two, three or four bytes
                const auto& range = ranges[random.bounded(int(std::size(ranges)))];
                bytes += utf8Of(char32_t(random.bounded(range[0], range[1] + 1)));
                break;
            }
            default: // now and then a byte that is not well-formed UTF-8
                if (random.bounded(8) == 0)
                    bytes += char(random.bounded(0x80, 0x100));
                break;
            }
        }
        const QString general = boundaryForm(caretDecode(keepingBom.decode(bytes)));
        ASSERT_EQ(utf8->decode(bytes), general) << bytes.toHex().toStdString();
    }
}

} // namespace
