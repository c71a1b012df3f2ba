#pragma once

#include "../../engine/appsettings/ScratchStore.h"
#include "../../engine/text/PrintQString.h"
#include "FakeDesktop.h"
#include "TestEnvironment.h"

#include "engine/AppPaths.h"
#include "engine/AppSettings.h"
#include "engine/SharedState.h"
#include "shell/mainwindow/frmMain.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace kalvento::test {

// A fresh settings store, an empty application folder of its own and a fake
// desktop for every test; the main window is made and loaded as the program
// does it.
class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        appFolder = makeTempFolder(QStringLiteral("app"));
        setApplicationFolderForTesting(appFolder);
    }

    void TearDown() override
    {
        window.reset();
        setApplicationFolderForTesting(QString());
        resetSharedState();
    }

    frmMain& load()
    {
        window = std::make_unique<frmMain>();
        window->Form_Load();
        return *window;
    }

    // Closes the window as the user does; its close handler stores the layout.
    void closeWindow() { window->close(); }

    static QString writeFile(const QString& path, const QByteArray& bytes = QByteArray())
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    static QString setting(const char* name, const QString& section = QString())
    {
        return GetAppSetting(QLatin1String(name), QString(), section);
    }

    ScratchStore store;
    FakeDesktop desktop;
    QString appFolder;
    std::unique_ptr<frmMain> window;
};

} // namespace kalvento::test
