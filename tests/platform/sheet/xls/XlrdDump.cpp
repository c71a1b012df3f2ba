/*
 * Finds a Python interpreter that has xlrd and runs the dump script with it.
 */
#include "XlrdDump.h"

#include "readback/PythonModules.h"

namespace kalvento::test {

bool xlrdAvailable()
{
    return !pythonWith(QStringLiteral("xlrd")).isEmpty();
}

std::optional<QJsonObject> dumpWithXlrd(const QString& path, QString* error)
{
    // Looked up at the first call and kept for the process.
    static const QString interpreter = pythonWith(QStringLiteral("xlrd"));
    return runJsonScript(interpreter,
                         QStringLiteral(KALVENTO_TEST_DATA "/../platform/sheet/xls/xls_dump.py"),
                         {path}, error);
}

} // namespace kalvento::test
