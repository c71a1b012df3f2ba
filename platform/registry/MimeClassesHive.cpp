#include "platform/registry/MimeClassesHive.h"

#include <QMimeDatabase>

namespace kalvento::registry {

std::optional<QString> MimeClassesHive::defaultValueOf(const QString& key)
{
    if (key.isEmpty() || key.contains(QLatin1Char('\\')))
        return std::nullopt;
    const QMimeDatabase database;
    if (key.startsWith(QLatin1Char('.'))) {
        if (key.size() == 1)
            return std::nullopt;
        // The file name is only matched against the glob patterns; nothing
        // on disk is touched.
        const QMimeType type =
            database.mimeTypeForFile(QStringLiteral("file") + key, QMimeDatabase::MatchExtension);
        if (!type.isValid() || type.isDefault())
            return std::nullopt;
        return type.name();
    }
    const QMimeType type = database.mimeTypeForName(key);
    if (!type.isValid())
        return std::nullopt;
    return type.comment();
}

bool MimeClassesHive::keyExists(const QString& keyPath)
{
    const QString key = normalizedKeyPath(keyPath);
    return key.isEmpty() || defaultValueOf(key).has_value();
}

std::optional<RegistryValue> MimeClassesHive::value(const QString& keyPath, const QString& name)
{
    if (!name.isEmpty())
        return std::nullopt;
    const std::optional<QString> text = defaultValueOf(normalizedKeyPath(keyPath));
    if (!text)
        return std::nullopt;
    return RegistryValue::string(*text);
}

bool MimeClassesHive::apply(const QList<RegistryEdit>&)
{
    return false;
}

} // namespace kalvento::registry
