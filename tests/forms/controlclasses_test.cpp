/*
 * Checks that InitControlClasses reports success when a test calls it.
 */
#include "forms/ControlClasses.h"

#include <gtest/gtest.h>

TEST(ControlClasses, InitControlClassesSucceeds)
{
    EXPECT_TRUE(kalvento::InitControlClasses());
}
