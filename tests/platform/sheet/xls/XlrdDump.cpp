#include "XlrdDump.h"

#include <QJsonDocument>
#include <QProcess>

namespace kalvento::test {

namespace {

QString scriptPath()
{
    return QStringLiteral(KALVENTO_TEST_DATA "/../platform/sheet/xls/xls_dump.py");
}

bool imports(const QString& interpreter, const QString& module)
{
    QProcess python;
    python.start(interpreter, {QStringLiteral("-c"), QStringLiteral("import ") + module});
    return python.waitForFinished(60000) && python.exitStatus() == QProcess::NormalExit &&
           python.exitCode() == 0;
}

} // namespace

// The distribution's interpreter first: python3-xlrd installs the module for
// it, while a python3 earlier in PATH (a virtual environment) may lack it.
QString pythonWith(const QString& module)
{
    for (const QString& candidate :
         {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        if (imports(candidate, module))
            return candidate;
    }
    return {};
}

bool xlrdAvailable()
{
    return !pythonWith(QStringLiteral("xlrd")).isEmpty();
}

std::optional<QJsonObject> dumpWithXlrd(const QString& path, QString* error)
{
    static const QString interpreter = pythonWith(QStringLiteral("xlrd"));
    QProcess python;
    python.start(interpreter, {scriptPath(), path});
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        *error = QString::fromUtf8(python.readAllStandardError());
        return std::nullopt;
    }
    QJsonParseError parseError;
    const auto document = QJsonDocument::fromJson(python.readAllStandardOutput(), &parseError);
    if (!document.isObject()) {
        *error = parseError.errorString();
        return std::nullopt;
    }
    return document.object();
}

} // namespace kalvento::test
