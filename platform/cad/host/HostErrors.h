#pragma once

// The failures of the built-in drawing host, raised as automation errors with
// the numbers of AutomationError.h (the list is in CadAutomation.h).

#include "platform/automation/AutomationError.h"

#include <QString>

namespace kalvento::cad::host {

[[noreturn]] inline void raise(int number, const QString& description)
{
    throw AutomationError(number, description);
}

[[noreturn]] inline void raiseObjectGone(const char* what)
{
    raise(AutomationErrorNumber::ObjectMissing,
          QStringLiteral("The %1 no longer exists").arg(QLatin1String(what)));
}

[[noreturn]] inline void raiseNoSuchMember(const char* member, const QString& objectName)
{
    raise(AutomationErrorNumber::ObjectRequired,
          QStringLiteral("%1 is not a member of %2").arg(QLatin1String(member), objectName));
}

} // namespace kalvento::cad::host
