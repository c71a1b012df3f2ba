#pragma once

#include "platform/cad/CadAutomation.h"

#include "DxfBuilder.h"
#include "ErrorNumber.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QFile>
#include <QMap>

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

// Every TEXT of an open drawing by its layer (AutoCAD dialect).
inline QMap<QString, cad::EntityPtr> textsByLayer(const cad::DocumentPtr& document)
{
    cad::SelectionSetPtr set = document->selectionSets()->add(QStringLiteral("TEXTS"));
    set->select(5, std::nullopt, std::nullopt, {{0}, {QStringLiteral("TEXT")}});
    QMap<QString, cad::EntityPtr> result;
    for (int i = 0; i < set->count(); ++i)
        result.insert(set->item(i)->layer(), set->item(i));
    return result;
}

// The attributes of the first block reference of an open drawing by tag
// (AutoCAD dialect).
inline QMap<QString, cad::AttributePtr> attributesByTag(const cad::DocumentPtr& document)
{
    cad::SelectionSetPtr set = document->selectionSets()->add(QStringLiteral("BLOCKS"));
    set->select(5, std::nullopt, std::nullopt, {{0}, {QStringLiteral("INSERT")}});
    QMap<QString, cad::AttributePtr> result;
    const cad::AttributeListPtr list = set->item(0)->getAttributes();
    for (int i = list->lowerBound(); i <= list->upperBound(); ++i)
        result.insert(list->element(i)->tagString(), list->element(i));
    return result;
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
