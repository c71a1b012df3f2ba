/*
 * Finds a Python interpreter by trial import and runs scripts whose standard output must be one
 * JSON object. Both steps block until the process ends or a time limit passes, and accept only a
 * normal exit with code 0.
 */
#include "readback/PythonModules.h"

#include <QJsonDocument>
#include <QProcess>

namespace kalvento::test {

namespace {

bool imports(const QString& interpreter, const QString& module)
{
    QProcess python;
    python.start(interpreter, {QStringLiteral("-c"), QStringLiteral("import ") + module});
    // waitForFinished() also returns false when the process could not be started, so a missing
    // interpreter counts as lacking the module.
    return python.waitForFinished(60000) && python.exitStatus() == QProcess::NormalExit &&
           python.exitCode() == 0;
}

} // namespace

QString pythonWith(const QString& module)
{
    for (const QString& candidate :
         {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        if (imports(candidate, module))
            return candidate;
    }
    return {};
}

std::optional<QJsonObject> runJsonScript(const QString& interpreter, const QString& script,
                                         const QStringList& arguments, QString* error)
{
    QProcess python;
    python.start(interpreter, QStringList{script} + arguments);
    if (!python.waitForFinished(120000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0) {
        *error = QString::fromUtf8(python.readAllStandardError());
        return std::nullopt;
    }
    QJsonParseError parseError;
    const auto document = QJsonDocument::fromJson(python.readAllStandardOutput(), &parseError);
    // Valid JSON of another kind, such as an array, is refused too.
    if (!document.isObject()) {
        *error = parseError.errorString();
        return std::nullopt;
    }
    return document.object();
}

} // namespace kalvento::test
