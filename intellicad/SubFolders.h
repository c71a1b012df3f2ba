#pragma once

#include <QString>
#include <QStringList>

namespace kalvento::intellicad {

// The most sub-folders of one folder that the tree shows.
inline constexpr qsizetype SubFolderLimit = 32767;

// The names of the folders directly inside `folder`, hidden ones included,
// in name order (letters compared without case, ties in code-unit order).
// Links to folders count as folders. At most SubFolderLimit names; an
// unreadable folder gives none.
QStringList SubFolderNames(const QString& folder);

} // namespace kalvento::intellicad
