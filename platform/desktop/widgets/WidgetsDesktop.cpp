/*
 * Carries out desktop requests with Qt's widgets and services. Message boxes and file dialogs are
 * built on the stack from a request, run modally, and have their result turned back into the
 * program's own terms. Documents, addresses and programs are handed to the system, with success
 * reported as a bool. The object itself holds no state; installing it passes its address to
 * setDesktop.
 */
#include "platform/desktop/widgets/WidgetsDesktop.h"

#include "platform/desktop/widgets/CheckedFileDialog.h"
#include "platform/desktop/widgets/FileDialogFilter.h"
#include "platform/desktop/widgets/MessageBoxMapping.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

namespace kalvento::desktop {

Answer WidgetsDesktop::messageBox(const MessageBoxRequest& request)
{
    QMessageBox box(qtIcon(request.icon), messageBoxTitle(request.title), request.text,
                    qtButtons(request.buttons), request.owner);
    // The program's texts are plain: a file name with "<" must not turn into markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton(request.buttons));
    if (request.foreground) {
        // The flag is set before show(), because changing window flags hides a widget that is
        // already visible. raise() and activateWindow() follow show(), as they act on a window on
        // screen.
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.show();
        box.raise();
        box.activateWindow();
    }
    box.exec();
    // Null when no button closed the box; NoButton then leaves the choice to answerFor.
    QAbstractButton* clicked = box.clickedButton();
    return answerFor(clicked ? box.standardButton(clicked) : QMessageBox::NoButton,
                     request.buttons);
}

QString WidgetsDesktop::fileDialog(const FileDialogRequest& request)
{
    CheckedFileDialog dialog(request.owner, request.title);
    // The user sees each description as the program wrote it.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filters = qtNameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    // An initial "folder" that names a file opens its folder with it chosen.
    const QFileInfo initial(request.initialFolder);
    if (initial.isFile()) {
        dialog.setDirectory(initial.absolutePath());
        dialog.selectFile(initial.fileName());
    } else if (!request.initialFolder.isEmpty()) {
        dialog.setDirectory(request.initialFolder);
    }
    // Comes after the folder is set, because a bare name is looked up in the dialog's current
    // directory.
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (request.mode == FileDialogRequest::Mode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The option is a negative one: confirmOverwrite true switches it off, and the dialog then
        // asks before replacing a file.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
        dialog.setFolderMustExist(request.pathMustExist);
        dialog.setRefuseReadOnly(request.refuseReadOnly);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // With ExistingFile Qt itself refuses a name that does not exist, so the checks of
        // CheckedFileDialog stay off when opening.
        dialog.setFileMode(request.pathMustExist ? QFileDialog::ExistingFile
                                                 : QFileDialog::AnyFile);
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) yields an empty string for an empty list, the same result as a cancelled dialog.
    return dialog.selectedFiles().value(0);
}

bool WidgetsDesktop::openDocument(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool WidgetsDesktop::openUrl(const QString& url)
{
    return QDesktopServices::openUrl(QUrl::fromUserInput(url));
}

bool WidgetsDesktop::startProgram(const QString& program, const QStringList& arguments, bool wait)
{
    // Here the result only says whether the program started; its exit is not observed.
    if (!wait)
        return QProcess::startDetached(program, arguments);
    // -2: the program could not be started; -1: it crashed, but it did run.
    return QProcess::execute(program, arguments) != -2;
}

void installWidgetsDesktop()
{
    static WidgetsDesktop widgets;
    setDesktop(&widgets);
}

void uninstallWidgetsDesktop()
{
    setDesktop(nullptr);
}

} // namespace kalvento::desktop
