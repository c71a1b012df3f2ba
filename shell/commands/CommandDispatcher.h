#pragma once

#include <QHash>
#include <QSet>

#include <functional>
#include <initializer_list>

namespace kalvento {

// The main window's command dispatcher: a table from command id to action.
// Executing an id runs its action to its end; an id without one does nothing.
// Errors are ignored: an action that fails ends at its failing step and the
// command ends without a message.
class CommandDispatcher {
public:
    using Action = std::function<void()>;

    void define(int id, Action action);
    bool knows(int id) const { return m_actions.contains(id); }

    // Commands that start a job, close or re-create a window the running job
    // uses, or change the listed folder or the drawing selection: they do
    // nothing while a job lets pending events run.
    void holdWhileJobRuns(std::initializer_list<int> ids);

    // Returns false when the id has no action or was held back.
    bool execute(int id) const;

private:
    QHash<int, Action> m_actions;
    QSet<int> m_held;
};

} // namespace kalvento
