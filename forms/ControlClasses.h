#pragma once

namespace kalvento {

// Qt's widgets need no common-control classes registered before the first
// window is made, so this always succeeds.
inline bool InitControlClasses()
{
    return true;
}

} // namespace kalvento
