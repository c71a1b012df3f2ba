/*
 * Reads string values from the registry store and uses them to find and start the system
 * information tool. Two places are tried in order, and a message box appears if neither leads to a
 * started program.
 */
#include "shell/about/SystemInfo.h"

#include "engine/state/BuildConstants.h"
#include "platform/desktop/Desktop.h"
#include "platform/registry/AnsiText.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kalvento {

namespace {

constexpr qsizetype kValueBufferSize = 1024;

bool startTool(const QString& path)
{
    return !path.isEmpty() && desktop::desktop().startProgram(path, {}, false);
}

// The tool at the path the store names outright, else the tool in the folder
// of the shared tools.
bool startNamedTool()
{
    const KeyValue path =
        GetKeyValue(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"_s, u"PATH"_s);
    // Once this value has been read it decides alone: if its path is empty or does not start, the
    // folder below is not tried.
    if (path.read)
        return startTool(path.text);

    const KeyValue folder = GetKeyValue(
        HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Shared Tools Location"_s, u"MSINFO"_s);
    if (!folder.read || folder.text.isEmpty())
        return false;
    QString tool = folder.text;
    if (!tool.endsWith(u'/'))
        tool += u'/';
    tool += u"MSINFO32.EXE"_s;
    // The path was put together here, so the file is checked before it is started.
    return QFileInfo(tool).isFile() && startTool(tool);
}

} // namespace

KeyValue GetKeyValue(RegistryRoot root, const QString& keyPath, const QString& valueName)
{
    const std::optional<registry::RegistryValue> value =
        registry::registryHive(root).value(keyPath, valueName);
    if (!value || value->data.size() > kValueBufferSize)
        return {};
    // A value of another type counts as read but has no text, which startTool later refuses as an
    // empty path.
    if (value->type != registry::RegistryType::String)
        return {true, QString()};
    // Stored data may carry a terminating NUL, which must not end up in the text; without one, all
    // the data is decoded.
    const qsizetype nul = value->data.indexOf('\0');
    return {true, registry::decodeAnsi(nul < 0 ? value->data : value->data.left(nul))};
}

void StartSysInfo(QWidget* owner)
{
    if (startNamedTool())
        return;
    desktop::MessageBoxRequest box;
    box.text = u"System Information Is Unavailable At This Time"_s;
    box.buttons = desktop::Buttons::Ok;
    box.icon = desktop::Icon::None;
    box.title = buildConstants().title;
    box.owner = owner;
    desktop::desktop().messageBox(box);
}

} // namespace kalvento
