#pragma once

#include <QString>

namespace kalvento {

// The company and product names of the version information that all three
// deliverables carry; they name the settings store and the command-bar layout.
inline const QString CompanyName = QStringLiteral("VORX");
inline const QString ProductName = QStringLiteral("Kalvento");

} // namespace kalvento
