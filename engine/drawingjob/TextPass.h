#pragma once

#include "engine/drawingjob/HostConnection.h"
#include "engine/seams/ProgressWindow.h"

#include <functional>

namespace kalvento {

// The text pass of both drawing jobs: selects the drawing's TEXT and MTEXT
// entities into "SS" (a set left in the drawing is deleted and added anew),
// sets bar 3's maximum to their count and, before each entity, writes line 3
// "Bearbetar N texter ...", sets bar 3 to the entity's ordinal and repaints.
// `visit` receives every entity that could be fetched, in the host's order.
void runTextPass(HostConnection& host, ProgressWindow& progress, const cad::DocumentPtr& document,
                 const std::function<void(const cad::EntityPtr&)>& visit);

} // namespace kalvento
