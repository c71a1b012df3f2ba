#include "engine/files/FileTypeName.h"

#include "platform/registry/Registry.h"
#include "platform/registry/SqliteRegistryHive.h"

#include "TestEnvironment.h"

#include <QMimeDatabase>

#include <gtest/gtest.h>

using namespace kalvento;
using namespace kalvento::registry;

namespace {

TEST(FileTypeName, ComesFromTheMimeDatabase)
{
    const QString plainText =
        QMimeDatabase().mimeTypeForName(QStringLiteral("text/plain")).comment();
    ASSERT_FALSE(plainText.isEmpty());
    EXPECT_EQ(GetFileTypeName(QStringLiteral("txt")), plainText);
    EXPECT_EQ(GetFileTypeName(QStringLiteral("qzx7")), QStringLiteral("qzx7"));
    EXPECT_EQ(GetFileTypeName(QString()), QString());
}

// A type that a program registered without a description (the test
// environment's MIME package, tests/data/mime) gives the extension, not the
// type's name, which Qt offers in place of a description.
TEST(FileTypeName, ATypeWithoutADescriptionGivesTheExtension)
{
    const QMimeType undescribed =
        QMimeDatabase().mimeTypeForName(QStringLiteral("application/x-kalvento-undescribed"));
    ASSERT_TRUE(undescribed.isValid()) << "the test MIME package is not installed";
    EXPECT_EQ(undescribed.comment(), undescribed.name());
    EXPECT_EQ(GetFileTypeName(QStringLiteral("kvu")), QStringLiteral("kvu"));
    EXPECT_EQ(GetFileTypeName(QStringLiteral("kvd")), QStringLiteral("Kalvento-testfil"));
}

// The classes root as a store of its own, to reach the cases the MIME
// database never gives: a class without a description, or an empty class name.
class FileTypeNameClasses : public ::testing::Test {
protected:
    void SetUp() override { setRegistryHiveForTesting(RegistryRoot::ClassesRoot, &classes); }
    void TearDown() override { setRegistryHiveForTesting(RegistryRoot::ClassesRoot, nullptr); }

    SqliteRegistryHive classes{test::makeTempFolder() + QStringLiteral("/classes.sqlite"),
                               SqliteRegistryHive::Mode::ReadWrite};
};

TEST_F(FileTypeNameClasses, FallsBackToTheExtensionAtEitherStep)
{
    auto setDefault = [&](const char* key, const char* text) {
        ASSERT_TRUE(classes.setValue(QLatin1String(key), QString(),
                                     RegistryValue::string(QString::fromUtf8(text))));
    };
    setDefault(".dwg", "AutoCAD.Drawing"); // class without a description
    setDefault(".dxf", "");                // empty class name
    setDefault(".xls", "Excel.Sheet");
    setDefault("Excel.Sheet", "Microsoft Excel-kalkylblad");
    ASSERT_TRUE(classes.setValue(QStringLiteral(".doc"), QString(), RegistryValue::dword(1)));

    EXPECT_EQ(GetFileTypeName(QStringLiteral("dwg")), QStringLiteral("dwg"));
    EXPECT_EQ(GetFileTypeName(QStringLiteral("dxf")), QStringLiteral("dxf"));
    EXPECT_EQ(GetFileTypeName(QStringLiteral("doc")), QStringLiteral("doc"));
    EXPECT_EQ(GetFileTypeName(QStringLiteral("xls")), QStringLiteral("Microsoft Excel-kalkylblad"));
}

} // namespace
