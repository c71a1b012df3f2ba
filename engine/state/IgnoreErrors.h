#pragma once

#include "platform/automation/AutomationError.h"

#include <optional>
#include <utility>

namespace kalvento {

// The drawing jobs run with errors ignored: a statement whose automation call
// fails is skipped and the job goes on with the next one. These wrap one
// statement each.

// Runs `step`; returns false when it raised an AutomationError.
template <class Step> bool resumeNext(Step&& step)
{
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const AutomationError&) {
        return false;
    }
}

// Runs `step` and returns its value, or nothing when it failed.
template <class Step>
auto tryGet(Step&& step) -> std::optional<decltype(std::forward<Step>(step)())>
{
    try {
        return std::forward<Step>(step)();
    } catch (const AutomationError&) {
        return std::nullopt;
    }
}

} // namespace kalvento
