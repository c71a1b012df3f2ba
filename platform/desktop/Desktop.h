#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace kalvento::desktop {

// Everything that needs a person or another program goes through this seam:
// message boxes, file dialogs, handing a file to the desktop's default
// application and starting programs. The application installs the widgets
// implementation; tests install a recording fake.

enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Icon { None, Critical, Question, Warning, Information };
enum class Answer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

struct MessageBoxRequest {
    QString text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    QString title;           // empty: the box shows the program's title
    bool foreground = false; // bring the box to the foreground (over other programs)
    QWidget* owner = nullptr;
};

// The common file dialog as the program sets it up. `filter` keeps its
// "description|pattern|description|pattern" form.
struct FileDialogRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString title;
    QString filter;
    QString initialFolder;
    QString fileName;
    unsigned flags = 0;            // the dialog flags the caller set, for tests to check
    bool confirmOverwrite = false; // ask before replacing an existing file
    bool pathMustExist = false;    // the folder (save) or the file (open) must exist
    bool refuseReadOnly = false;   // a read-only file cannot be chosen
    QWidget* owner = nullptr;
};

class Desktop {
public:
    virtual ~Desktop() = default;

    // Shows a modal box; pending events run while it is open.
    virtual Answer messageBox(const MessageBoxRequest& request) = 0;

    // Returns the chosen path, or the empty text when the user cancelled.
    virtual QString fileDialog(const FileDialogRequest& request) = 0;

    // Opens a file in the desktop's default application for its type.
    virtual bool openDocument(const QString& path) = 0;

    // Opens a web or mail address.
    virtual bool openUrl(const QString& url) = 0;

    // Starts a program; when `wait` is true, returns only after it has ended.
    // Returns false when it could not be started.
    virtual bool startProgram(const QString& program, const QStringList& arguments, bool wait) = 0;

    // The registry editor's silent import of a .reg file into the per-user
    // store ("REGEDIT /s file"); returns when the import has ended, true when
    // it succeeded. The registry editor here is the program's own .reg import,
    // which every implementation uses unless it has reason not to.
    virtual bool importRegistryFile(const QString& path);
};

// The installed implementation. Until one is installed, a headless default
// answers every box with its first button, cancels every dialog and opens
// nothing, so a program without a display never blocks.
Desktop& desktop();

// Installs `implementation` (not owned); nullptr restores the headless default.
void setDesktop(Desktop* implementation);

} // namespace kalvento::desktop
