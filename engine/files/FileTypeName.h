#pragma once

#include <QString>

namespace kalvento {

// The description registered for a file type, looked up under the classes
// root: ".ext" names the type's class, whose default value describes it.
// `extension` has no dot. Gives `extension` itself when either step finds
// nothing.
QString GetFileTypeName(const QString& extension);

} // namespace kalvento
