#pragma once

#include <QLatin1String>

namespace kalvento::intellicad {

// The main window's hidden images that the folder tree's rows show, by name.
inline constexpr QLatin1String imgComputer("imgComputer");
inline constexpr QLatin1String imgDrive("imgDrive");
inline constexpr QLatin1String imgNetDrive("imgNetDrive");
inline constexpr QLatin1String imgCD("imgCD");
inline constexpr QLatin1String imgFloppyDrive("imgFloppyDrive");
inline constexpr QLatin1String imgFolder("imgFolder");

} // namespace kalvento::intellicad
