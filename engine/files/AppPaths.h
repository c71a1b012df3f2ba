#pragma once

#include <QString>

namespace kalvento {

// The application folder: the folder of the running executable, where the
// default settings file, word list and "template.mdb" live. Tests may point it
// elsewhere.
QString applicationFolder();
void setApplicationFolderForTesting(const QString& folder); // empty: back to the real one

// Joins a folder and a file name with one "/" (no doubled separator when the
// folder already ends with one, as a volume's root does).
QString joinPath(const QString& folder, const QString& name);

} // namespace kalvento
