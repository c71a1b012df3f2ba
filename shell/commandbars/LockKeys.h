#pragma once

#include <QString>

namespace kalvento {

// Whether Caps Lock, Num Lock and Scroll Lock are on, read from the keyboard
// lights that the kernel lists (it keeps them in step with the desktop's lock
// state). On a machine without keyboard lights every key reads as off.
struct LockKeys {
    bool capsLock = false;
    bool numLock = false;
    bool scrollLock = false;
};

LockKeys readLockKeys(const QString& ledsFolder = QStringLiteral("/sys/class/leds"));

} // namespace kalvento
