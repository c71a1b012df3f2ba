// Whether form placement keeps the window state is a build constant: the
// AutoCAD and BricsCAD builds store and restore WinState, the IntelliCAD
// build neither reads nor writes it, for every form that uses placement. The
// deliverables share one store, so a dialog left maximised by one build must
// not open maximised in the IntelliCAD build.
#include "engine/settings/AppSettings.h"
#include "engine/settings/RegistryRoutines.h"
#include "engine/state/BuildConstants.h"
#include "engine/ui/frmSelectLanguage.h"
#include "forms/FormPlacement.h"
#include "forms/Twips.h"

#include "ScratchStore.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

bool keepsState()
{
    return buildConstants().hostName != u"IntelliCAD"_s;
}

QString stored(const QString& section, const QString& name)
{
    return RegReadString(HKEY_CURRENT_USER, u"Software\\VORX\\Kalvento\\"_s + section, name,
                         u"-"_s);
}

class WindowState : public ::testing::Test {
protected:
    test::ScratchStore scratch;
};

TEST_F(WindowState, OnlyTheIntelliCadBuildLeavesItOut)
{
    EXPECT_EQ(buildConstants().placementKeepsWindowState, keepsState());
}

TEST_F(WindowState, TheLanguageDialogOpensMaximisedOnlyWhereTheStateIsKept)
{
    SaveAppSetting(u"WinState"_s, u"2"_s, u"SelectLanguage"_s);
    frmSelectLanguage dialog;
    EXPECT_EQ(bool(dialog.windowState() & Qt::WindowMaximized), keepsState());
}

TEST_F(WindowState, RestoreAppliesAStoredStateOnlyWhereItIsKept)
{
    for (const char* form : {"frmMain", "frmOptions", "frmSelectLanguage"}) {
        const QString section = QLatin1String(form).mid(3);
        SaveAppSetting(u"WinState"_s, u"1"_s, section);
        SaveAppSetting(u"Top"_s, u"300"_s, section);
        QWidget widget;
        widget.setObjectName(QLatin1String(form));
        RestoreFormPlacement(&widget, 3000, 4000);
        EXPECT_EQ(bool(widget.windowState() & Qt::WindowMinimized), keepsState()) << form;
        EXPECT_EQ(widget.pos().y(), twipsToPixels(300)) << form; // restored in every build
    }
}

TEST_F(WindowState, SaveWritesTheStateOnlyWhereItIsKept)
{
    for (const char* form : {"frmMain", "frmOptions", "frmSelectLanguage"}) {
        const QString section = QLatin1String(form).mid(3);
        SaveAppSetting(u"WinState"_s, u"0"_s, section);
        QWidget widget;
        widget.setObjectName(QLatin1String(form));
        widget.setWindowState(Qt::WindowMaximized);
        SaveFormPlacement(&widget);
        EXPECT_EQ(stored(section, u"WinState"_s), keepsState() ? u"2"_s : u"0"_s) << form;
        EXPECT_NE(stored(section, u"Width"_s), u"-"_s) << form;
    }
}

} // namespace
