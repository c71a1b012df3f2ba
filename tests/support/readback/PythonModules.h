#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace kalvento::test {

// A python3 interpreter that imports `module`, or empty when there is none.
// The distribution's interpreter comes first: the Debian packages of the
// readers install their modules for it, while a python3 earlier in PATH (a
// virtual environment) may lack them.
QString pythonWith(const QString& module);

// Runs `script` with `arguments` under `interpreter` and parses the JSON
// object it prints, or nothing when it failed; `error` then says why.
std::optional<QJsonObject> runJsonScript(const QString& interpreter, const QString& script,
                                         const QStringList& arguments, QString* error);

} // namespace kalvento::test
