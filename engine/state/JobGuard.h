#pragma once

namespace kalvento {

// While a drawing job runs and lets pending events run (its yield once per
// drawing, or one of its message boxes), no command may start a second job,
// change the listed folder or the drawing selection, or close or re-create a
// window that the job uses. The shell asks isJobRunning() before such commands.
bool isJobRunning();

// Marks a job as running for its lifetime.
class JobRunningScope {
public:
    JobRunningScope();
    ~JobRunningScope();
    JobRunningScope(const JobRunningScope&) = delete;
    JobRunningScope& operator=(const JobRunningScope&) = delete;

private:
    bool m_outermost;
};

} // namespace kalvento
