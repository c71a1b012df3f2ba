#include "engine/state/SharedState.h"

namespace kalvento {

SharedState& shared()
{
    static SharedState state;
    return state;
}

void resetSharedState()
{
    shared() = SharedState{};
}

} // namespace kalvento
