#pragma once

// The three faces of the built-in drawing host, chosen by the class name the
// host was started through.

#include <QString>

namespace kalvento::cad {

struct Dialect {
    enum class Family { AutoCad, BricsCad, IntelliCad } family = Family::AutoCad;

    // AutoCAD and BricsCAD select everything with mode 5 and filter arrays;
    // IntelliCAD with mode 11 and both corners left out.
    int selectAllMode() const { return family == Family::IntelliCad ? 11 : 5; }
    bool selectTakesNoCorners() const { return family == Family::IntelliCad; }
    // First index of a selection set's items: 0 or 1.
    int firstItemIndex() const { return family == Family::IntelliCad ? 1 : 0; }
    // GetAttributes: an array from 0 (AutoCAD, BricsCAD) or a counted
    // collection whose items are numbered from 1 (IntelliCAD).
    bool attributesAsArray() const { return family != Family::IntelliCad; }
};

// "icad.Application" -> IntelliCAD, "BricscadApp.AcadApplication" ->
// BricsCAD, anything else (the AutoCAD names) -> AutoCAD.
Dialect dialectForClass(const QString& className);

} // namespace kalvento::cad
