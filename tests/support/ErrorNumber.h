#pragma once

#include "platform/automation/AutomationError.h"

namespace kalvento::test {

// The number of the AutomationError that `call` raises, 0 when it raises none.
template <typename Call> int errorNumber(Call&& call)
{
    try {
        call();
    } catch (const AutomationError& error) {
        return error.number();
    }
    return 0;
}

} // namespace kalvento::test
