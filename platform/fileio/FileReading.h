#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace kalvento::fileio {

class FileMapping;

struct FileContent {
    std::optional<QByteArray> bytes; // nothing when the file cannot be read
    int errorNumber = 0;             // then the errno value of the failure
    QString error;                   // and its description
    // When the file was mapped: the mapping that `bytes` shows, which must
    // outlive every use of them.
    std::shared_ptr<FileMapping> mapping;
};

enum class Reading {
    Copy,         // the bytes are read into memory
    MapWhereSafe, // large files are mapped where that is safe (FileMapping.h)
};

// Reads a whole file that the program saves (writeFileAtomically): waits
// while a save writes the file in place, and first undoes such a save that
// was killed midway, when the reader may write the file.
FileContent readWholeFile(const QString& path, Reading how = Reading::Copy);

} // namespace kalvento::fileio
