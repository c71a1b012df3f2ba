#pragma once

#include "platform/cad/CadAutomation.h"

#include "DxfBuilder.h"
#include "ErrorNumber.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QFile>

#include <gtest/gtest.h>

namespace kalvento::test {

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
