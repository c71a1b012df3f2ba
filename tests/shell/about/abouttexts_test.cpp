/*
 * Checks the text functions behind the about box without building the form: version line, mail
 * subject, mailto address and the notice's ampersands.
 */
#include "shell/about/AboutTexts.h"

#include "PrintQString.h"

#include <gtest/gtest.h>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

// Revision 0 adds no letter; 1, 2 and 3 add a, b and c. A one-digit minor number gets a leading
// zero in text, so 1.6 becomes 1.06, while 3.12 stays as it is.
struct VersionCase {
    const char* version;
    int revision;
    const char* text;
    const char* subject;
};

void PrintTo(const VersionCase& c, std::ostream* out)
{
    *out << c.version << " revision " << c.revision;
}

class VersionTextTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionTextTest, MinorHasTwoDigitsInTheTextButNotInTheSubject)
{
    const VersionCase& c = GetParam();
    EXPECT_EQ(versionText(QString::fromUtf8(c.version), c.revision), QString::fromUtf8(c.text));
    EXPECT_EQ(mailSubject(u"Kalvento"_s, QString::fromUtf8(c.version)),
              QString::fromUtf8(c.subject));
}

INSTANTIATE_TEST_SUITE_P(
    Versions, VersionTextTest,
    ::testing::Values(VersionCase{"2.0", 1, "Version 2.00a", "Kalvento - Version 2.0"},
                      VersionCase{"2.0", 2, "Version 2.00b", "Kalvento - Version 2.0"},
                      VersionCase{"1.6", 0, "Version 1.06", "Kalvento - Version 1.6"},
                      VersionCase{"3.12", 3, "Version 3.12c", "Kalvento - Version 3.12"}));

TEST(AboutTextsTest, MailtoUriEncodesTheSubject)
{
    EXPECT_EQ(mailtoUri(u"info@example.com"_s, u"Kalvento - Version 2.0"_s),
              u"mailto:info@example.com?subject=Kalvento%20-%20Version%202.0"_s);
    // Letters outside ASCII are encoded as UTF-8 bytes, so Å becomes %C3%85. An unencoded
    // ampersand would end the subject and begin another field.
    EXPECT_EQ(mailtoUri(u"a@example.com"_s, u"Å & ö?"_s),
              u"mailto:a@example.com?subject=%C3%85%20%26%20%C3%B6%3F"_s);
}

TEST(AboutTextsTest, OnlyAnAmpersandBeforeABlankIsDoubled)
{
    EXPECT_EQ(legalNoticeCaption(u"© VORX & partners"_s), u"© VORX && partners"_s);
    EXPECT_EQ(legalNoticeCaption(u"A & B & C"_s), u"A && B && C"_s);
    EXPECT_EQ(legalNoticeCaption(u"R&D"_s), u"R&D"_s);
}

} // namespace
