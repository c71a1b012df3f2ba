#pragma once

#include "platform/automation/AutomationError.h"
#include "platform/cad/CadAutomation.h"

#include "DxfTestText.h"
#include "TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace kalvento::test {

// The number of the AutomationError that `call` raises, 0 when it succeeds.
template <typename Call> int errorNumber(Call&& call)
{
    try {
        call();
    } catch (const AutomationError& error) {
        return error.number();
    }
    return 0;
}

// Copies a fixture of tests/data/dxf into a fresh folder, under a new name.
inline QString copyFixture(const QString& fixture, const QString& name)
{
    const QString path = makeTempFolder() + QLatin1Char('/') + name;
    QFile::copy(dataPath(QStringLiteral("dxf/") + fixture), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    return path;
}

// Every test starts with the default class table and nothing running.
class CadHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cad::restoreDefaultClasses();
        cad::clearRunningObjects();
    }
    void TearDown() override
    {
        cad::restoreDefaultClasses();
        cad::clearRunningObjects();
    }
};

} // namespace kalvento::test
