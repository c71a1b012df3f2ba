/*
 * Checks a read-only registry view of the MIME database: the default value of an extension's key
 * names its type, and the default value of the type's key is its description. An empty value name
 * asks for the default value.
 */
#include "platform/registry/MimeClassesHive.h"

#include <QMimeDatabase>

#include <gtest/gtest.h>

using namespace kalvento::registry;

namespace {

// Turns a missing value or one of another type into a visible marker, so a failed comparison
// prints it.
QString textOf(const std::optional<RegistryValue>& value)
{
    if (!value || value->type != RegistryType::String)
        return QStringLiteral("<none>");
    // Drops the terminating NUL and whatever follows it; without one, `indexOf` gives -1 and
    // `left` keeps all the data.
    return QString::fromUtf8(value->data.left(value->data.indexOf('\0')));
}

TEST(MimeClassesHive, ExtensionNamesItsTypeAndTheTypeItsDescription)
{
    MimeClassesHive hive;
    EXPECT_EQ(textOf(hive.value(QStringLiteral(".txt"), QString())), QStringLiteral("text/plain"));
    EXPECT_EQ(textOf(hive.value(QStringLiteral(".TXT"), QString())), QStringLiteral("text/plain"));
    // Taken from the database because the description depends on the system and its language.
    const QString comment = QMimeDatabase().mimeTypeForName(QStringLiteral("text/plain")).comment();
    ASSERT_FALSE(comment.isEmpty());
    EXPECT_EQ(textOf(hive.value(QStringLiteral("text/plain"), QString())), comment);
    EXPECT_TRUE(hive.keyExists(QStringLiteral(".txt")));
}

// A type registered without a description (tests/data/mime) exists, but its
// key has no default value.
TEST(MimeClassesHive, ATypeWithoutADescriptionHasNoDefaultValue)
{
    MimeClassesHive hive;
    const QString type = QStringLiteral("application/x-kalvento-undescribed");
    EXPECT_EQ(textOf(hive.value(QStringLiteral(".kvu"), QString())), type);
    EXPECT_TRUE(hive.keyExists(type));
    EXPECT_FALSE(hive.value(type, QString()).has_value());
}

TEST(MimeClassesHive, EverythingElseIsMissingAndNothingCanBeWritten)
{
    MimeClassesHive hive;
    // Includes keys below an existing one: `.txt` exists, but `.txt\shell` does not.
    const char* missingKeys[] = {".qzx7unknown", ".",           "",
                                 "no/such-type", ".txt\\shell", "text/plain\\DefaultIcon"};
    for (const char* key : missingKeys)
        EXPECT_FALSE(hive.value(QLatin1String(key), QString()).has_value()) << key;
    EXPECT_FALSE(hive.value(QStringLiteral(".txt"), QStringLiteral("Content Type")).has_value());
    EXPECT_FALSE(hive.keyExists(QStringLiteral(".qzx7unknown")));
    EXPECT_FALSE(hive.setValue(QStringLiteral(".qzx7unknown"), QString(),
                               RegistryValue::string(QStringLiteral("x"))));
}

} // namespace
