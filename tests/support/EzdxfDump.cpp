/*
 * Has a Python interpreter that offers ezdxf run a script on a drawing, and picks entities by
 * layer from the JSON it returns.
 */
#include "EzdxfDump.h"

#include "PythonModules.h"

namespace kalvento::test {

bool ezdxfAvailable()
{
    return !pythonWith(QStringLiteral("ezdxf")).isEmpty();
}

std::optional<QJsonObject> dumpWithEzdxf(const QString& path, QString* error)
{
    // Looked up on the first call and kept for the rest of the process.
    static const QString interpreter = pythonWith(QStringLiteral("ezdxf"));
    return runJsonScript(interpreter, QStringLiteral(KALVENTO_TEST_DATA "/../support/dxf_dump.py"),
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

} // namespace kalvento::test
