/*
 * Stores one replaceable function and calls it with the window to refresh.
 */
#include "shell/commands/FolderRefresh.h"

namespace kalvento {

namespace {

FolderRefreshHook& installed()
{
    static FolderRefreshHook hook;
    return hook;
}

} // namespace

void setFolderRefreshHook(FolderRefreshHook hook)
{
    installed() = std::move(hook);
}

void runFolderRefreshHook(frmMain& window)
{
    // Calling an empty std::function would throw, hence the test.
    if (const FolderRefreshHook& hook = installed())
        hook(window);
}

} // namespace kalvento
