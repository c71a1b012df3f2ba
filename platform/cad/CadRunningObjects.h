#pragma once

// The running-object table's side that hosts use: an instance that quits
// takes itself out, so a later attach no longer finds it.

#include "platform/cad/CadAutomation.h"

namespace kalvento::cad {

void forgetRunningObject(const Application* application);

} // namespace kalvento::cad
