#pragma once

#include <QString>

namespace kalvento::test {

// Every test process runs with its own temporary home: the per-user store,
// the TEMP folder and the XDG folders all point below it, so no test touches
// the user's real settings and tests never see each other's files.
QString testRoot();

// Path of a fixture under tests/data.
QString dataPath(const QString& relative);

// A fresh, empty folder below the test root (removed with it).
QString makeTempFolder(const QString& hint = QString());

} // namespace kalvento::test
