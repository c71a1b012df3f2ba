// Several deliverables may run at once and write to the same per-user store.
// This test starts writer processes (this same test binary, running only the
// disabled writer test below) that write many values at the same time, and
// then checks that not one value was lost.
#include "platform/registry/Registry.h"

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace kalvento;
using namespace kalvento::registry;

namespace {

constexpr int kWriters = 3;
constexpr int kValuesPerWriter = 150;
const char* const kWriterVariable = "KALVENTO_TEST_REGISTRY_WRITER";

QString valueName(const QString& writer, int index)
{
    return QStringLiteral("w%1_%2").arg(writer).arg(index);
}

// Runs only inside a writer process started by the test below.
TEST(RegistryConcurrency, DISABLED_WriterProcess)
{
    const QString writer = qEnvironmentVariable(kWriterVariable);
    ASSERT_FALSE(writer.isEmpty()) << "started without a writer id";
    RegistryHive& hive = registryHive(RegistryRoot::CurrentUser);
    for (int i = 0; i < kValuesPerWriter; ++i) {
        // Each writer writes its own values, and all of them write to one
        // shared key, so that their transactions touch the same rows.
        ASSERT_TRUE(hive.setValue(QStringLiteral("Software\\Shared"), valueName(writer, i),
                                  RegistryValue::dword(static_cast<quint32>(i))));
        ASSERT_TRUE(hive.setValue(QStringLiteral("Software\\Shared"), QStringLiteral("Last"),
                                  RegistryValue::string(writer)));
    }
}

TEST(RegistryConcurrency, WritersInSeveralProcessesLoseNoValue)
{
    const QString store = test::makeTempFolder() + QStringLiteral("/registry.sqlite");
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 0; w < kWriters; ++w) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KALVENTO_REGISTRY_FILE"), store);
        environment.insert(QLatin1String(kWriterVariable), QString::number(w));
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_also_run_disabled_tests"),
             QStringLiteral("--gtest_filter=RegistryConcurrency.DISABLED_WriterProcess")});
        writers.push_back(std::move(process));
    }
    for (auto& process : writers) {
        ASSERT_TRUE(process->waitForFinished(240000));
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process->exitCode(), 0) << process->readAll().constData();
    }

    setenv("KALVENTO_REGISTRY_FILE", store.toUtf8().constData(), 1);
    RegistryHive& hive = registryHive(RegistryRoot::CurrentUser);
    int missing = 0;
    for (int w = 0; w < kWriters; ++w) {
        for (int i = 0; i < kValuesPerWriter; ++i) {
            const auto value =
                hive.value(QStringLiteral("Software\\Shared"), valueName(QString::number(w), i));
            if (value != RegistryValue::dword(static_cast<quint32>(i)))
                ++missing;
        }
    }
    EXPECT_EQ(missing, 0);
    EXPECT_TRUE(hive.value(QStringLiteral("Software\\Shared"), QStringLiteral("Last")));
    unsetenv("KALVENTO_REGISTRY_FILE");
}

} // namespace
