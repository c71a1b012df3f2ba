#pragma once

#include "platform/desktop/Desktop.h"

#include <QStringList>
#include <QVector>

#include <deque>
#include <functional>

namespace kalvento::test {

// Records every box, dialog, opened document and started program, and answers
// from queues the test fills (first button of a box, cancel of a dialog when a
// queue is empty). Installs itself for its lifetime.
class FakeDesktop final : public desktop::Desktop {
public:
    struct StartedProgram {
        QString program;
        QStringList arguments;
        bool wait;
    };

    FakeDesktop();
    ~FakeDesktop() override;

    desktop::Answer messageBox(const desktop::MessageBoxRequest& request) override;
    QString fileDialog(const desktop::FileDialogRequest& request) override;
    bool openDocument(const QString& path) override;
    bool openUrl(const QString& url) override;
    bool startProgram(const QString& program, const QStringList& arguments, bool wait) override;
    // Records the file, then imports it for real unless importRegistryFiles is false.
    bool importRegistryFile(const QString& path) override;

    QVector<desktop::MessageBoxRequest> boxes;
    QVector<desktop::FileDialogRequest> dialogs;
    QStringList openedDocuments;
    QStringList openedUrls;
    QVector<StartedProgram> startedPrograms;
    QStringList importedRegistryFiles;

    std::deque<desktop::Answer> boxAnswers;
    std::deque<QString> dialogAnswers;
    bool openDocumentResult = true;
    bool startProgramResult = true;
    bool importRegistryFiles = true;
    // Runs while a box is "open" (for instance to try a command meanwhile).
    std::function<void(const desktop::MessageBoxRequest&)> onMessageBox;

    QStringList boxTexts() const;
};

} // namespace kalvento::test
