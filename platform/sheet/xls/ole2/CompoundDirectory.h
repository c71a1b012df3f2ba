#pragma once

#include <QByteArray>

namespace kalvento::sheet {

// Whether every entry of a compound file's directory gives a name length
// that fits its 64-byte name field ([MS-CFB] 2.6.1). libgsf clamps a larger
// length and lets such a file through; a directory that damaged cannot be
// trusted to lead to the right stream, so the file is refused. Walks the
// directory's sector chain the way a reader does and answers false when the
// chain itself is damaged. Expects a file that libgsf has already accepted as
// a compound file.
bool directoryNamesFit(const QByteArray& file);

} // namespace kalvento::sheet
