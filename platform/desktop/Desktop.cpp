/*
 * Keeps the pointer to the installed desktop and falls back to a headless one that answers at once
 * without showing anything. desktop() looks the pointer up on each call, so setDesktop() takes
 * effect with the next call, while a reference fetched earlier still leads to the former
 * implementation.
 */
#include "platform/desktop/Desktop.h"

#include "platform/registry/RegFileImport.h"

namespace kalvento::desktop {

namespace {

class HeadlessDesktop final : public Desktop {
public:
    Answer messageBox(const MessageBoxRequest& request) override
    {
        switch (request.buttons) {
        case Buttons::Ok:
        case Buttons::OkCancel:
            return Answer::Ok;
        case Buttons::AbortRetryIgnore:
            return Answer::Abort;
        case Buttons::YesNoCancel:
        case Buttons::YesNo:
            return Answer::Yes;
        case Buttons::RetryCancel:
            return Answer::Retry;
        }
        // Reached only by a value outside the enumeration, as each named button set returns above.
        return Answer::Ok;
    }
    QString fileDialog(const FileDialogRequest&) override { return {}; }
    bool openDocument(const QString&) override { return false; }
    bool openUrl(const QString&) override { return false; }
    bool startProgram(const QString&, const QStringList&, bool) override { return false; }
};

// The pointer lives inside a function so that it is initialised even when another file's static
// initialiser asks for the desktop.
Desktop*& installed()
{
    static Desktop* current = nullptr;
    return current;
}

} // namespace

bool Desktop::importRegistryFile(const QString& path)
{
    return registry::importRegFile(path).ok;
}

Desktop& desktop()
{
    static HeadlessDesktop headless;
    Desktop* current = installed();
    return current ? *current : headless;
}

void setDesktop(Desktop* implementation)
{
    installed() = implementation;
}

} // namespace kalvento::desktop
