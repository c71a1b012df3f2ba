/*
 * Checks how a registry root is mapped to a hive: the current user's store with its default place
 * and override, the local machine's store that refuses writes, and a hive put in by a test. The
 * roots are found through process-wide state, namely two environment variables and the installed
 * test hive, so what a test sets has to be undone before the next one runs.
 */
#include "platform/registry/Registry.h"
#include "platform/registry/SqliteRegistryHive.h"

#include "TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace kalvento;
using namespace kalvento::registry;

namespace {

class RegistryRootsTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so an override cannot reach the next test.
    void TearDown() override
    {
        unsetenv("KALVENTO_REGISTRY_FILE");
        unsetenv("KALVENTO_MACHINE_REGISTRY_FILE");
    }
};

TEST_F(RegistryRootsTest, CurrentUserStoreLivesInTheConfigFolderUnlessOverridden)
{
    // A variable inherited from the environment would hide the default path.
    unsetenv("KALVENTO_REGISTRY_FILE");
    const QString standard = test::testRoot() + QStringLiteral("/config/kalvento/registry.sqlite");
    EXPECT_EQ(currentUserStoreFile(), standard);
    ASSERT_TRUE(registryHive(RegistryRoot::CurrentUser)
                    .setValue(QStringLiteral("k"), QString(), RegistryValue::dword(1)));
    EXPECT_TRUE(QFile::exists(standard));

    // The override takes effect at once, and a hive obtained before stays usable.
    RegistryHive& before = registryHive(RegistryRoot::CurrentUser);
    const QString other = test::makeTempFolder() + QStringLiteral("/other.sqlite");
    setenv("KALVENTO_REGISTRY_FILE", other.toUtf8().constData(), 1);
    EXPECT_EQ(currentUserStoreFile(), other);
    // The new store has no "k", while the reference taken earlier still reads the old store, where
    // "k" was written.
    EXPECT_FALSE(registryHive(RegistryRoot::CurrentUser).value(QStringLiteral("k"), QString()));
    EXPECT_TRUE(before.value(QStringLiteral("k"), QString()));
}

TEST_F(RegistryRootsTest, LocalMachineIsAReadOnlyStore)
{
    const QString file = test::makeTempFolder() + QStringLiteral("/machine.sqlite");
    {
        // The inner scope closes the writer before the same file is opened as the machine store.
        SqliteRegistryHive writer(file, SqliteRegistryHive::Mode::ReadWrite);
        ASSERT_TRUE(writer.setValue(QStringLiteral("SOFTWARE\\Tools"), QStringLiteral("Path"),
                                    RegistryValue::string(QStringLiteral("/usr/bin/x"))));
    }
    setenv("KALVENTO_MACHINE_REGISTRY_FILE", file.toUtf8().constData(), 1);
    RegistryHive& machine = registryHive(RegistryRoot::LocalMachine);
    // Written as SOFTWARE\Tools and Path, so this also shows that the lookup ignores case.
    EXPECT_EQ(machine.value(QStringLiteral("software\\tools"), QStringLiteral("path")),
              RegistryValue::string(QStringLiteral("/usr/bin/x")));
    EXPECT_FALSE(machine.setValue(QStringLiteral("SOFTWARE\\Tools"), QStringLiteral("Path"),
                                  RegistryValue::string(QStringLiteral("changed"))));
    EXPECT_FALSE(machine.deleteKeyTree(QStringLiteral("SOFTWARE")));
    EXPECT_TRUE(machine.keyExists(QStringLiteral("SOFTWARE\\Tools")));
}

TEST_F(RegistryRootsTest, AHiveCanBeReplacedForTesting)
{
    const QString file = test::makeTempFolder() + QStringLiteral("/fake.sqlite");
    SqliteRegistryHive fake(file, SqliteRegistryHive::Mode::ReadWrite);
    setRegistryHiveForTesting(RegistryRoot::ClassesRoot, &fake);
    EXPECT_EQ(&registryHive(RegistryRoot::ClassesRoot), &fake);
    // The registry hands out the very object it was given, and that object lives on this stack, so
    // it has to be taken out before the test returns.
    setRegistryHiveForTesting(RegistryRoot::ClassesRoot, nullptr);
    EXPECT_NE(&registryHive(RegistryRoot::ClassesRoot), &fake);
}

} // namespace
