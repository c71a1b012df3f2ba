/*
 * Looks up and runs actions by command id, holding back marked ids while a job runs.
 */
#include "shell/commands/CommandDispatcher.h"

#include "engine/state/JobGuard.h"
#include "platform/automation/AutomationError.h"

namespace kalvento {

void CommandDispatcher::define(int id, Action action)
{
    // Defining an id again replaces its earlier action.
    m_actions.insert(id, std::move(action));
}

void CommandDispatcher::holdWhileJobRuns(std::initializer_list<int> ids)
{
    for (int id : ids)
        m_held.insert(id);
}

bool CommandDispatcher::execute(int id) const
{
    const auto action = m_actions.constFind(id);
    if (action == m_actions.cend())
        return false;
    if (m_held.contains(id) && isJobRunning())
        return false;
    // Only AutomationError ends here; other exceptions pass on to the caller.
    try {
        (*action)();
    } catch (const AutomationError&) {
        // The command ends without a message.
    }
    // An action that failed this way still counts as executed.
    return true;
}

} // namespace kalvento
