/*
 * Forwards to the main window on each call, caching nothing.
 */
#include "engine/state/SharedState.h"

#include "engine/seams/MainWindowAccess.h"

namespace kalvento {

SharedState& shared()
{
    return mainWindow().sharedState();
}

} // namespace kalvento
