#pragma once

#include <QString>

namespace kalvento::profile {

// Reading and writing single values of a settings file (the private-profile
// layout of Windows, see ProfileDocument.h) with the results of the Windows
// functions GetPrivateProfileString and WritePrivateProfileString.

// What GetPrivateProfileString leaves in its buffer: `count` characters of
// `text` (the two are equal in length; `count` is what the function returns).
struct ProfileString {
    qsizetype count = 0;
    QString text;
};

// The value of `key` in `section` of the file at `path`, as Windows reads it:
// blanks around the value are dropped, and then one pair of matching quotes
// (" or ') around it; the value ends at a NUL character. A missing file,
// section or key gives `defaultValue` without its trailing blanks. The result
// holds at most `bufferSize` - 1 characters: a longer text is cut (never in
// the middle of a surrogate pair), and a buffer of size 0 gives nothing.
ProfileString readString(const QString& path, const QString& section, const QString& key,
                         const QString& defaultValue, qsizetype bufferSize);

// Sets `key` of `section` to `value` (written as it stands), creating the
// file, the section or the key as needed; every other line keeps its bytes.
// The file is read, changed and saved as one step under its lock
// (updateFileAtomically), so writers in several processes lose nothing, and
// saved whole or not at all. Returns false, and
// the file keeps its old contents, when it cannot be read or written, or when
// the names or the value cannot stand on one line (see
// ProfileDocument::isWritable); `error` then says why.
bool writeString(const QString& path, const QString& section, const QString& key,
                 const QString& value, QString* error = nullptr);

} // namespace kalvento::profile
