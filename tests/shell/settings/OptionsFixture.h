/*
 * Runs the settings dialog on a settings file of its own, with fakes for the desktop, the main
 * window and the status bar. The shared state points at that file before a test begins, but the
 * file is not created. A test writes the content it needs, calls open() and works the controls by
 * their object names. What was saved is then read back from the file.
 */
#pragma once

#include "engine/settings/IniFile.h"
#include "engine/state/SharedState.h"
#include "forms/Twips.h"
#include "shell/StatusPanes.h"
#include "shell/settings/frmOptions.h"

#include "PrintQString.h"
#include "ScratchStore.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "fakes/FakeDesktop.h"
#include "fakes/FakeMainWindow.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kalvento::test {

// Records what the dialog shows in the status bar.
class RecordingStatusPanes final : public StatusPanes {
public:
    // The object registers itself as the status bar for the whole program and withdraws on
    // destruction, so no pointer to it remains after a test.
    RecordingStatusPanes() { setStatusPanes(this); }
    ~RecordingStatusPanes() override { setStatusPanes(nullptr); }
    void setPaneText(int paneId, const QString& text) override { texts[paneId] = text; }
    // Holds the last text for each pane id; a later write replaces an earlier one.
    QMap<int, QString> texts;
};

// A settings dialog on a settings file of its own in a fresh folder, with a
// scratch store, a recording desktop and a recording status bar.
class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = makeTempFolder(QStringLiteral("options"));
        iniPath = folder + QStringLiteral("/Vendrak.ini");
        shared().IniFilePath = iniPath;
    }
    // The dialog goes first, while the store and the fakes it may use still exist.
    void TearDown() override { dialog.reset(); }

    void writeFile(const QString& path, const QByteArray& content)
    {
        // A failed assertion leaves only this helper, and the test goes on.
        ASSERT_TRUE(test::writeFile(path, content));
    }

    QString setting(const QString& key, const QString& path = QString()) const
    {
        // An empty path means the test's own settings file.
        return GetIniString(SettingsSection, key, path.isEmpty() ? iniPath : path);
    }

    // On a second call the new dialog is built before the old one is destroyed.
    void open() { dialog = std::make_unique<frmOptions>(); }

    template <typename T = QWidget> T* control(const QString& name) const
    {
        // A control of another type counts as not found, even if its name matches.
        T* found = dialog->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    QLineEdit* textBox(const QString& name) const { return control<QLineEdit>(name); }
    QCheckBox* checkBox(const QString& name) const { return control<QCheckBox>(name); }
    QPushButton* button(const QString& name) const { return control<QPushButton>(name); }
    QLabel* label(const QString& name) const { return control<QLabel>(name); }

    ScratchStore store;
    FakeDesktop desktop;
    FakeMainWindow window;
    RecordingStatusPanes panes;
    QString folder;
    QString iniPath;
    std::unique_ptr<frmOptions> dialog;
};

} // namespace kalvento::test
