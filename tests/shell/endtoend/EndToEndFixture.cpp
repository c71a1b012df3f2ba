/*
 * Gives each end-to-end test a program folder and a drawing folder of its own, filled with copies,
 * so that jobs can write without touching the examples. SetUp() fills both folders before start()
 * hands the drawing folder to Main() and keeps the window it finds in `main`, which menuItem()
 * then reads. The read-back helpers run outside the program and need only a path. TearDown()
 * closes the windows before it clears the process-wide folder and state that they were started on.
 */
#include "EndToEndFixture.h"

#include "readback/EzdxfDump.h"
#include "readback/PythonModules.h"

#include "engine/files/AppPaths.h"
#include "engine/state/SharedState.h"
#include "shell/commandbars/CommandBars.h"
#include "shell/startup/Main.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace kalvento::test {

namespace {

const QString Examples = QStringLiteral(KALVENTO_TEST_DATA "/../../examples");

// Returns void because ASSERT_TRUE leaves the function it stands in with a plain return. A failed
// copy thus ends this helper, not the SetUp() that called it.
void copyInto(const QString& from, const QString& folder)
{
    const QString to = folder + u'/' + QFileInfo(from).fileName();
    ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString();
    // Copies of checked-out files may be read-only; the jobs write them.
    QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
}

// Prints the first worksheet's cells as JSON: {"rows": [[text, ...], ...]}.
const QString XlrdRows =
    QStringLiteral("import json, sys, xlrd\n"
                   "sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                   "print(json.dumps({'rows': [[str(c.value) for c in sheet.row(r)]"
                   " for r in range(sheet.nrows)]}))\n");

} // namespace

void EndToEndFixture::SetUp()
{
    shared() = SharedState{};
    appFolder = makeTempFolder(u"Kalvento"_s);
    setApplicationFolderForTesting(appFolder);
    const QString built = QCoreApplication::applicationDirPath();
    for (const QString& file :
         QStringList{built + u"/template.mdb"_s, built + u"/Init.reg"_s,
                     Examples + u"/Vendrak.ini"_s, Examples + u"/Vendrak.xls"_s})
        copyInto(file, appFolder);
    drawings = makeTempFolder(u"Ritningar"_s);
    for (const QString& name : {u"Elcentral.DWG"_s, u"Pumpstation.dwg"_s, u"Ventilation.dxf"_s})
        copyInto(Examples + u'/' + name, drawings);
}

void EndToEndFixture::TearDown()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        widget->close();
    // Windows that delete themselves on closing do so here, while the application folder and the
    // shared state are still those of the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setApplicationFolderForTesting(QString());
    shared() = SharedState{};
}

frmMain* EndToEndFixture::start()
{
    // The quotes keep a path with spaces together as one value.
    Main({u"/StartDir:\""_s + drawings + u'"'});
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<frmMain*>(widget))
            main = window;
    }
    return main;
}

QAction* EndToEndFixture::menuItem(int id) const
{
    // Needs start() first, as it reads `main`. It looks one level deep: an item inside a submenu
    // is not found and gives nullptr.
    for (QAction* menu : main->menuBar()->actions()) {
        if (!menu->menu())
            continue;
        for (QAction* item : menu->menu()->actions()) {
            if (CommandBars::idOf(item) == id)
                return item;
        }
    }
    return nullptr;
}

QStringList EndToEndFixture::drawingTexts(const QString& path)
{
    return textsWithEzdxf(path);
}

QJsonArray EndToEndFixture::workbookRows(const QString& path)
{
    QString error;
    // A failed script gives no value: the reason is reported as a test failure and the caller gets
    // an empty array.
    const std::optional<QJsonObject> dump =
        runJsonScript(pythonWith(u"xlrd"_s), u"-c"_s, {XlrdRows, path}, &error);
    EXPECT_TRUE(dump) << error.toStdString();
    return dump ? dump->value(u"rows"_s).toArray() : QJsonArray();
}

} // namespace kalvento::test
