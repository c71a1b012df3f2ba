/*
 * Checks how setting texts turn into numbers and how they are trimmed. The tests call free
 * functions and share no state, so they hold in any order.
 */
#include "engine/settings/SettingConversions.h"

#include <gtest/gtest.h>

using namespace kalvento;

TEST(SettingConversions, SixteenBitNumbersFromSettingTexts)
{
    struct Case {
        const char* text;
        // No value marks a rejected text and keeps it apart from a valid 0.
        std::optional<qint16> number;
    };
    const Case cases[] = {
        {"", std::nullopt},
        {"1", 1},
        {" 12 ", 12},
        {"-3", -3},
        {"2.5", 2},
        {"3.5", 4}, // half to even
        {"32767", 32767},
        {"32768", std::nullopt},
        {"-32768", -32768},
        {"abc", std::nullopt},
        {"1 2", std::nullopt},
        {"1e2", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(toInt16(QString::fromLatin1(c.text)), c.number);
    }
}

TEST(SettingConversions, ZeroPrefixedReadsEmptyAsZeroAndOneAsOne)
{
    // A 0 goes in front before the text is read: an empty text becomes "0" and "1" becomes "01".
    // What still is no number, such as "0x", gives 0 instead of no value.
    EXPECT_EQ(zeroPrefixedInt16(QString()), 0);
    EXPECT_EQ(zeroPrefixedInt16(QStringLiteral("1")), 1);
    EXPECT_EQ(zeroPrefixedInt16(QStringLiteral("0")), 0);
    EXPECT_EQ(zeroPrefixedInt16(QStringLiteral("-1")), 0); // "0-1" is not a number
    EXPECT_EQ(zeroPrefixedInt16(QStringLiteral("x")), 0);
}

TEST(SettingConversions, TrimSpacesRemovesOnlyTheSpaceCharacter)
{
    EXPECT_EQ(trimSpaces(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(trimSpaces(QStringLiteral("\ta\t")), QStringLiteral("\ta\t"));
    EXPECT_EQ(trimSpaces(QStringLiteral("   ")), QString());
}
