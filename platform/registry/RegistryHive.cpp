/*
 * Wraps each single change in a one-element list for the virtual apply(), so it is a transaction
 * of its own; changes that must stand or fall together need one apply() call.
 */
#include "platform/registry/RegistryHive.h"

namespace kalvento::registry {

bool RegistryHive::createKey(const QString& keyPath)
{
    return apply({RegistryEdit{RegistryEdit::Kind::CreateKey, keyPath, {}, {}}});
}

bool RegistryHive::deleteKeyTree(const QString& keyPath)
{
    return apply({RegistryEdit{RegistryEdit::Kind::DeleteKeyTree, keyPath, {}, {}}});
}

bool RegistryHive::setValue(const QString& keyPath, const QString& name, const RegistryValue& value)
{
    return apply({RegistryEdit{RegistryEdit::Kind::SetValue, keyPath, name, value}});
}

bool RegistryHive::deleteValue(const QString& keyPath, const QString& name)
{
    return apply({RegistryEdit{RegistryEdit::Kind::DeleteValue, keyPath, name, {}}});
}

QStringList keyPathComponents(const QString& keyPath)
{
    // Leading, doubled and trailing backslashes leave no trace, so "\a\\b\" gives a and b; an
    // empty path gives no components.
    return keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

QString normalizedKeyPath(const QString& keyPath)
{
    return keyPathComponents(keyPath).join(QLatin1Char('\\'));
}

QString foldedName(const QString& name)
{
    return name.toCaseFolded();
}

} // namespace kalvento::registry
