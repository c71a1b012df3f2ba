#pragma once

#include "engine/IniFile.h"
#include "engine/SharedState.h"
#include "engine/ui/Twips.h"
#include "shell/StatusPanes.h"
#include "shell/settings/frmOptions.h"

#include "../../engine/appsettings/ScratchStore.h"
#include "../../engine/text/PrintQString.h"
#include "FakeDesktop.h"
#include "TestEnvironment.h"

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
    RecordingStatusPanes() { setStatusPanes(this); }
    ~RecordingStatusPanes() override { setStatusPanes(nullptr); }
    void setPaneText(int paneId, const QString& text) override { texts[paneId] = text; }
    QMap<int, QString> texts;
};

// A settings dialog on a settings file of its own in a fresh folder, with a
// scratch store, a recording desktop and a recording status bar.
class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        folder = makeTempFolder(QStringLiteral("options"));
        iniPath = folder + QStringLiteral("/Vendrak.ini");
        shared().IniFilePath = iniPath;
    }
    void TearDown() override
    {
        dialog.reset();
        resetSharedState();
    }

    void writeFile(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QByteArray fileContent(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString setting(const QString& key, const QString& path = QString()) const
    {
        return GetIniString(SettingsSection, key, path.isEmpty() ? iniPath : path);
    }

    void open() { dialog = std::make_unique<frmOptions>(); }

    template <typename T = QWidget> T* control(const QString& name) const
    {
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
    RecordingStatusPanes panes;
    QString folder;
    QString iniPath;
    std::unique_ptr<frmOptions> dialog;
};

} // namespace kalvento::test
