// The dispatcher runs the action of an id to its end; a failing action ends
// quietly, and the commands held while a job runs wait for its end.
#include "engine/state/JobGuard.h"
#include "platform/automation/AutomationError.h"
#include "shell/commands/CommandDispatcher.h"

#include <gtest/gtest.h>

using namespace kalvento;

namespace {

TEST(CommandDispatcher, RunsTheActionOfAnIdAndNothingForOthers)
{
    CommandDispatcher dispatcher;
    QList<int> ran;
    dispatcher.define(301, [&] { ran << 301; });
    dispatcher.define(902, [&] { ran << 902; });
    EXPECT_TRUE(dispatcher.execute(902));
    EXPECT_FALSE(dispatcher.execute(59392));
    EXPECT_TRUE(dispatcher.execute(301));
    EXPECT_EQ(ran, (QList<int>{902, 301}));
}

TEST(CommandDispatcher, AFailingActionEndsAtItsFailingStepWithoutAMessage)
{
    CommandDispatcher dispatcher;
    QList<int> steps;
    dispatcher.define(401, [&] {
        steps << 1;
        throw AutomationError(AutomationErrorNumber::MethodFailed, QStringLiteral("failed"));
        steps << 2; // never reached
    });
    EXPECT_NO_THROW(dispatcher.execute(401));
    EXPECT_EQ(steps, QList<int>{1});
}

TEST(CommandDispatcher, HeldCommandsWaitWhileAJobRuns)
{
    CommandDispatcher dispatcher;
    QList<int> ran;
    dispatcher.define(901, [&] { ran << 901; });
    dispatcher.define(130, [&] { ran << 130; });
    dispatcher.holdWhileJobRuns({901});
    {
        JobRunningScope job;
        EXPECT_FALSE(dispatcher.execute(901));
        EXPECT_TRUE(dispatcher.execute(130));
    }
    EXPECT_TRUE(dispatcher.execute(901));
    EXPECT_EQ(ran, (QList<int>{130, 901}));
}

} // namespace
