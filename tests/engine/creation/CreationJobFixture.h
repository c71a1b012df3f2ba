#pragma once

#include "engine/settings/AppSettings.h"
#include "engine/state/SharedState.h"
#include "platform/cad/CadAutomation.h"
#include "platform/sheet/SheetAutomation.h"

#include "DrawingBuilder.h"
#include "FakeDesktop.h"
#include "FakeMainWindow.h"
#include "RecordingProgressWindow.h"
#include "ScratchDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>

namespace kalvento::test {

// Everything a creation job needs, all of it real except the person: a folder
// of drawings listed in a fake file grid, a settings file, its own TEMP
// folder and settings store, the built-in CAD host and spreadsheet, and a
// desktop that answers the save dialog.
class CreationJobTest : public ::testing::Test {
protected:
    CreationJobTest()
    {
        setenv("KALVENTO_REGISTRY_FILE",
               (makeTempFolder(QStringLiteral("store")) + QStringLiteral("/registry.sqlite"))
                   .toUtf8()
                   .constData(),
               1);
        cad::restoreDefaultClasses();
        cad::clearRunningObjects();
        sheet::setApplicationFactory({});
        drawings = makeTempFolder(QStringLiteral("drawings"));
        shared().CurrentFolder = drawings;
        shared().IniFilePath =
            makeTempFolder(QStringLiteral("ini")) + QStringLiteral("/Vendrak.ini");
        workbook = makeTempFolder(QStringLiteral("out")) + QStringLiteral("/Ny ordlista.xls");
    }
    ~CreationJobTest() override
    {
        cad::restoreDefaultClasses();
        cad::clearRunningObjects();
        unsetenv("KALVENTO_REGISTRY_FILE");
    }

    void writeSettings(const QString& lines)
    {
        QFile file(shared().IniFilePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((QStringLiteral("[Settings]\r\n") + lines).toUtf8());
    }

    // Lists `files` in the grid, all selected, and answers the save dialog.
    void selectDrawings(const QStringList& files)
    {
        window.setFiles(files, {});
        window.selectAll();
        desktop.dialogAnswers.push_back(workbook);
    }

    // The SHA-256 of every file in the drawing folder.
    std::map<QString, QByteArray> drawingHashes() const
    {
        std::map<QString, QByteArray> hashes;
        for (const QString& name : QDir(drawings).entryList(QDir::Files)) {
            QFile file(drawings + QLatin1Char('/') + name);
            file.open(QIODevice::ReadOnly);
            hashes[name] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
        }
        return hashes;
    }

    ScratchDatabase scratch;
    FakeDesktop desktop;
    FakeMainWindow window;
    ProgressRecorder progress;
    QString drawings;
    QString workbook;
};

} // namespace kalvento::test
