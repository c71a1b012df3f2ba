/*
 * Checks that application settings are stored as string values in the current user's registry,
 * either directly under one store key or in a sub-key per section. Values are saved through the
 * settings functions and read back both through them and through the lower registry routines,
 * which pins the place in the store as well as the text. The caller's default stands in for
 * whatever is missing, empty or not a string.
 */
#include "engine/settings/AppSettings.h"
#include "engine/settings/RegistryRoutines.h"

#include "ScratchStore.h"

#include <gtest/gtest.h>

using namespace kalvento;
using namespace kalvento::registry;

namespace {

// Written out here, so that a change of the key in the code under test fails instead of silently
// losing users' saved settings.
const QString kStore = QStringLiteral("Software\\VORX\\Kalvento");

class AppSettingsTest : public ::testing::Test {
protected:
    RegistryHive& user() { return registryHive(RegistryRoot::CurrentUser); }
    test::ScratchStore scratch;
};

TEST_F(AppSettingsTest, ValuesLiveUnderTheStoreKeyAndItsSections)
{
    SaveAppSetting(QStringLiteral("IniFile"), QStringLiteral("/data/Vendrak.ini"));
    SaveAppSetting(QStringLiteral("TreeWidth"), QStringLiteral("3000"), QStringLiteral("Main"));

    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, kStore, QStringLiteral("IniFile"), QString()),
              QStringLiteral("/data/Vendrak.ini"));
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, kStore + QStringLiteral("\\Main"),
                            QStringLiteral("TreeWidth"), QString()),
              QStringLiteral("3000"));
    // Value names are found regardless of case: "inifile" reads what was saved as "IniFile".
    EXPECT_EQ(GetAppSetting(QStringLiteral("inifile"), QStringLiteral("-")),
              QStringLiteral("/data/Vendrak.ini"));
    EXPECT_EQ(GetAppSetting(QStringLiteral("TreeWidth"), QStringLiteral("-")), QStringLiteral("-"))
        << "a section's value is not in the root";
}

TEST_F(AppSettingsTest, DefaultForMissingEmptyOrNonStringValues)
{
    EXPECT_EQ(GetAppSetting(QStringLiteral("Theme"), QStringLiteral("2")), QStringLiteral("2"));
    EXPECT_EQ(GetAppSetting(QStringLiteral("Top"), QStringLiteral("0"), QStringLiteral("Nowhere")),
              QStringLiteral("0"));

    // An empty text can be saved but not read back: it gives the default, just as a missing value
    // does.
    SaveAppSetting(QStringLiteral("WordList"), QString());
    EXPECT_EQ(GetAppSetting(QStringLiteral("WordList"), QStringLiteral("Vendrak.xls")),
              QStringLiteral("Vendrak.xls"));

    // Stored past SaveAppSetting, as a number; it is not turned into "5" but gives the default.
    ASSERT_TRUE(user().setValue(kStore, QStringLiteral("Files"), RegistryValue::dword(5)));
    EXPECT_EQ(GetAppSetting(QStringLiteral("Files"), QStringLiteral("1")), QStringLiteral("1"));
}

TEST_F(AppSettingsTest, DeleteRemovesOnlyAValue)
{
    SaveAppSetting(QStringLiteral("LastFolder"), QStringLiteral("/x"));
    DeleteAppSetting(QStringLiteral("LastFolder"));
    EXPECT_EQ(GetAppSetting(QStringLiteral("LastFolder"), QStringLiteral("-")),
              QStringLiteral("-"));

    // "Main" exists only as a section: deleting the name removes nothing.
    SaveAppSetting(QStringLiteral("Top"), QStringLiteral("100"), QStringLiteral("Main"));
    DeleteAppSetting(QStringLiteral("Main"));
    EXPECT_TRUE(user().keyExists(kStore + QStringLiteral("\\Main")));
    EXPECT_EQ(GetAppSetting(QStringLiteral("Top"), QStringLiteral("-"), QStringLiteral("Main")),
              QStringLiteral("100"));

    // Deleting from a section that does not exist must not create that section.
    DeleteAppSetting(QStringLiteral("Never"), QStringLiteral("Missing"));
    EXPECT_FALSE(user().keyExists(kStore + QStringLiteral("\\Missing")));
}

} // namespace
