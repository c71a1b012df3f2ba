#pragma once

#include "platform/desktop/Desktop.h"

namespace kalvento::desktop {

// The real desktop: QMessageBox, QFileDialog, QDesktopServices and QProcess.
class WidgetsDesktop final : public Desktop {
public:
    Answer messageBox(const MessageBoxRequest& request) override;
    QString fileDialog(const FileDialogRequest& request) override;
    bool openDocument(const QString& path) override;
    bool openUrl(const QString& url) override;
    bool startProgram(const QString& program, const QStringList& arguments, bool wait) override;
};

// Installs one WidgetsDesktop as desktop(); the application calls it once at
// start-up. uninstall restores the headless default.
void installWidgetsDesktop();
void uninstallWidgetsDesktop();

} // namespace kalvento::desktop
