#include "platform/registry/MimeClassesHive.h"

#include <QMimeDatabase>

namespace kalvento::registry {

MimeClassesHive::Key MimeClassesHive::lookUp(const QString& key)
{
    if (key.isEmpty() || key.contains(QLatin1Char('\\')))
        return {};
    const QMimeDatabase database;
    if (key.startsWith(QLatin1Char('.'))) {
        if (key.size() == 1)
            return {};
        // The file name is only matched against the glob patterns; nothing
        // on disk is touched.
        const QMimeType type =
            database.mimeTypeForFile(QStringLiteral("file") + key, QMimeDatabase::MatchExtension);
        if (!type.isValid() || type.isDefault())
            return {};
        return {true, type.name()};
    }
    const QMimeType type = database.mimeTypeForName(key);
    if (!type.isValid())
        return {};
    // A type registered without a description has none: Qt gives its name
    // in place of one.
    const QString comment = type.comment();
    if (comment == type.name())
        return {true, std::nullopt};
    return {true, comment};
}

bool MimeClassesHive::keyExists(const QString& keyPath)
{
    const QString key = normalizedKeyPath(keyPath);
    return key.isEmpty() || lookUp(key).exists;
}

std::optional<RegistryValue> MimeClassesHive::value(const QString& keyPath, const QString& name)
{
    if (!name.isEmpty())
        return std::nullopt;
    const std::optional<QString> text = lookUp(normalizedKeyPath(keyPath)).defaultValue;
    if (!text)
        return std::nullopt;
    return RegistryValue::string(*text);
}

bool MimeClassesHive::apply(const QList<RegistryEdit>&)
{
    return false;
}

} // namespace kalvento::registry
