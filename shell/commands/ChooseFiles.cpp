#include "shell/mainwindow/frmMain.h"

#include "shell/commandbars/CommandIds.h"

#include "engine/files/AppPaths.h"
#include "engine/settings/AppSettings.h"
#include "engine/state/SharedState.h"
#include "platform/desktop/Desktop.h"

using namespace Qt::StringLiterals;

namespace kalvento {

namespace {

// The open-dialog flags: Explorer style, the file and its folder must exist.
constexpr unsigned OpenExistingFileFlags = 0x81800;

struct FileChoice {
    QString title;
    QString filter;
    QString initialFolder;
    QString extension; // in upper case, with the dot
    QString storeValue;
};

// Lets the user pick a file of one kind; a cancelled dialog or a name with
// another extension changes nothing. The file itself is not read here.
QString chooseFile(QWidget* owner, const FileChoice& choice)
{
    desktop::FileDialogRequest request;
    request.mode = desktop::FileDialogRequest::Mode::Open;
    request.title = choice.title;
    request.filter = choice.filter;
    request.initialFolder = choice.initialFolder;
    request.flags = OpenExistingFileFlags;
    request.pathMustExist = true;
    request.owner = owner;
    const QString fileName = desktop::desktop().fileDialog(request);
    if (fileName.isEmpty() || !fileName.toUpper().endsWith(choice.extension))
        return {};
    SaveAppSetting(choice.storeValue, fileName);
    return fileName;
}

} // namespace

void frmMain::ChooseWordList()
{
    const QString fileName = chooseFile(this, {u"Välj ordlista..."_s, u"(*.xls)|*.xls"_s,
                                               applicationFolder(), u".XLS"_s, u"WordList"_s});
    if (fileName.isEmpty())
        return;
    shared().WordListPath = fileName;
    setPaneText(PaneId::WordList, fileName);
}

void frmMain::ChooseSettingsFile()
{
    const QString fileName = chooseFile(this, {u"Välj inställningsfil..."_s, u"(*.ini)|*.ini"_s,
                                               shared().IniFilePath, u".INI"_s, u"IniFile"_s});
    if (fileName.isEmpty())
        return;
    shared().IniFilePath = fileName;
    setPaneText(PaneId::SettingsFile, fileName);
}

} // namespace kalvento
