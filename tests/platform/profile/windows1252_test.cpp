/*
 * Checks that decoding and encoding Windows-1252 are exact inverses for all 256 bytes, and that
 * encoding refuses other characters.
 */
#include "platform/profile/Windows1252.h"

#include <gtest/gtest.h>

using namespace kalvento;

namespace {

// Files from Windows may hold any byte; each must survive a read and write.
TEST(Windows1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = profile::decodeWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(profile::encodeWindows1252(text), all);
}

TEST(Windows1252, KnownCharacters)
{
    EXPECT_EQ(profile::decodeWindows1252("\x80\x8A\x95\x9F\xC5\xE4\xFF"),
              QStringLiteral("€Š•ŸÅäÿ"));
    // Windows-1252 assigns these five bytes no character, so they become the control characters of
    // the same number.
    EXPECT_EQ(profile::decodeWindows1252("\x81\x8D\x8F\x90\x9D"),
              QStringLiteral("\u0081\u008D\u008F\u0090\u009D"));
}

TEST(Windows1252, CharactersOutsideTheCodePage)
{
    // U+0080 is refused because byte `\x80` already stands for the euro sign.
    for (const char16_t* text : {u"☃", u"Ā", u"\u0080", u"a\U0001F600"})
        EXPECT_FALSE(profile::encodeWindows1252(QString::fromUtf16(text)).has_value());
}

} // namespace
