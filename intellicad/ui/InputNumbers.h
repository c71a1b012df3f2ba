#pragma once

#include <Qt>

namespace kalvento::intellicad {

// The numbers in which the outline grid reports the user's input.

// A key's number: 37 left, 38 up, 39 right, 40 down, 32 space, letters and
// digits as their upper-case character, and the other common keys of a PC
// keyboard; 0 for keys without one.
int keyNumber(int qtKey);

// 1 left, 2 right, 4 middle; 0 for other buttons.
int buttonNumber(Qt::MouseButton button);

// 1 shift, 2 ctrl, 4 alt, added up.
int shiftState(Qt::KeyboardModifiers modifiers);

} // namespace kalvento::intellicad
