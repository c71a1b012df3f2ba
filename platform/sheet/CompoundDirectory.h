#pragma once

#include <QByteArray>

namespace kalvento::sheet {

// Whether every entry of a compound file's directory gives a name length
// that fits its 64-byte name field ([MS-CFB] 2.6.1). FreeXL converts as many
// bytes as the length field claims out of a fixed-size copy of the name, so a
// larger length makes it read past that copy; libgsf clamps the length and
// lets such a file through. Walks the directory's sector chain the way a
// reader does and answers false when the chain itself is damaged. Expects a
// file that libgsf has already accepted as a compound file.
bool directoryNamesFit(const QByteArray& file);

} // namespace kalvento::sheet
