// The program used as a user uses it: the main window started on a folder of
// drawings, every drawing selected with Ctrl+A, the drawings translated from
// the menu with the language dialog answered, and a new word list made from
// them. What the jobs wrote is read back with ezdxf and xlrd.
#include "EndToEndFixture.h"
#include "LanguageDialogDriver.h"
#include "WhenOpen.h"

#include "engine/seams/LanguageDialog.h"
#include "engine/state/JobGuard.h"
#include "engine/ui/EngineWindows.h"
#include "engine/ui/frmSelectLanguage.h"
#include "shell/commandbars/CommandIds.h"
#include "shell/filelist/DrawingList.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace kalvento;
using namespace kalvento::test;
using namespace Qt::StringLiterals;

namespace {

bool rowsHold(const QJsonArray& rows, const QString& text)
{
    for (const QJsonValue& row : rows) {
        if (row.toArray().contains(text))
            return true;
    }
    return false;
}

class EndToEnd : public EndToEndFixture {
protected:
    void SetUp() override
    {
        EndToEndFixture::SetUp();
        installEngineWindows();
    }
    void TearDown() override
    {
        EndToEndFixture::TearDown();
        uninstallEngineWindows();
    }
};

TEST_F(EndToEnd, TranslatesTheSelectedDrawingsAndMakesAWordListOfThem)
{
    ASSERT_NE(start(), nullptr);
    ASSERT_EQ(main->fileGridRows(), 4);
    QApplication::setActiveWindow(main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    main->fgFiles()->setFocus();
    QTest::keyClick(main->fgFiles(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(main->selectedFileRows(), (QVector<int>{1, 2, 3}));

    // Swedish into English.
    QStringList offered;
    whenOpen<frmSelectLanguage>([&](frmSelectLanguage& dialog) {
        LanguageDialogDriver driver(dialog);
        offered = LanguageDialogDriver::entries(driver.targets());
        driver.tick(u"Svenska (0)"_s);
        driver.choose(u"Engelska (1)"_s);
        driver.ok()->click();
    });
    QAction* translate = menuItem(CommandId::TranslateDrawings);
    ASSERT_NE(translate, nullptr);
    translate->trigger();

    EXPECT_EQ(offered, (QStringList{u"Svenska (0)"_s, u"Engelska (1)"_s, u"Tyska (2)"_s}));
    const struct {
        const char* drawing;
        QString before, after;
    } translated[] = {
        {"Pumpstation.dwg", u"Kylvatten"_s, u"Cooling water"_s},
        {"Pumpstation.dwg", u"Pumpstation"_s, u"Pump station"_s},
        {"Ventilation.dxf", u"Temperaturgivare"_s, u"Temperature sensor"_s},
        {"Elcentral.DWG", u"Nödutgång"_s, u"Emergency exit"_s},
    };
    for (const auto& t : translated) {
        const QStringList texts = drawingTexts(drawings + u'/' + QLatin1String(t.drawing));
        EXPECT_TRUE(texts.contains(t.after))
            << t.drawing << ": " << texts.join(u" | ").toStdString();
        EXPECT_FALSE(texts.contains(t.before)) << t.drawing;
    }

    const QString workbook = makeTempFolder(u"Ordlistor"_s) + u"/Ny ordlista.xls"_s;
    desktop.dialogs.clear();
    desktop.dialogAnswers = {workbook};
    QAction* create = menuItem(CommandId::CreateWordList);
    ASSERT_NE(create, nullptr);
    create->trigger();

    ASSERT_EQ(desktop.dialogs.size(), 1);
    EXPECT_EQ(desktop.dialogs.first().mode, desktop::FileDialogRequest::Mode::Save);
    const QJsonArray rows = workbookRows(workbook);
    EXPECT_TRUE(rowsHold(rows, u"Cooling water"_s)) << "drawn from the translated drawings";
    EXPECT_TRUE(rowsHold(rows, u"Emergency exit"_s));
    EXPECT_FALSE(rowsHold(rows, u"Kylvatten"_s));
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(desktop.boxes.isEmpty()) << desktop.boxTexts().join(u" | ").toStdString();
}

// While the word-list job lets pending events run, no command may change the
// selection it reads row by row, start another job, list another folder or
// close or replace the window; the job goes through the drawings that were
// selected when it started.
TEST_F(EndToEnd, TheWordListJobKeepsItsDrawingsWhileCommandsWait)
{
    int languageDialogs = 0;
    setLanguageDialogRunner([&](const QStringList&, const LanguageChoice& choice) {
        ++languageDialogs;
        return choice;
    });
    ASSERT_NE(start(), nullptr);
    main->CommandBars_Execute(CommandId::SelectAll);
    const QString listed = main->lblPath()->text();

    bool duringJob = false;
    bool closed = true;
    QTimer::singleShot(0, [&] {
        duringJob = isJobRunning();
        for (int id :
             {CommandId::DeselectAll, CommandId::TranslateDrawings, CommandId::CreateWordList,
              CommandId::ResetLayout, CommandId::Refresh, CommandId::Exit})
            main->CommandBars_Execute(id);
        main->FolderView_FolderChanged(appFolder);
        closed = main->close();
    });
    const QString workbook = makeTempFolder(u"Ordlistor"_s) + u"/Ny.xls"_s;
    desktop.dialogAnswers = {workbook};
    main->CommandBars_Execute(CommandId::CreateWordList);

    EXPECT_TRUE(duringJob);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(languageDialogs, 0);
    EXPECT_TRUE(desktop.boxes.isEmpty()) << desktop.boxTexts().join(u" | ").toStdString();
    EXPECT_EQ(desktop.dialogs.size(), 1) << "one job, one save dialog";
    EXPECT_EQ(main->lblPath()->text(), listed);
    EXPECT_EQ(main->selectedFileRows(), (QVector<int>{1, 2, 3}));
    // Texts found only in the first, the second and the third drawing listed.
    const QJsonArray rows = workbookRows(workbook);
    for (const QString& text : {u"Nödutgång"_s, u"Kylvatten"_s, u"Temperaturgivare"_s})
        EXPECT_TRUE(rowsHold(rows, text)) << text.toStdString();
}

} // namespace
