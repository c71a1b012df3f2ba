#pragma once

#include "PrintQString.h"
#include "ScratchStore.h"
#include "TestEnvironment.h"
#include "fakes/FakeDesktop.h"

#include "shell/mainwindow/frmMain.h"

#include <QJsonArray>
#include <QStringList>

#include <gtest/gtest.h>

namespace kalvento::test {

// The program as a user starts it: an application folder of its own with the
// template database, Init.reg, the example settings file and word list, and a
// folder of the example drawings (DXF written by ezdxf, a word list written
// by xlwt) that the command line opens the main window on.
class EndToEndFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs start-up on the drawing folder; the main window it opens.
    frmMain* start();

    // The menu bar's item that carries `id`.
    QAction* menuItem(int id) const;

    // Every text of the drawing as ezdxf reads it: TEXT, MTEXT and attributes.
    static QStringList drawingTexts(const QString& path);
    // The cells of the first worksheet as xlrd reads them, row by row.
    static QJsonArray workbookRows(const QString& path);

    ScratchStore store;
    FakeDesktop desktop;
    QString appFolder;
    QString drawings;
    frmMain* main = nullptr;
};

} // namespace kalvento::test
