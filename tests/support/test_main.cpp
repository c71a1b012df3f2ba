// Entry point of every test binary. The environment is fixed before the
// application object exists: offscreen platform, Swedish locale, and a
// private temporary home for the store, TEMP and the XDG folders.
#include "TestEnvironment.h"

#include "platform/desktop/widgets/SwedishQtTexts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kalvento::test {

namespace {
QTemporaryDir* g_root = nullptr;
int g_folderCounter = 0;
} // namespace

QString testRoot()
{
    return g_root->path();
}

QString dataPath(const QString& relative)
{
    return QStringLiteral(KALVENTO_TEST_DATA) + QLatin1Char('/') + relative;
}

QString makeTempFolder(const QString& hint)
{
    const QString name = QStringLiteral("t%1%2").arg(++g_folderCounter).arg(hint);
    QDir root(testRoot());
    root.mkpath(name);
    return root.filePath(name);
}

} // namespace kalvento::test

int main(int argc, char** argv)
{
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/kalvento-test-XXXXXX"));
    kalvento::test::g_root = &root;
    const QByteArray home = root.path().toUtf8();
    QDir(root.path()).mkpath(QStringLiteral("config"));
    QDir(root.path()).mkpath(QStringLiteral("temp"));
    QDir(root.path()).mkpath(QStringLiteral("runtime"));
    // The user's own MIME packages: those of tests/data/mime (types the
    // system's database lacks) beside the system's database.
    QDir(root.path()).mkpath(QStringLiteral("data/mime/packages"));
    const QDir packages(kalvento::test::dataPath(QStringLiteral("mime/packages")));
    for (const QString& package : packages.entryList(QDir::Files))
        QFile::copy(packages.filePath(package),
                    root.path() + QStringLiteral("/data/mime/packages/") + package);
    // Qt insists on a private runtime folder.
    QFile::setPermissions(root.path() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("XDG_CONFIG_HOME", QByteArray(home + "/config").constData(), 1);
    setenv("XDG_RUNTIME_DIR", QByteArray(home + "/runtime").constData(), 1);
    setenv("XDG_DATA_HOME", QByteArray(home + "/data").constData(), 1);
    setenv("TEMP", QByteArray(home + "/temp").constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    unsetenv("ACAPP");
    unsetenv("VORX_DEBUG");

    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    QApplication app(argc, argv);
    kalvento::desktop::installSwedishQtTexts();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    kalvento::test::g_root = nullptr;
    return result;
}
