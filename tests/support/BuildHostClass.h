#pragma once

// The automation class under which this build's drawing host is registered,
// spelled out here rather than taken from the engine, so that tests which
// start, attach or replace the host check the engine's choice against it.
// Header-only: each suite links its own deliverable's build constants.

#include "engine/drawingjob/HostConnection.h"

#include <QString>

namespace kalvento::test {

inline QString buildHostClass()
{
    switch (buildHostKind()) {
    case HostKind::IntelliCad:
        return QStringLiteral("icad.Application");
    case HostKind::BricsCad:
        return QStringLiteral("BricscadApp.AcadApplication");
    case HostKind::AutoCad:
        break;
    }
    return QStringLiteral("AutoCAD.Application");
}

} // namespace kalvento::test
