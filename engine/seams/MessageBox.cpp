/*
 * Packs the arguments into one desktop request, asks the main window for its owner widget at the
 * moment of the call, and returns the desktop's answer.
 */
#include "engine/seams/MessageBox.h"

#include "engine/seams/MainWindowAccess.h"

namespace kalvento {

desktop::Answer showMessageBox(const QString& text, desktop::Buttons buttons, desktop::Icon icon,
                               const QString& title, bool foreground)
{
    desktop::MessageBoxRequest request;
    request.text = text;
    request.buttons = buttons;
    request.icon = icon;
    request.title = title;
    request.foreground = foreground;
    request.owner = mainWindow().ownerWidget();
    return desktop::desktop().messageBox(request);
}

} // namespace kalvento
