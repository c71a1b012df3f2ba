#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kalvento::fileio {

struct FileContent {
    std::optional<QByteArray> bytes; // nothing when the file cannot be read
    int errorNumber = 0;             // then the errno value of the failure
    QString error;                   // and its description
};

// Reads a whole file that the program saves (writeFileAtomically): waits
// while a save writes the file in place, and first undoes such a save that
// was killed midway, when the reader may write the file.
FileContent readWholeFile(const QString& path);

} // namespace kalvento::fileio
