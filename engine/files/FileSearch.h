#pragma once

#include <QString>
#include <QStringList>

namespace kalvento {

// The most names FindFiles returns: its count is a 16-bit number.
inline constexpr qsizetype FindFilesLimit = 32767;

// The names (without folder) of the entries of a folder that match a wildcard
// pattern: `pattern` is the folder, "/" and the pattern, for instance
// "/drawings/*.dwg". "*" stands for any run of characters, "?" for one (a "?"
// before a "." or at the end may also stand for none) and a final ".*" also
// matches names without an extension; case does not count. Folders are
// listed like files, in the order the file system gives; "." and ".." are not
// listed. When nothing matches, or the folder cannot be read, the list holds
// one empty text. At most FindFilesLimit names are returned; the search stops
// there.
QStringList FindFiles(const QString& pattern);

// The part of `text` before its first NUL character (all of it when it has none).
QString StripAtNul(const QString& text);

} // namespace kalvento
