/*
 * One process-wide flag, which only the outermost scope clears, so a nested scope ending leaves it
 * set.
 */
#include "engine/state/JobGuard.h"

namespace kalvento {

namespace {
bool g_jobRunning = false;
}

bool isJobRunning()
{
    return g_jobRunning;
}

JobRunningScope::JobRunningScope() : m_outermost(!g_jobRunning)
{
    g_jobRunning = true;
}

JobRunningScope::~JobRunningScope()
{
    if (m_outermost)
        g_jobRunning = false;
}

} // namespace kalvento
