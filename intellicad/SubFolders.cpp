/*
 * Lists the names of a folder's direct sub-folders, hidden and system ones included, in sorted
 * order.
 */
#include "intellicad/SubFolders.h"

#include <QDir>

#include <algorithm>

namespace kalvento::intellicad {

QStringList SubFolderNames(const QString& folder)
{
    QStringList names;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir())
            names.append(entry.fileName());
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int byLetters = a.compare(b, Qt::CaseInsensitive);
        // Names that differ only in case fall back to an exact comparison, so "Ritning" comes
        // before "ritning" whatever order the disk gave.
        return byLetters != 0 ? byLetters < 0 : a < b;
    });
    // Cut after sorting, so the first names in order are kept.
    if (names.size() > SubFolderLimit)
        names.resize(SubFolderLimit);
    return names;
}

} // namespace kalvento::intellicad
