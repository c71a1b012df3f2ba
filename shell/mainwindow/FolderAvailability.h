#pragma once

#include <QString>

namespace kalvento {

// Whether a folder lies on a device that can be reached now. A folder that
// does not exist on a reachable device counts as available; one whose look-up
// fails for any other reason (a network or removable file system that is not
// connected, an input/output error, a path that loops) does not.
bool isFolderAvailable(const QString& folder);

} // namespace kalvento
