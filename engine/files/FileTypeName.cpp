/*
 * Turns a file extension into a readable type name with two chained registry lookups.
 */
#include "engine/files/FileTypeName.h"

#include "engine/settings/RegistryRoutines.h"

namespace kalvento {

QString GetFileTypeName(const QString& extension)
{
    // For "dwg" this reads the key ".dwg"; the text found there is the key of the second lookup.
    const QString className =
        RegReadString(HKEY_CLASSES_ROOT, QLatin1Char('.') + extension, QString(), QString());
    if (className.isEmpty())
        return extension;
    const QString description = RegReadString(HKEY_CLASSES_ROOT, className, QString(), QString());
    return description.isEmpty() ? extension : description;
}

} // namespace kalvento
