// The tree's handlers act on these numbers; a wrong one silently disables a
// key or button.
#include "intellicad/ui/InputNumbers.h"

#include <gtest/gtest.h>

using namespace kalvento::intellicad;

namespace {

// Letters and digits keep the value of their Qt key, but Qt's codes for arrows, Return and
// function keys are far larger and must be mapped. A key without a number, such as Meta, gives 0.
TEST(InputNumbers, Keys)
{
    const struct {
        int key;
        int number;
    } cases[] = {
        {Qt::Key_Left, 37},  {Qt::Key_Up, 38},     {Qt::Key_Right, 39}, {Qt::Key_Down, 40},
        {Qt::Key_Space, 32}, {Qt::Key_Return, 13}, {Qt::Key_A, 65},     {Qt::Key_Z, 90},
        {Qt::Key_5, 53},     {Qt::Key_F1, 112},    {Qt::Key_F12, 123},  {Qt::Key_Meta, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keyNumber(c.key), c.number) << c.key;
}

// A button without a number gives 0. Shift states add up: Shift with Alt is 5, Control is 2, and
// the keypad flag adds nothing.
TEST(InputNumbers, ButtonsAndShiftStates)
{
    EXPECT_EQ(buttonNumber(Qt::LeftButton), 1);
    EXPECT_EQ(buttonNumber(Qt::RightButton), 2);
    EXPECT_EQ(buttonNumber(Qt::MiddleButton), 4);
    EXPECT_EQ(buttonNumber(Qt::BackButton), 0);
    EXPECT_EQ(shiftState(Qt::NoModifier), 0);
    EXPECT_EQ(shiftState(Qt::ShiftModifier | Qt::AltModifier), 5);
    EXPECT_EQ(shiftState(Qt::ControlModifier | Qt::KeypadModifier), 2);
}

} // namespace
