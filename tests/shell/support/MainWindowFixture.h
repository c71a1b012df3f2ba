#pragma once

#include "PrintQString.h"
#include "ScratchStore.h"
#include "TestEnvironment.h"
#include "fakes/FakeDesktop.h"

#include "engine/files/AppPaths.h"
#include "engine/settings/AppSettings.h"
#include "engine/state/SharedState.h"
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
        shared() = SharedState{}; // the state of no main window
        appFolder = makeTempFolder(QStringLiteral("app"));
        setApplicationFolderForTesting(appFolder);
    }

    void TearDown() override
    {
        window.reset();
        setApplicationFolderForTesting(QString());
        shared() = SharedState{}; // the state of no main window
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
