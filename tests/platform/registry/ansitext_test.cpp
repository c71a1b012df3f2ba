/*
 * Checks that `decodeAnsi` chooses one encoding for the whole text, UTF-8 if all of it is valid,
 * and that `encodeAnsi` writes UTF-8.
 */
#include "platform/registry/AnsiText.h"

#include <gtest/gtest.h>

using namespace kalvento::registry;

TEST(AnsiText, Utf8ReadsAsUtf8AndAnythingElseAsWindows1252)
{
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"plain", QStringLiteral("plain")},
        {"\xC3\x96vers\xC3\xA4ttning", QStringLiteral("Översättning")},
        {"\xD6vers\xE4ttning", QStringLiteral("Översättning")},
        {"\x80 \x9F \x81", QStringLiteral("€ Ÿ \u0081")},
        {"caf\xC3", QStringLiteral("caf\u00C3")}, // a cut UTF-8 sequence is not UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeAnsi(c.bytes), c.text) << c.bytes.toHex().constData();
    // Both characters exist in Windows-1252, yet the result is UTF-8.
    EXPECT_EQ(encodeAnsi(QStringLiteral("ä€")), QByteArray("\xC3\xA4\xE2\x82\xAC"));
}
