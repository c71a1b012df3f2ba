#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace kalvento::test {

// Whether python3 with the ezdxf module is there to run dxf_dump.py.
bool ezdxfAvailable();

// The drawing at `path` as dxf_dump.py prints it (version, code page and the
// model-space entities with their decoded texts), or nothing when the script
// failed; `error` then says why.
std::optional<QJsonObject> dumpWithEzdxf(const QString& path, QString* error);

// The entities of a dump whose layer is `layer`.
QJsonArray entitiesOnLayer(const QJsonObject& dump, const QString& layer);

// The text of the one entity on `layer`, or a note of how many there are.
QString onlyTextOnLayer(const QJsonObject& dump, const QString& layer);

// The attributes of the block references on `layer` by tag: each with its
// "text" and, for a multi-line attribute, its "multiline" text.
QMap<QString, QJsonObject> attributesOnLayer(const QJsonObject& dump, const QString& layer);

// Every text and attribute text of the drawing's model space as ezdxf reads
// it; a failed read is a test failure and gives no texts.
QStringList textsWithEzdxf(const QString& path);

} // namespace kalvento::test
