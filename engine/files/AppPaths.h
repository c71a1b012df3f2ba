#pragma once

#include <QString>

namespace kalvento {

// The application folder: the folder of the running executable, where the
// default settings file, word list and "template.mdb" live. Tests may point it
// elsewhere.
QString applicationFolder();
void setApplicationFolderForTesting(const QString& folder); // empty: back to the real one

// A folder for the user's scratch files that belongs to the user alone:
// $XDG_RUNTIME_DIR when it is set and is such a folder, else
// "kalvento-<user id>" in the system temporary folder, made with mode 0700
// (and given that mode when the user's own folder of that name lacks it).
// Empty, with `error` telling why, when the folder there belongs to someone
// else or cannot be made.
QString privateTempFolder(QString* error = nullptr);

// Joins a folder and a file name with one "/" (no doubled separator when the
// folder already ends with one, as a volume's root does).
QString joinPath(const QString& folder, const QString& name);

} // namespace kalvento
