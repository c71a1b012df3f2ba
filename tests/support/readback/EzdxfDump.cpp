/*
 * Reads a DXF drawing back by running a Python script that prints it as JSON, then picks entities,
 * texts and block attributes out of that object. The layer helpers work on a dump the caller
 * already has, while textsWithEzdxf() makes its own from a path.
 */
#include "readback/EzdxfDump.h"

#include "readback/PythonModules.h"

#include <gtest/gtest.h>

namespace kalvento::test {

bool ezdxfAvailable()
{
    return !pythonWith(QStringLiteral("ezdxf")).isEmpty();
}

std::optional<QJsonObject> dumpWithEzdxf(const QString& path, QString* error)
{
    // Looked up once per process, since each probe starts Python; ezdxfAvailable() probes anew on
    // each call.
    static const QString interpreter = pythonWith(QStringLiteral("ezdxf"));
    return runJsonScript(interpreter,
                         QStringLiteral(KALVENTO_TEST_DATA "/../support/readback/dxf_dump.py"),
                         {path}, error);
}

QJsonArray entitiesOnLayer(const QJsonObject& dump, const QString& layer)
{
    QJsonArray result;
    for (const auto& value : dump.value(QLatin1String("entities")).toArray())
        if (value.toObject().value(QLatin1String("layer")).toString() == layer)
            result.append(value);
    return result;
}

QString onlyTextOnLayer(const QJsonObject& dump, const QString& layer)
{
    const QJsonArray entities = entitiesOnLayer(dump, layer);
    // Two entities on layer A give "<2 entities on A>", so a failed comparison shows the count.
    if (entities.size() != 1)
        return QStringLiteral("<%1 entities on %2>").arg(entities.size()).arg(layer);
    return entities[0].toObject().value(QLatin1String("text")).toString();
}

QMap<QString, QJsonObject> attributesOnLayer(const QJsonObject& dump, const QString& layer)
{
    QMap<QString, QJsonObject> result;
    // All inserts on the layer share one map, so a tag that occurs again replaces the earlier
    // attribute.
    for (const auto& insert : entitiesOnLayer(dump, layer))
        for (const auto& attrib : insert.toObject().value(QLatin1String("attribs")).toArray())
            result.insert(attrib.toObject().value(QLatin1String("tag")).toString(),
                          attrib.toObject());
    return result;
}

QStringList textsWithEzdxf(const QString& path)
{
    QString error;
    const std::optional<QJsonObject> dump = dumpWithEzdxf(path, &error);
    EXPECT_TRUE(dump) << error.toStdString();
    QStringList texts;
    // EXPECT_TRUE records the failure but lets the function go on, so the empty optional must be
    // caught before it is dereferenced.
    if (!dump)
        return texts;
    for (const QJsonValue& entity : dump->value(QStringLiteral("entities")).toArray()) {
        const QJsonObject object = entity.toObject();
        // An entity without the key adds nothing, not an empty string; its attribute texts still
        // follow.
        if (object.contains(QStringLiteral("text")))
            texts << object.value(QStringLiteral("text")).toString();
        for (const QJsonValue& attribute : object.value(QStringLiteral("attribs")).toArray())
            texts << attribute.toObject().value(QStringLiteral("text")).toString();
    }
    return texts;
}

} // namespace kalvento::test
