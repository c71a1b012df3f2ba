#pragma once

#include "platform/automation/AutomationError.h"

namespace kalvento::db {

// What a failing database step raises: the component's own failure number
// (MethodFailed) or, for a file that cannot be opened, CannotCreate, with the
// database engine's message as the description.
class DatabaseError : public AutomationError {
public:
    using AutomationError::AutomationError;
};

} // namespace kalvento::db
