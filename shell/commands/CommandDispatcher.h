#pragma once

#include <QHash>
#include <QSet>

#include <functional>

namespace kalvento {

// The main window's command dispatcher: a table from command id to action.
// Executing an id runs its action to its end; an id without one does nothing.
// Errors are ignored: an action that fails ends at its failing step and the
// command ends without a message.
class CommandDispatcher {
public:
    using Action = std::function<void()>;

    // `heldWhileJobRuns`: the command starts a job, closes or re-creates a
    // window the running job uses, or changes the listed folder or the drawing
    // selection, and so does nothing while a job lets pending events run.
    void define(int id, Action action, bool heldWhileJobRuns = false);
    bool knows(int id) const { return m_actions.contains(id); }

    // Returns false when the id has no action or was held back.
    bool execute(int id) const;

private:
    QHash<int, Action> m_actions;
    QSet<int> m_held;
};

} // namespace kalvento
