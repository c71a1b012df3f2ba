/*
 * Stands in for the desktop by recording each request and then answering it from a queue, a flag
 * or a fixed default. Queued answers are used in order, one for each call. The constructor
 * installs the object and the destructor sets the desktop to null, so the lifetimes of two such
 * objects must not overlap.
 */
#include "fakes/FakeDesktop.h"

namespace kalvento::test {

FakeDesktop::FakeDesktop()
{
    desktop::setDesktop(this);
}

FakeDesktop::~FakeDesktop()
{
    desktop::setDesktop(nullptr);
}

desktop::Answer FakeDesktop::messageBox(const desktop::MessageBoxRequest& request)
{
    boxes.push_back(request);
    // Runs before an answer is picked, so the hook can still queue the answer to this very box,
    // which is already recorded.
    if (onMessageBox)
        onMessageBox(request);
    if (!boxAnswers.empty()) {
        const desktop::Answer answer = boxAnswers.front();
        boxAnswers.pop_front();
        return answer;
    }
    switch (request.buttons) {
    case desktop::Buttons::YesNo:
    case desktop::Buttons::YesNoCancel:
        return desktop::Answer::Yes;
    case desktop::Buttons::AbortRetryIgnore:
        return desktop::Answer::Abort;
    case desktop::Buttons::RetryCancel:
        return desktop::Answer::Retry;
    default:
        return desktop::Answer::Ok;
    }
}

QString FakeDesktop::fileDialog(const desktop::FileDialogRequest& request)
{
    dialogs.push_back(request);
    if (dialogAnswers.empty())
        return {};
    QString answer = dialogAnswers.front();
    dialogAnswers.pop_front();
    return answer;
}

bool FakeDesktop::openDocument(const QString& path)
{
    openedDocuments.push_back(path);
    return openDocumentResult;
}

bool FakeDesktop::openUrl(const QString& url)
{
    openedUrls.push_back(url);
    return true;
}

bool FakeDesktop::startProgram(const QString& program, const QStringList& arguments, bool wait)
{
    startedPrograms.push_back({program, arguments, wait});
    return startProgramResult;
}

bool FakeDesktop::importRegistryFile(const QString& path)
{
    importedRegistryFiles.push_back(path);
    // The flag is tested first, so when it is false nothing is imported and the caller gets false.
    return importRegistryFiles && Desktop::importRegistryFile(path);
}

QStringList FakeDesktop::boxTexts() const
{
    QStringList texts;
    // The texts come in the order the boxes were shown.
    for (const auto& box : boxes)
        texts << box.text;
    return texts;
}

} // namespace kalvento::test
