/*
 * Imports .reg files into a SQLite hive and then asks the hive what arrived. The fixture gives a
 * test its own temporary folder and store, and input comes either from data files or from bytes
 * the test writes itself. Successful imports are judged by the type and raw bytes of the stored
 * values, failing ones by the reported line and by keys that must not have appeared. The last test
 * passes no hive, so the import goes to the store that an environment variable selects.
 */
#include "platform/registry/RegFileImport.h"
#include "platform/registry/Registry.h"
#include "platform/registry/SqliteRegistryHive.h"

#include "TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace kalvento;
using namespace kalvento::registry;

namespace {

// Paths given to a hive carry no root name, because a hive is one root. The files do name it, as
// HKEY_CURRENT_USER or HKCU.
const QString kLayout = QStringLiteral("Software\\VORX\\Kalvento\\Layout-Summary");

class RegImportTest : public ::testing::Test {
protected:
    // Must stay above the hive: members are initialised in order of declaration, and the hive's
    // path is built from this folder.
    QString folder = test::makeTempFolder();
    SqliteRegistryHive hive{folder + QStringLiteral("/registry.sqlite"),
                            SqliteRegistryHive::Mode::ReadWrite};

    // The bytes go out unchanged, without text mode, so byte order marks and line ends are what
    // the test spelled out. The counter gives case1.reg, case2.reg and so on, and the file is
    // closed on return, before the caller imports it.
    QString writeFile(const QByteArray& bytes)
    {
        const QString path = folder + QStringLiteral("/case%1.reg").arg(++m_files);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Gives no value when the key or name is absent. The name is taken as UTF-8 so that "å" works,
    // and an empty name asks for the key's unnamed value.
    std::optional<RegistryValue> read(const QString& key, const char* name)
    {
        return hive.value(key, QString::fromUtf8(name));
    }

private:
    int m_files = 0;
};

TEST_F(RegImportTest, Version5FileInUtf16WithEverySyntax)
{
    // These entries exist so that the file has something to delete. Without them the absence
    // checks below would pass even if deletions were ignored.
    ASSERT_TRUE(hive.setValue(QStringLiteral("Software\\VORX\\Kalvento\\Old\\Deep"),
                              QStringLiteral("v"), RegistryValue::dword(1)));
    ASSERT_TRUE(hive.setValue(kLayout, QStringLiteral("Removed"), RegistryValue::dword(1)));

    const RegImportResult result =
        importRegFile(test::dataPath(QStringLiteral("registry/layout_v5.reg")), hive);
    ASSERT_TRUE(result.ok) << result.line << ": " << result.message.toStdString();

    EXPECT_FALSE(hive.keyExists(QStringLiteral("Software\\VORX\\Kalvento\\Old")))
        << "[-key] removes the key with everything below it";
    EXPECT_EQ(read(kLayout, "Bars"), RegistryValue::dword(0xABCD));
    EXPECT_EQ(read(kLayout, ""), RegistryValue::string(QStringLiteral("Standard")));
    EXPECT_EQ(read(kLayout, "Path"),
              RegistryValue::string(QStringLiteral("C:\\Program Files\\Vendrak \"beta\"")));
    // The length is given because the fourth byte is zero; without it the array would end after
    // three bytes.
    EXPECT_EQ(read(kLayout, "Blob"), RegistryValue::binary(QByteArray("\x01\x02\xFF\x00\x7F", 5)));
    EXPECT_EQ(read(kLayout, "Empty"), RegistryValue::binary(QByteArray()));
    // The terminator is part of the stored data: six characters and a NUL make 7 bytes. The outer
    // parentheses keep the macro from splitting its arguments at the comma in the braces.
    EXPECT_EQ(read(kLayout, "Expand"),
              (RegistryValue{RegistryType::ExpandString, QByteArray("%TEMP%\0", 7)}));
    // Two strings with a NUL after each, then one more NUL to end the list: 2 + 2 + 1 = 5 bytes.
    EXPECT_EQ(read(kLayout, "Multi"),
              (RegistryValue{RegistryType::MultiString, QByteArray("a\0b\0\0", 5)}));
    EXPECT_EQ(read(kLayout, "Svenska"), RegistryValue::string(QStringLiteral("Översättning €")));
    EXPECT_FALSE(read(kLayout, "Removed"));
    EXPECT_EQ(read(QStringLiteral("Software\\VORX\\Kalvento\\Short"), "å"),
              RegistryValue::string(QStringLiteral("ä")));
}

TEST_F(RegImportTest, Regedit4FileInTheAnsiCodePage)
{
    const RegImportResult result =
        importRegFile(test::dataPath(QStringLiteral("registry/regedit4_ansi.reg")), hive);
    ASSERT_TRUE(result.ok) << result.line << ": " << result.message.toStdString();
    EXPECT_EQ(read(QStringLiteral("Software\\Test"), "Name"),
              RegistryValue::string(QStringLiteral("Översättning")));
    // The same bytes as the version 5 file gives, so both formats reach one stored form.
    EXPECT_EQ(read(QStringLiteral("Software\\Test"), "Expand"),
              (RegistryValue{RegistryType::ExpandString, QByteArray("%TEMP%\0", 7)}))
        << "hex(2) data of a REGEDIT4 file are ANSI bytes";
}

TEST_F(RegImportTest, Utf8FileWithByteOrderMark)
{
    // C3 BC is ü in UTF-8. Decoded by a single-byte code page it would become two characters, so
    // the check below proves that the mark chose the decoding.
    const QString path = writeFile("\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n"
                                   "[HKEY_CURRENT_USER\\Software\\U]\r\n\"k\"=\"\xC3\xBC\"\r\n");
    ASSERT_TRUE(importRegFile(path, hive).ok);
    EXPECT_EQ(read(QStringLiteral("Software\\U"), "k"), RegistryValue::string(QStringLiteral("ü")));
}

TEST_F(RegImportTest, OtherRootsAreRefusedAndNothingIsWritten)
{
    const RegImportResult result =
        importRegFile(test::dataPath(QStringLiteral("registry/refused_root.reg")), hive);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.line, 6);
    EXPECT_TRUE(result.message.contains(QStringLiteral("HKEY_LOCAL_MACHINE")));
    EXPECT_FALSE(hive.keyExists(QStringLiteral("Software\\Test")));
}

// Each malformed file fails at the given line and leaves the store untouched.
TEST_F(RegImportTest, MalformedFilesFailWithTheirLineAndChangeNothing)
{
    const QByteArray header = "Windows Registry Editor Version 5.00\n\n[HKCU\\Software\\New]\n";
    const struct {
        QByteArray text;
        int line;
    } cases[] = {
        {"", 1},
        {"\n\n", 1},
        {"[HKEY_CURRENT_USER\\Software\\New]\n", 1},
        {"Windows Registry Editor Version 5.00\n\"a\"=\"1\"\n", 2},
        {"Windows Registry Editor Version 5.00\n[-HKEY_CURRENT_USER]\n", 2},
        {"Windows Registry Editor Version 5.00\n[HKEY_NOWHERE\\x]\n", 2},
        {"Windows Registry Editor Version 5.00\n[HKCU\\Software\\x\n", 2},
        {header + "\"a\"=\"no end\n", 4},
        {header + "\"a\" \"1\"\n", 4},
        {header + "\"a\"=\"1\" tail\n", 4},
        {header + "\"a\"=dword:123456789\n", 4},
        {header + "\"a\"=dword:\n", 4},
        {header + "\"a\"=dword:12g4\n", 4},
        {header + "\"a\"=hex:01,zz\n", 4},
        {header + "\"a\"=hex:01,,02\n", 4},
        {header + "\"a\"=hex(x):01\n", 4},
        {header + "\"a\"=hex(2):41\n", 4}, // UTF-16 text of an odd length
        {header + "\"a\"=hex:01,\\\n  02,\\\n  123\n", 4},
        {header + "\"a\"=text\n", 4},
        {header + "; fine\nnot a line\n", 5},
        {header + "[-HKCU\\Software\\New]\n\"a\"=\"1\"\n", 5},
    };
    // Data from before the imports, read again after the loop to show that failed files did not
    // disturb it.
    ASSERT_TRUE(
        hive.setValue(QStringLiteral("Software\\Kept"), QString(), RegistryValue::dword(9)));
    for (const auto& c : cases) {
        // The cases share one hive, so a key that leaks from one of them also fails the cases
        // after it.
        const RegImportResult result = importRegFile(writeFile(c.text), hive);
        EXPECT_FALSE(result.ok) << c.text.constData();
        EXPECT_EQ(result.line, c.line) << c.text.constData();
        EXPECT_FALSE(result.message.isEmpty());
        EXPECT_FALSE(hive.keyExists(QStringLiteral("Software\\New"))) << c.text.constData();
    }
    EXPECT_EQ(hive.value(QStringLiteral("Software\\Kept"), QString()), RegistryValue::dword(9));
}

TEST_F(RegImportTest, MissingFileAndUnwritableStoreAreReported)
{
    const RegImportResult missing = importRegFile(folder + QStringLiteral("/none.reg"), hive);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.line, 0);

    SqliteRegistryHive readOnly(folder + QStringLiteral("/registry.sqlite"),
                                SqliteRegistryHive::Mode::ReadOnly);
    // This file imports without error into a writable hive above, so the failure here comes from
    // the store.
    const RegImportResult refused =
        importRegFile(test::dataPath(QStringLiteral("registry/regedit4_ansi.reg")), readOnly);
    EXPECT_FALSE(refused.ok);
}

TEST_F(RegImportTest, ImportsIntoThePerUserStore)
{
    const QString store = folder + QStringLiteral("/user.sqlite");
    // Has to be set before the import, which is given no hive and looks up the per-user store
    // itself.
    setenv("KALVENTO_REGISTRY_FILE", store.toUtf8().constData(), 1);
    EXPECT_TRUE(importRegFile(test::dataPath(QStringLiteral("registry/regedit4_ansi.reg"))).ok);
    EXPECT_TRUE(
        registryHive(RegistryRoot::CurrentUser).keyExists(QStringLiteral("Software\\Test")));
    // The variable belongs to the whole process and would lead later tests to this store. The
    // checks above are EXPECT, not ASSERT, so a failure still reaches this line.
    unsetenv("KALVENTO_REGISTRY_FILE");
}

} // namespace
